#pragma once

#include "base/Result.h"
#include "gds/GdsFlatten.h"
#include "gds/LayerProperties.h"
#include "layout/LayoutModel.h"

#include <cstdint>
#include <optional>
#include <QIODevice>
#include <QString>
#include <span>
#include <vector>

namespace crosmel {

// A flattened GDSII cell as masks and areas, coordinates in nanometres (one layout unit each),
// before it becomes the layout or the bytes of a layout file.
struct GdsLayout {
    struct Area {
        QString name;           // the name the file gives it
        std::size_t number = 0; // of an area the file does not name, the number it is named by
        std::int16_t maskIndex = 0;
        std::size_t first = 0; // the index of its first coordinate in points
        std::size_t size = 0;  // its coordinates, twice its vertices
    };
    std::vector<MaskRecord> masks;
    std::vector<LayerKey> maskLayers; // the layer and data type of each mask
    std::vector<Area> areas;
    // The polygons of the areas, x and y interleaved, each closed (its first vertex repeated at
    // the end); one block, as a layout file stores them.
    GdsPointBlock points;

    std::span<const double> pointsOf(const Area& area) const {
        return {points.data() + area.first, area.size};
    }
    // Adds a named area of these points (a closed polygon).
    void addArea(const QString& name, std::int16_t maskIndex, std::span<const double> polygon);
};

// The area's name: the file's, or the digits of its number.
QString areaNameOf(const GdsLayout::Area& area);

// Whether no mask is named by the file or the layer styles, all of them "L<layer>/<datatype>",
// as the cells of design kits come: their names are in the kit's layer file.
bool namesNoLayer(const GdsLayout& layout);

// One mask per layer and data type, in ascending order of layer and then data type, named
// and coloured by the layer styles, else by the shapes' properties, else "L<layer>/<datatype>"
// in a colour of its own. A shape on layer 0 that names its area but no mask (as the export
// writes areas without a mask) gets no mask. Areas keep the order of the shapes and the names
// the properties give; the others are numbered like areas drawn without a name. Names that
// Latin-1 cannot store are written in the Latin-1 letters they are made of. A fault names the
// file at path when there are more layers than a layout has masks, or a name has a character
// without such letters, naming its layer.
Result<GdsLayout> gdsLayoutOf(GdsFlatCell flat, const QString& path,
                              const LayerStyles& styles = {});

// The smallest rectangle around every vertex; empty for a layout without areas.
struct GdsBounds {
    bool empty = true;
    double left = 0.0;
    double top = 0.0; // the smallest y
    double right = 0.0;
    double bottom = 0.0;
};
GdsBounds boundsOf(const GdsLayout& layout);

// Whether every vertex lies in the layout plane, 0 to LayoutExtent on both axes.
bool insidePlane(const GdsBounds& bounds);

// The refusal of a layout that lies outside the layout plane, naming the file and the extent
// in nanometres.
QString outsidePlaneText(const QString& path, const GdsBounds& bounds);

// Makes the layout hold exactly these masks and areas (counts, names, colours, vertices as
// floats); the current area and mask and the flags are the caller's to set.
void takeGdsLayout(const GdsLayout& imported, LayoutModel& layout);

// The layout file of exactly these masks and areas, the same as that of a layout that
// takeGdsLayout has made of them, without making it: why topFileBytes would refuse that
// layout, or nothing; and, where nothing, its bytes written to the device in pieces (false
// when the device did not take them all).
std::optional<QString> topFileRefusal(const GdsLayout& imported);
bool writeTopFile(const GdsLayout& imported, QIODevice& device);

} // namespace crosmel
