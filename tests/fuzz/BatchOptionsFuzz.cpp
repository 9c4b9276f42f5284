// libFuzzer target for the batch options: the bytes are split at every zero byte into
// arguments; what parses has finite numbers and a coefficient above 0.
#include "FuzzCheck.h"
#include "program/BatchOptions.h"

#include <cmath>

using namespace crosmel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList arguments;
    for (const QByteArray& argument : FuzzBytes(data, size).split('\0'))
        arguments << QString::fromLatin1(argument);
    const Result<BatchOptions> parsed = parseBatchArguments(arguments);
    if (const BatchOptions* options = std::get_if<BatchOptions>(&parsed)) {
        Require(std::isfinite(options->cutX) && std::isfinite(options->cutY), "the cut is finite");
        Require(std::isfinite(options->coefficient) && options->coefficient > 0.0f,
                "the coefficient is above 0");
        Require(!options->route.isEmpty(), "a route is named");
    }
    return 0;
}
