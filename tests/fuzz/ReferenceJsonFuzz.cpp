// libFuzzer target for a structure file read as the reference of a comparison: whatever the
// bytes, the reader gives a fault or a reference of 600 columns, which compares with itself as
// matching everywhere. Seeds: any structure written by --json.
#include "FuzzCheck.h"
#include "program/ReferenceJson.h"

using namespace crosmel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Result<ReferenceStructure> read =
        readReferenceBytes(QStringLiteral("key.json"), FuzzBytes(data, size));
    const ReferenceStructure* reference = std::get_if<ReferenceStructure>(&read);
    if (!reference) {
        Require(!std::get<Fault>(read).text.isEmpty(), "a fault says what is wrong");
        return 0;
    }
    Require(reference->columns.size() == ColumnCount, "a reference has 600 columns");
    Require(compareColumns(reference->columns, reference->columns, 0.0f).allMatch(),
            "a reference matches itself");
    return 0;
}
