#pragma once

#include "layout/CanvasView.h"
#include "layout/LayoutModel.h"
#include "surface/DrawingSurface.h"

#include <cstdint>

namespace crosmel {

// The editor state that decides what a paint shows.
struct PaintState {
    bool drawingPolygon = false;
    bool resizingArea = false;
    std::int16_t selectedPoint = -1;
};

// Paints the layout over what the canvas holds: every area in its mask's colour (grey for an
// area without a valid mask), in a resize mode the vertex markers, the current area again in
// red, and the right and bottom border of the plane last. Nothing while a polygon is being
// drawn or when there are no areas. Areas outside the canvas are skipped.
void paintLayout(const LayoutModel& layout, const PaintState& state, const CanvasView& view,
                 DrawingSurface& canvas);

// Erases the canvas to its background, then paints the layout.
void clearAndPaintLayout(const LayoutModel& layout, const PaintState& state, const CanvasView& view,
                         DrawingSurface& canvas);

} // namespace crosmel
