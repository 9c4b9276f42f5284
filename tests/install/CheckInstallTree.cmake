# Installs the build tree into a fresh prefix and checks that the program, its menu entry, its
# icon and the MIME types of its files are where a desktop looks for them.
# Arguments: BUILD_DIR, PREFIX.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected
    bin/crosmel
    lib/crosmel/crosmel-window
    share/applications/crosmel.desktop
    share/icons/hicolor/scalable/apps/crosmel.svg
    share/mime/packages/crosmel.xml
    share/doc/crosmel/examples/nmos.sim)
foreach(path IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}\n${output}")
    endif()
endforeach()

# The menu entry starts the program with the chosen file and names both file types, which the
# MIME file declares by their extensions.
file(READ "${PREFIX}/share/applications/crosmel.desktop" desktop)
foreach(line "Exec=crosmel %f" "Icon=crosmel"
             "MimeType=application/x-crosmel-route;application/x-crosmel-layout;")
    string(FIND "${desktop}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "crosmel.desktop lacks \"${line}\"")
    endif()
endforeach()
file(READ "${PREFIX}/share/mime/packages/crosmel.xml" mime)
foreach(part "type=\"application/x-crosmel-route\"" "<glob pattern=\"*.sim\"/>"
             "type=\"application/x-crosmel-layout\"" "<glob pattern=\"*.top\"/>")
    string(FIND "${mime}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "crosmel.xml lacks ${part}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
