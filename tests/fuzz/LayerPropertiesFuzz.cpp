// libFuzzer target for layer-properties files: any bytes are read as --layers and Import
// GDSII read them; what reads is written as an export writes it and read again, and gives the
// same names and colours.
// Seeds: examples/*.lyp, tests/data/gds/*.lyp.
#include "FuzzCheck.h"
#include "gds/LayerProperties.h"

using namespace crosmel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QStringLiteral("fuzz.lyp");
    const Result<LayerStyles> read = readLayerPropertiesBytes(FuzzBytes(data, size), path);
    if (std::holds_alternative<Fault>(read)) {
        Require(std::get<Fault>(read).text.startsWith(path), "a refusal names the file");
        return 0;
    }
    const LayerStyles& styles = std::get<LayerStyles>(read);
    Require(styles.size() <= std::size_t(LayerFileMaxEntries), "the entries are bounded");
    std::vector<LayerEntry> entries;
    for (const auto& [key, style] : styles) {
        Require(key.first >= 0 && key.second >= 0, "layer numbers are not negative");
        entries.push_back({key, style.name.value_or(QStringLiteral("L")), style.color.value_or(0)});
    }
    const Result<LayerStyles> again = readLayerPropertiesBytes(layerPropertiesBytes(entries), path);
    Require(std::holds_alternative<LayerStyles>(again), "what was written reads again");
    const LayerStyles& back = std::get<LayerStyles>(again);
    Require(back.size() == entries.size(), "every layer written reads again");
    for (const LayerEntry& entry : entries) {
        const auto found = back.find(entry.key);
        Require(found != back.end() && found->second.color == entry.color,
                "colours read back as written");
        // Names are read without their surrounding spaces.
        Require(found->second.name == entry.name.trimmed() ||
                    (!found->second.name && entry.name.trimmed().isEmpty()),
                "names read back as written");
    }
    return 0;
}
