/*
 * Chooses a colour for the cut line, draws it, places a first one and tests whether a pixel hits
 * its start marker. The cut is held in layout units and converted through the view on each call,
 * while the marker's radius stays in pixels, so zooming moves the marker but does not resize it.
 * Nothing is stored here.
 */
#include "canvas/CutLineView.h"

#include "canvas/CanvasColors.h"
#include "canvas/MarkContrast.h"
#include "canvas/Scaling.h"

#include <algorithm>
#include <cmath>
#include <QPainter>
#include <vector>

namespace crosmel {

namespace {

QPoint canvasPixel(float x, float y, const CanvasView& view) {
    return {static_cast<int>(std::lrint(ToCanvasX(x, view))),
            static_cast<int>(std::lrint(ToCanvasY(y, view)))};
}

} // namespace

QRgb cutLineColor(const LayoutModel& layout, QRgb background) {
    std::vector<QRgb> used;
    // A negative count would turn into a huge size_t, hence the floor of 0.
    used.reserve(static_cast<std::size_t>(std::max<int>(layout.MaskCount, 0)));
    for (int m = 0; m < layout.MaskCount; ++m)
        used.push_back(maskColorToRgb(layout.Masks[static_cast<std::size_t>(m)].Color));
    const auto free = [&used](QRgb colour) {
        return std::find(used.begin(), used.end(), colour) == used.end();
    };
    for (const QRgb colour : {qRgb(255, 0, 255), qRgb(255, 128, 0), qRgb(0, 160, 255)}) {
        // The colour is compared after its contrast is adjusted, because that is the one drawn; a
        // free colour could be adjusted into a mask's.
        const QRgb shown = markColorOn(colour, background);
        if (free(shown))
            return shown;
    }
    // More masks than strong colours: any shade of magenta that is still free.
    for (int shade = 254; shade >= 0; --shade) {
        // Starts at 254 because full magenta has already been tried above.
        const QRgb shown = markColorOn(qRgb(shade, 0, shade), background);
        if (free(shown))
            return shown;
    }
    // Every shade taken: the cut may look like an outline, but it still shows.
    return markColorOn(qRgb(255, 0, 255), background);
}

void paintCutLine(QPainter& painter, const CutLine& cut, int columns, QRgb colour,
                  const CanvasView& view) {
    const bool horizontal = cut.direction == CutDirection::Horizontal;
    // The columns lie one unit apart, so 100 columns from x = 50 end at 149, and a single column
    // gives just the start point.
    const float last = static_cast<float>(columns - 1);
    const QPoint start = canvasPixel(cut.x, cut.y, view);
    const QPoint end = horizontal ? canvasPixel(cut.x + last, cut.y, view)
                                  : canvasPixel(cut.x, cut.y + last, view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgb(colour), 1));
    painter.drawLine(start, end);
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawEllipse(start, CutMarkerRadius, CutMarkerRadius);
    painter.restore();
}

CutLine firstCutInView(const CanvasView& view, CutDirection direction) {
    // Rounded up, so that the marker never moves back over the edge.
    const float x = std::ceil(ToLayoutX(2.0f * CutMarkerRadius, view));
    const float y = std::round(ToLayoutY(view.ViewHeight / 2, view));
    return {std::clamp(x, 0.0f, LayoutExtent), std::clamp(y, 0.0f, LayoutExtent), direction};
}

bool onCutMarker(const CutLine& cut, const CanvasView& view, float x, float y) {
    const float dx = x - ToCanvasX(cut.x, view);
    const float dy = y - ToCanvasY(cut.y, view);
    // With a reach of 6 pixels, an offset of (4, 4) hits (32 against 36) and (5, 4) misses (41).
    const float reach = CutMarkerRadius + 2.0f; // a little more than drawn: easier to catch
    return dx * dx + dy * dy <= reach * reach;
}

} // namespace crosmel
