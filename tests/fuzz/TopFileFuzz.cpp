// libFuzzer target for the layout file: any bytes are read with the checks of Open, from memory;
// what reads is written, read again and written again, and the two writings are the same.
// Seeds: examples/*.top, tests/data/*.top.
#include "FuzzCheck.h"
#include "layout/TopFile.h"

#include <memory>

using namespace crosmel;

namespace {

const QString Path = QStringLiteral("fuzz.top");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto layout = std::make_unique<LayoutModel>();
    if (std::holds_alternative<Fault>(readTopFileBytes(FuzzBytes(data, size), Path, *layout))) {
        Require(layout->AreaCount == 0 && layout->MaskCount == 0,
                "a refused file leaves the layout empty");
        return 0;
    }
    Require(layout->AreaCount >= 0 && layout->AreaCount <= MaxAreas, "the area count fits");
    Require(layout->MaskCount >= 0 && layout->MaskCount <= MaxMasks, "the mask count fits");
    const Result<QByteArray> written = topFileBytes(*layout);
    // Names are read from single bytes, so Latin-1 can always store them again.
    Require(std::holds_alternative<QByteArray>(written), "what was read can be written");
    Require(std::holds_alternative<std::monostate>(
                readTopFileBytes(std::get<QByteArray>(written), Path, *layout)),
            "what was written reads again");
    const Result<QByteArray> again = topFileBytes(*layout);
    Require(again == written, "written, read and written again, the bytes are the same");
    return 0;
}
