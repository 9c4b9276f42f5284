#pragma once

#include "base/ReadFile.h"
#include "base/Result.h"

#include <cstdint>
#include <map>
#include <optional>
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace crosmel {

// What a layer-properties file (.lyp, as KLayout writes it) says about one GDSII layer and
// data type: the name to show it by and its fill colour.
struct LayerStyle {
    std::optional<QString> name;
    std::optional<std::int32_t> color; // 0x00BBGGRR
};

using LayerKey = std::pair<std::int16_t, std::int16_t>; // layer, data type
using LayerStyles = std::map<LayerKey, LayerStyle>;

// Layer-properties files larger than this are not read; a design kit's few hundred layers
// take some hundred kilobytes.
inline constexpr qint64 LayerFileSizeLimit = 16 * MiB;
// More entries than this, or elements nested deeper, are refused.
inline constexpr int LayerFileMaxEntries = 100000;
inline constexpr int LayerFileMaxDepth = 32;

// The styles of the entries (<properties>, also inside groups) whose <source> is
// "LAYER/DATATYPE" or "LAYER/DATATYPE@N"; entries of other sources (wildcards, layer names)
// are passed over, and of two entries for one layer the first counts. A name that ends in its
// own source, as design kits write them ("poly.drawing - 66/20"), is taken without it. The whole
// file is refused, naming the file at path and what is wrong, when it is not well-formed XML, holds
// a document type declaration, is not a <layer-properties> file, nests too deep, has too many
// entries, a layer number outside 0..32767 or a colour other than "#rrggbb".
Result<LayerStyles> readLayerPropertiesBytes(const QByteArray& bytes, const QString& path);

// The file at path, read whole when it is a regular file within the size limit.
Result<LayerStyles> readLayerPropertiesFile(const QString& path);

// A layer-properties file with one entry per layer, in the order given.
struct LayerEntry {
    LayerKey key;
    QString name;
    std::int32_t color = 0; // 0x00BBGGRR
};
QByteArray layerPropertiesBytes(const std::vector<LayerEntry>& entries);

// "#rrggbb" of a colour 0x00BBGGRR, and back; nothing for any other text.
QString colorName(std::int32_t color);
std::optional<std::int32_t> colorOfName(const QString& text);

} // namespace crosmel
