/*
 * Maps the band's two layout points to canvas pixels and strokes that line twice, first solid dark
 * and then dashed light, so that the dark line fills the gaps between the light dashes.
 */
#include "canvas/RubberBandMark.h"

#include "canvas/Scaling.h"

#include <cmath>
#include <QPainter>
#include <QPen>

namespace crosmel {

void paintRubberBand(QPainter& painter, const RubberBand& band, const CanvasView& view) {
    // On whole pixels, as the edges drawn into the picture are.
    const QPointF start(std::nearbyint(ToCanvasX(band.startX, view)),
                        std::nearbyint(ToCanvasY(band.startY, view)));
    const QPointF end(std::nearbyint(ToCanvasX(band.endX, view)),
                      std::nearbyint(ToCanvasY(band.endY, view)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(RubberBandDark), 1));
    painter.drawLine(start, end);
    QPen light(QColor(RubberBandLight), 1);
    // Qt counts dash lengths in pen widths, so at width 1 these are pixels.
    light.setDashPattern({RubberBandDash, RubberBandDash});
    painter.setPen(light);
    painter.drawLine(start, end);
    painter.restore();
}

} // namespace crosmel
