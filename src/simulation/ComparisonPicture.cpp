#include "simulation/ComparisonPicture.h"

#include "simulation/CrossSectionSvg.h"
#include "simulation/PictureFont.h"

#include <algorithm>
#include <cstring>

namespace crosmel {

namespace {

constexpr int TextLeft = 4;
constexpr int TextTop = 2;

// The runs of neighbouring differing columns, each as its first column and its width.
std::vector<std::pair<int, int>> differingRuns(const ColumnComparison& comparison) {
    std::vector<std::pair<int, int>> runs;
    for (const int c : comparison.differing) {
        if (!runs.empty() && runs.back().first + runs.back().second == c)
            ++runs.back().second;
        else
            runs.emplace_back(c, 1);
    }
    return runs;
}

} // namespace

CrossSectionImage comparisonPicture(const CrossSectionImage& structure,
                                    const ColumnComparison& comparison) {
    if (structure.isEmpty() || structure.height > MaxPictureHeight - ComparisonHeaderHeight)
        return {};
    try {
        CrossSectionImage picture(structure.width, structure.height + ComparisonHeaderHeight);
        const std::size_t width = static_cast<std::size_t>(picture.width);
        std::copy(structure.pixels.begin(), structure.pixels.end(),
                  picture.pixels.begin() +
                      static_cast<std::ptrdiff_t>(width * ComparisonHeaderHeight));
        for (const auto& [first, count] : differingRuns(comparison)) {
            for (int row = ComparisonHeaderHeight - ComparisonBandHeight;
                 row < ComparisonHeaderHeight; ++row)
                std::fill_n(picture.pixels.begin() +
                                static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * width +
                                                            static_cast<std::size_t>(first)),
                            std::min(count, picture.width - first), std::uint8_t{MarkEntry});
        }
        drawText(picture, TextLeft, TextTop, matchingColumnsText(comparison), 0);
        return picture;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

QByteArray comparisonSvg(const SimColumns& columns, const std::vector<MaterialType>& materials,
                         const ColumnComparison& comparison) {
    // The drawing of the structure's own document, moved below the header.
    QByteArray structure = crossSectionSvg(columns, materials);
    const qsizetype drawing = structure.indexOf('>', structure.indexOf("<svg ")) + 1;
    structure = structure.sliced(drawing, structure.lastIndexOf("</svg>") - drawing);
    const QByteArray w = QByteArray::number(ColumnCount);
    const QByteArray h =
        QByteArray::number(crossSectionPictureHeight(columns) + ComparisonHeaderHeight);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h +
                     "\" shape-rendering=\"crispEdges\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" +
           QByteArray::number(ComparisonHeaderHeight) + "\" fill=\"" +
           svgColor(CrossSectionBackground) + "\"/>\n";
    for (const auto& [first, count] : differingRuns(comparison))
        svg += "<rect x=\"" + QByteArray::number(first) + "\" y=\"" +
               QByteArray::number(ComparisonHeaderHeight - ComparisonBandHeight) + "\" width=\"" +
               QByteArray::number(count) + "\" height=\"" +
               QByteArray::number(ComparisonBandHeight) + "\" fill=\"" +
               svgColor(ComparisonMarkColor) + "\"/>\n";
    svg += "<text x=\"" + QByteArray::number(TextLeft) + "\" y=\"" +
           QByteArray::number(TextTop + GlyphHeight) +
           "\" font-family=\"sans-serif\" font-size=\"14\" fill=\"#000000\">" +
           matchingColumnsText(comparison).toUtf8() + "</text>\n";
    return svg + "<g transform=\"translate(0," + QByteArray::number(ComparisonHeaderHeight) +
           ")\">" + structure + "</g>\n</svg>\n";
}

} // namespace crosmel
