/*
 * Puts a header above a cross-section, with the count of matching columns and bands over those
 * that differ, as pixels or as SVG. markedRuns turns the differing columns into pixel runs for
 * both forms, so their bands agree. The plain variants add the header's height on top of the
 * structure; the framed ones draw into the top rows of a picture that keeps its size, placed by
 * the layout.
 */
#include "simulation/ComparisonPicture.h"

#include "simulation/CrossSectionSvg.h"
#include "simulation/PictureFont.h"

#include <algorithm>
#include <cstring>

namespace crosmel {

namespace {

constexpr int TextLeft = 4;
constexpr int TextTop = 2;

// The runs of the pixel columns of a structure's area `width` pixels wide that show a differing
// column, each as its first pixel column and its width. The area shows the columns spread over
// its width, so a pixel stands for one column or more, and is marked when any of them differs.
std::vector<std::pair<int, int>> markedRuns(const ColumnComparison& comparison, int width) {
    // One flag per column, so that each pixel can look up its columns directly; indices outside
    // the window are dropped.
    std::vector<bool> differs(ColumnCount, false);
    for (const int c : comparison.differing) {
        if (c >= 0 && c < ColumnCount)
            differs[static_cast<std::size_t>(c)] = true;
    }
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < width; ++x) {
        // Pixel x covers the columns first .. end - 1. With 600 columns on 300 pixels, pixel 10
        // covers 20 and 21. On 1200 pixels, pixel 10 gets 5 for both bounds, and the max raises
        // end to 6 so that it still shows column 5.
        const auto first = static_cast<std::ptrdiff_t>(std::int64_t{x} * ColumnCount / width);
        const auto end = std::max<std::ptrdiff_t>(
            first + 1, static_cast<std::ptrdiff_t>(std::int64_t{x + 1} * ColumnCount / width));
        if (!std::any_of(differs.begin() + first, differs.begin() + end, [](bool d) { return d; }))
            continue;
        // A pixel right after the last run lengthens it: marked pixels 3, 4, 5 and 9 give the runs
        // (3, 3) and (9, 1).
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.emplace_back(x, 1);
    }
    return runs;
}

// Draws the header into the picture's top rows: the count, and the bands over the differing
// columns of the structure drawn from structureX on, structureWidth pixels wide.
void drawHeader(CrossSectionImage& picture, const ColumnComparison& comparison, int structureX,
                int structureWidth) {
    const std::size_t width = static_cast<std::size_t>(picture.width);
    // The bands fill the lowest rows of the header, directly above the structure. Pixels are
    // stored row by row, so a band running past the right edge would spill into the next row; its
    // count is therefore cut at the picture's width.
    for (const auto& [first, count] : markedRuns(comparison, structureWidth)) {
        const int x = structureX + first;
        for (int row = ComparisonHeaderHeight - ComparisonBandHeight;
             row < std::min(ComparisonHeaderHeight, picture.height); ++row)
            std::fill_n(picture.pixels.begin() +
                            static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * width +
                                                        static_cast<std::size_t>(x)),
                        std::max(0, std::min(count, picture.width - x)), std::uint8_t{MarkEntry});
    }
    drawText(picture, TextLeft, TextTop, matchingColumnsText(comparison), 0);
}

