# Compresses INPUT into OUTPUT as Debian keeps documentation: best compression, and without the
# name and time stamp, so that the same file always gives the same bytes.
execute_process(COMMAND gzip -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
