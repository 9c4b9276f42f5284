// libFuzzer target for the material type file: the bytes are read as the type editor reads
// them; the entries are written as lines and read again, giving the same entries. The other
// readers take the same lines. Seeds: the default type file.
#include "base/TextFile.h"
#include "FuzzCheck.h"
#include "simulation/MaterialTypes.h"

using namespace crosmel;

namespace {

bool sameTypes(const std::vector<MaterialType>& a, const std::vector<MaterialType>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].Abbreviation != b[k].Abbreviation || a[k].Description != b[k].Description ||
            a[k].ColorIndex != b[k].ColorIndex)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Result<QStringList> read = textFileLines(FuzzBytes(data, size));
    const QStringList* lines = std::get_if<QStringList>(&read);
    if (!lines)
        return 0;
    const std::vector<MaterialType> types = editorMaterialTypes(*lines);
    for (const MaterialType& type : types)
        Require(type.ColorIndex >= 0 && type.ColorIndex < PaletteSize,
                "a colour is in the palette");
    const Result<QStringList> again =
        textFileLines(std::get<QByteArray>(textFileBytes(typeFileLines(types))));
    Require(std::holds_alternative<QStringList>(again), "a rewritten file reads again");
    Require(sameTypes(editorMaterialTypes(std::get<QStringList>(again)), types),
            "rewritten and read again, the entries are the same");
    Require(simulationMaterialTypes(*lines).size() == types.size() &&
                typeItemsOf(*lines).size() == qsizetype(types.size()),
            "every reader takes the same lines");
    return 0;
}
