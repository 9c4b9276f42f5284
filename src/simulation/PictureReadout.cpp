/*
 * Feeds a window that shows a framed picture and names what the pointer is over.
 * shownPictureOptions sets the size and scale the picture is asked for. Once it is laid out,
 * layerUnder turns a pixel back into a column and a layer by measuring that column again with the
 * layout's own scale and scroll, and layerReadout words the result. Nothing is kept between calls,
 * so columns and layout must be those the picture was drawn from.
 */
#include "simulation/PictureReadout.h"

#include <cmath>

namespace crosmel {

const std::vector<ExaggerationChoice>& exaggerationChoices() {
    static const std::vector<ExaggerationChoice> choices{
        {QStringLiteral("fit"), 0.0f},  {QStringLiteral("1:1"), 1.0f},
        {QStringLiteral("2x"), 2.0f},   {QStringLiteral("5x"), 5.0f},
        {QStringLiteral("10x"), 10.0f}, {QStringLiteral("20x"), 20.0f},
        {QStringLiteral("40x"), 40.0f}, {QStringLiteral("100x"), 100.0f}};
    return choices;
}

PictureOptions shownPictureOptions(int width, int height, float exaggeration, float alongStart,
                                   int parts) {
    PictureOptions options;
    options.parts = parts;
    options.axes = true;
    options.width = width;
    options.alongStart = alongStart;
    options.exaggeration = exaggeration;
    // Only the fit choice, exactly 0, passes the window's height on; otherwise the height keeps
    // its default and the exaggeration decides.
    if (exaggeration == 0.0f) {
        options.height = height;
        options.fitHeight = true;
    }
    return options;
}

std::optional<LayerUnder> layerUnder(const SimColumns& columns, const PictureLayout& layout, int x,
                                     int y) {
    const int across = x - layout.structureX;
    const int row = y - layout.structureY;
    // Past this check structureWidth is above zero, so the division below is defined and the
    // column stays under ColumnCount: at width 1200, across 601 gives 601 * 600 / 1200 = 300.
    if (across < 0 || across >= layout.structureWidth || row < 0 || row >= layout.structureHeight)
        return std::nullopt;
    // The column that pixel shows, as the drawing picks it.
    const auto column = static_cast<std::size_t>(static_cast<std::int64_t>(across) * ColumnCount /
                                                 layout.structureWidth);
    // Only the rows of the spans matter here, so the colours are built from an empty material
    // list.
    const std::vector<MaterialType> none;
    LayerColors colors(none);
    std::vector<LayerSpan> spans;
    columnSpans(columns, column, colors, layout.maxHeight, layout.scrollValue,
                layout.structureHeight, spans, layout.pixelsPerUnit);
    for (const LayerSpan& span : spans) {
        if (span.first <= row && row <= span.last)
            return LayerUnder{column, span.layer};
    }
    return std::nullopt;
}

QString layerReadout(const SimColumns& columns, const LayerUnder& under, float alongStart,
                     const QString& axis) {
    const LayerStack& stack = columns[under.column];
    const Layer& layer = stack[under.layer];
    // Positions and layers are turned into what the user counts: alongStart 300 and column 46 read
    // as 346, layer index 2 as layer 3.
    QString text = QStringLiteral("%1 %2, layer %3 of %4: %5 %6, %7 thick")
                       .arg(axis)
                       .arg(numberText(alongStart + static_cast<float>(under.column), 7))
                       .arg(under.layer + 1)
                       .arg(stack.size())
                       .arg(columns.typeLetter(layer).trimmed(), columns.title(layer).trimmed())
                       .arg(numberText(layer.Thickness, 7));
    if (layer.Concentration != 0.0f)
        text += QStringLiteral(", doped ") + numberText(layer.Concentration, 7);
    if (layer.Exposed)
        text += QStringLiteral(", exposed");
    return text;
}

} // namespace crosmel
