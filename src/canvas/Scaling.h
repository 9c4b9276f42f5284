#pragma once

#include "layout/CanvasView.h"
#include "surface/DrawingSurface.h"

namespace crosmel {

// Canvas pixels to layout units and back; no rounding.
inline float ToLayoutX(float x, const CanvasView& view) {
    return x / view.ViewScale + view.OffsetX;
}
inline float ToLayoutY(float y, const CanvasView& view) {
    return y / view.ViewScale + view.OffsetY;
}
inline float ToCanvasX(float x, const CanvasView& view) {
    return (x - view.OffsetX) * view.ViewScale;
}
inline float ToCanvasY(float y, const CanvasView& view) {
    return (y - view.OffsetY) * view.ViewScale;
}

// Drawing in layout units, with the surface's current pen mode and fill style.
void DrawLayoutLine(float x1, float y1, float x2, float y2, QRgb colour, const CanvasView& view,
                    DrawingSurface& canvas);
void DrawLayoutPoint(float x, float y, QRgb colour, const CanvasView& view, DrawingSurface& canvas);
// The radius is in pixels, the same at every zoom.
void DrawLayoutCircle(float x, float y, float radius, QRgb colour, const CanvasView& view,
                      DrawingSurface& canvas);

} // namespace crosmel
