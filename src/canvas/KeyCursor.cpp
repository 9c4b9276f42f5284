/*
 * Moves and paints a crosshair steered by the arrow keys. The caller holds the position, in whole
 * layout units; positions made here pass through snappedToPlane, so they are rounded and kept
 * between 0 and LayoutExtent.
 */
#include "canvas/KeyCursor.h"

#include "canvas/Scaling.h"
#include "layout/LayoutModel.h"
#include "surface/CanvasInput.h"

#include <algorithm>
#include <cmath>
#include <QPainter>

namespace crosmel {

namespace {

constexpr float StepPixels = 8.0f;
constexpr int ArmPixels = 12;

int onPlane(float v) {
    return static_cast<int>(std::clamp(std::round(v), 0.0f, LayoutExtent));
}

} // namespace

int keyCursorStep(const CanvasView& view, int shift) {
    // Ctrl is tested first and so wins over Shift.
    if (shift & CtrlMask)
        return 1;
    const float scale = view.ViewScale > 0.0f ? view.ViewScale : 1.0f;
    // A scale of 0.5 gives 16 units, or 160 with Shift. At 20 the quotient 0.4 rounds to 0, and
    // the floor of 1 keeps the key from doing nothing.
    const int step = std::max(1, static_cast<int>(std::round(StepPixels / scale)));
    return shift & ShiftMask ? 10 * step : step;
}

QPoint snappedToPlane(float x, float y) {
    return {onPlane(x), onPlane(y)};
}

QPoint viewCentre(const CanvasView& view) {
    return snappedToPlane(ToLayoutX(view.ViewWidth / 2.0f, view),
                          ToLayoutY(view.ViewHeight / 2.0f, view));
}

QPoint movedKeyCursor(QPoint cursor, int dx, int dy, int step) {
    return snappedToPlane(static_cast<float>(cursor.x() + dx * step),
                          static_cast<float>(cursor.y() + dy * step));
}

void paintCrosshair(QPainter& painter, QPoint cursor, const CanvasView& view, QColor colour) {
    // Rounded to a whole pixel, so the crosshair does not sit between pixels.
    const QPointF at(std::round(ToCanvasX(static_cast<float>(cursor.x()), view)),
                     std::round(ToCanvasY(static_cast<float>(cursor.y()), view)));
    painter.save();
    painter.setPen(QPen(colour, 1));
    painter.drawLine(at + QPointF(-ArmPixels, 0), at + QPointF(ArmPixels, 0));
    painter.drawLine(at + QPointF(0, -ArmPixels), at + QPointF(0, ArmPixels));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 4.0, 4.0);
    painter.restore();
}

} // namespace crosmel
