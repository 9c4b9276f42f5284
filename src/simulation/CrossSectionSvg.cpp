#include "simulation/CrossSectionSvg.h"

#include "simulation/CrossSection.h"

namespace crosmel {

QByteArray svgColor(std::uint32_t colour) {
    return '#' + QByteArray::number(colour & 0xFFFFFF, 16).rightJustified(6, '0');
}

namespace {

void rectangle(QByteArray& svg, int x, int y, int width, int height, std::uint32_t colour) {
    svg += "<rect x=\"" + QByteArray::number(x) + "\" y=\"" + QByteArray::number(y) +
           "\" width=\"" + QByteArray::number(width) + "\" height=\"" + QByteArray::number(height) +
           "\" fill=\"" + svgColor(colour) + "\"/>\n";
}

} // namespace

QByteArray crossSectionSvg(const SimColumns& columns, const std::vector<MaterialType>& materials) {
    const float maxHeight = MaxHeight(columns);
    const int height = crossSectionPictureHeight(columns);
    const QByteArray w = QByteArray::number(ColumnCount);
    const QByteArray h = QByteArray::number(height);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h +
                     "\" shape-rendering=\"crispEdges\">\n";
    rectangle(svg, 0, 0, ColumnCount, height, CrossSectionBackground);

    LayerColors colors(materials);
    std::vector<LayerSpan> run;
    std::vector<LayerSpan> next;
    int runStart = 0;
    for (int i = 0; i <= ColumnCount; ++i) {
        if (i < ColumnCount)
            columnSpans(columns, static_cast<std::size_t>(i), colors, maxHeight, 0, height, next);
        if (i > 0 && (i == ColumnCount || next != run)) {
            for (const LayerSpan& span : run)
                rectangle(svg, runStart, span.first, i - runStart, span.last - span.first + 1,
                          PaletteColor(span.color));
            runStart = i;
        }
        std::swap(run, next);
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace crosmel
