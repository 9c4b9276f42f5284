// libFuzzer target for the simulation's reading of a route line: any line is read or refused,
// and every number of a line that reads is finite. Seeds: the lines of examples/*.sim.
#include "FuzzCheck.h"
#include "simulation/StepLine.h"

#include <cmath>

using namespace crosmel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = readStepLine(QString::fromLatin1(FuzzBytes(data, size)));
    if (const StepError* error = std::get_if<StepError>(&read)) {
        Require(!stepErrorText(*error, 1).isEmpty(), "a refusal has its message");
        return 0;
    }
    const LayerRecord& r = std::get<StepLine>(read).record;
    Require(std::isfinite(r.Thickness) && std::isfinite(r.Concentration) && std::isfinite(r.Delta),
            "the numbers of a line are finite");
    Require(r.Thickness >= 0.0f, "a thickness or depth is not negative");
    return 0;
}