// The header as SVG elements, over a picture `pictureWidth` wide.
QByteArray headerSvg(const ColumnComparison& comparison, int structureX, int structureWidth,
                     int pictureWidth) {
    // SVG paints in document order, so this background covers what was drawn in these rows before,
    // and the bands and text follow it.
    QByteArray svg = "<rect x=\"0\" y=\"0\" width=\"" + QByteArray::number(pictureWidth) +
                     "\" height=\"" + QByteArray::number(ComparisonHeaderHeight) + "\" fill=\"" +
                     svgColor(CrossSectionBackground) + "\"/>\n";
    for (const auto& [first, count] : markedRuns(comparison, structureWidth))
        svg += "<rect x=\"" + QByteArray::number(structureX + first) + "\" y=\"" +
               QByteArray::number(ComparisonHeaderHeight - ComparisonBandHeight) + "\" width=\"" +
               QByteArray::number(count) + "\" height=\"" +
               QByteArray::number(ComparisonBandHeight) + "\" fill=\"" +
               svgColor(ComparisonMarkColor) + "\"/>\n";
    // SVG places text by its baseline, not its top, hence the added glyph height. The text is
    // digits and fixed words, so it needs no escaping.
    svg += "<text x=\"" + QByteArray::number(TextLeft) + "\" y=\"" +
           QByteArray::number(TextTop + GlyphHeight) +
           "\" font-family=\"sans-serif\" font-size=\"14\" fill=\"#000000\">" +
           matchingColumnsText(comparison).toUtf8() + "</text>\n";
    return svg;
}

} // namespace

CrossSectionImage comparisonPicture(const CrossSectionImage& structure,
                                    const ColumnComparison& comparison) {
    // An empty image is the answer for an empty structure, for one that would exceed the height
    // limit with its header, and for failed memory allocation below.
    if (structure.isEmpty() || structure.height > MaxPictureHeight - ComparisonHeaderHeight)
        return {};
    try {
        CrossSectionImage picture(structure.width, structure.height + ComparisonHeaderHeight);
        const std::size_t width = static_cast<std::size_t>(picture.width);
        // Both pictures have the same width, so all rows can be copied as one block, starting just
        // below the header.
        std::copy(structure.pixels.begin(), structure.pixels.end(),
                  picture.pixels.begin() +
                      static_cast<std::ptrdiff_t>(width * ComparisonHeaderHeight));
        drawHeader(picture, comparison, 0, picture.width);
        return picture;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

QByteArray comparisonSvg(const SimColumns& columns, const std::vector<MaterialType>& materials,
                         const ColumnComparison& comparison) {
    // The drawing of the structure's own document, moved below the header.
    QByteArray structure = crossSectionSvg(columns, materials);
    // Searching from the svg tag skips the XML declaration, which has a '>' of its own. What is
    // kept lies between the opening tag and the last closing one, so no attribute of the opening
    // tag may contain a '>'.
    const qsizetype drawing = structure.indexOf('>', structure.indexOf("<svg ")) + 1;
    structure = structure.sliced(drawing, structure.lastIndexOf("</svg>") - drawing);
    const QByteArray w = QByteArray::number(ColumnCount);
    const QByteArray h =
        QByteArray::number(crossSectionPictureHeight(columns) + ComparisonHeaderHeight);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h +
                     "\" shape-rendering=\"crispEdges\">\n";
    // Here one unit of width is one column, so each run covers exactly its differing columns.
    svg += headerSvg(comparison, 0, ColumnCount, ColumnCount);
    return svg + "<g transform=\"translate(0," + QByteArray::number(ComparisonHeaderHeight) +
           ")\">" + structure + "</g>\n</svg>\n";
}

// The picture is not enlarged, so the layout has to leave the top ComparisonHeaderHeight rows free
// for the header.
CrossSectionImage framedComparisonPicture(const SimColumns& columns,
                                          const std::vector<MaterialType>& materials,
                                          const PictureLayout& layout,
                                          const ColumnComparison& comparison) {
    CrossSectionImage picture = framedPicture(columns, materials, layout);
    drawHeader(picture, comparison, layout.structureX, layout.structureWidth);
    return picture;
}

QByteArray framedComparisonSvg(const SimColumns& columns,
                               const std::vector<MaterialType>& materials,
                               const PictureLayout& layout, const ColumnComparison& comparison) {
    QByteArray svg = framedSvg(columns, materials, layout);
    // Inserted just before the closing tag, the header is painted last and lies over the framed
    // drawing.
    svg.insert(svg.lastIndexOf("</svg>"),
               headerSvg(comparison, layout.structureX, layout.structureWidth, layout.width));
    return svg;
}

} // namespace crosmel
