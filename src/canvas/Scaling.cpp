/*
 * Converts layout coordinates to canvas pixels and hands them to the surface, which does the
 * drawing.
 */
#include "canvas/Scaling.h"

namespace crosmel {

void DrawLayoutLine(float x1, float y1, float x2, float y2, QRgb colour, const CanvasView& view,
                    DrawingSurface& canvas) {
    // At ViewScale 0.5 and OffsetX 100, an x1 of 300 reaches the surface as (300 - 100) * 0.5 =
    // 100.
    canvas.drawLine(ToCanvasX(x1, view), ToCanvasY(y1, view), ToCanvasX(x2, view),
                    ToCanvasY(y2, view), colour);
}

void DrawLayoutPoint(float x, float y, QRgb colour, const CanvasView& view,
                     DrawingSurface& canvas) {
    canvas.drawPixel(ToCanvasX(x, view), ToCanvasY(y, view), colour);
}

void DrawLayoutCircle(float x, float y, float radius, QRgb colour, const CanvasView& view,
                      DrawingSurface& canvas) {
    canvas.drawCircle(ToCanvasX(x, view), ToCanvasY(y, view), radius, colour);
}

} // namespace crosmel
