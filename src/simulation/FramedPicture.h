#pragma once

#include "base/Result.h"
#include "simulation/CrossSection.h"

#include <cstdint>
#include <optional>
#include <QByteArray>
#include <QString>
#include <vector>

namespace crosmel {

// What an exported picture shows besides the structure. With none of it set the picture is the
// plain one of crossSectionPicture, byte for byte.
struct PictureOptions {
    bool legend = false;
    bool axes = false;
    std::optional<QString> title;
    std::optional<int> width; // of the whole picture, in pixels
    std::optional<int> height;
    float alongStart = 0.0f; // the layout position of the first column along the cut
    // Rows kept empty above everything else, within the height, for what the caller draws there
    // (a comparison's header).
    int reservedTop = 0;
    // How tall one thickness unit is drawn: 0 for 40 pixels, else this many times the width of
    // one column (1 for the true proportions). Scaled down to a fixed height that it overflows.
    float exaggeration = 0.0f;
    // With a fixed height, the tallest column fills it, scaled up or down.
    bool fitHeight = false;
    // The legend takes at least this width (legendWidth), so that pictures whose legends differ
    // have their structures at the same place and scale.
    int reservedLegendWidth = 0;
    // Likewise the depth axis's labels left of the structure (a layout's structureX).
    int reservedDepthLabelsWidth = 0;
    // The structure is measured and drawn in this many parts side by side (pictureParts).
    int parts = 1;

    bool isPlain() const {
        return !legend && !axes && !title && !width && !height && exaggeration == 0.0f;
    }
};

struct PictureText {
    int x; // the left of its first cell
    int y; // the top of its cells
    QString text;
};

struct LegendEntry {
    QString letter;
    QString text; // the type letter and the type's name
    std::uint8_t color;
};

// Where everything of a framed picture goes, worked out once for its PNG and SVG forms.
struct PictureLayout {
    int width = 0;
    int height = 0;
    // The structure's area: the 600 columns are spread over its width, and the columns stand on
    // its bottom, pixelsPerUnit rows for one thickness unit.
    int structureX = 0;
    int structureY = 0;
    int structureWidth = 0;
    int structureHeight = 0;
    float pixelsPerUnit = PixelsPerUnit;
    float maxHeight = 0.0f;
    float alongStart = 0.0f;
    std::vector<PictureText> texts; // title, tick labels, captions, legend names
    std::vector<LegendEntry> legend;
    int legendX = 0;
    int legendY = 0;
    bool axes = false;
    std::vector<int> depthTicks; // rows
    std::vector<int> alongTicks; // columns
    int scaleBarX = 0;
    int scaleBarY = 0;
    int scaleBarLength = 0;

    // The row of the structure's drawing that is the area's first row (negative when the
    // tallest column is lower than the area).
    int scrollValue = 0;
    int parts = 1; // as the options asked
};

inline constexpr int LegendRow = 14;
inline constexpr int LegendSwatch = 10;

// The axes' captions, with the units of the route's thicknesses and of the layout.
inline const QString DepthCaption = QStringLiteral("depth, thickness units");
inline const QString AlongCaption = QStringLiteral("position along the cut, layout units");

// The width the legend of this structure takes beside it; 0 when it lists nothing.
int legendWidth(const SimColumns& columns, const std::vector<MaterialType>& materials);

// The layout of the picture, or what makes it impossible: a width or height too small for
// what the picture has to hold.
Result<PictureLayout> pictureLayout(const SimColumns& columns,
                                    const std::vector<MaterialType>& materials,
                                    const PictureOptions& options);

// The framed picture drawn into pixels: text and lines in black.
CrossSectionImage framedPicture(const SimColumns& columns,
                                const std::vector<MaterialType>& materials,
                                const PictureLayout& layout);

// The same picture as an SVG document: the structure's rectangles in one group per type
// letter, titled with the letter and the type's name; texts as text.
QByteArray framedSvg(const SimColumns& columns, const std::vector<MaterialType>& materials,
                     const PictureLayout& layout);

} // namespace crosmel
