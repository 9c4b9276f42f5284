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
    // Small and without a text of its own, so that the areas of a large cell take little
    // memory to make, go through and free.
    struct Area {
        std::uint32_t first = 0;  // the index of its first coordinate in points
        std::uint32_t size = 0;   // its coordinates, twice its vertices
        std::uint32_t number = 0; // of an area the file does not name, the number it is named by
        std::uint32_t name = 0;   // of an area the file names, 1 + the index of its name in names
        std::int16_t maskIndex = 0;
    };
    std::vector<MaskRecord> masks;
    std::vector<LayerKey> maskLayers; // the layer and data type of each mask
    std::vector<Area> areas;
    std::vector<QString> names; // the names the file gives areas
    // The polygons of the areas, x and y interleaved, each closed (its first vertex repeated at
    // the end); one block, as a layout file stores them.
    GdsPointBlock points;
    // Around every vertex of the areas: found by the flattening, extended by addArea and moved
    // by placeGdsLayout, so that no one goes through the points once more to find it.
    GdsBounds bounds;

    std::span<const double> pointsOf(const Area& area) const {
        return {points.data() + area.first, area.size};
    }
    // Adds a named area of these points (a closed polygon).
    void addArea(const QString& name, std::int16_t maskIndex, std::span<const double> polygon);
};

// The area's name: the digits of its number, or the file's.
QString areaNameOf(const GdsLayout& layout, const GdsLayout::Area& area);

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
