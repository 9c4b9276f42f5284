/*
 * Paints a finished layout in layers: the areas in their mask colours, then the current area again
 * in its own colour with markers when resizing, then the right and bottom border. Later layers
 * cover earlier ones, so the order decides what stays visible. Areas whose bounding box misses the
 * canvas are skipped. The layout is only read; the pen mode and fill style are set on the canvas.
 */
#include "canvas/LayoutPainter.h"

#include "canvas/CanvasColors.h"
#include "canvas/MarkContrast.h"
#include "canvas/Scaling.h"

#include <algorithm>

namespace crosmel {

namespace {

constexpr float MarkerRadius = 3.0f;

// The part of the plane the canvas shows, widened by a marker's size.
struct VisibleRect {
    float left, top, right, bottom;

    VisibleRect(const CanvasView& view, const DrawingSurface& canvas) {
        // Five pixels expressed in layout units, 10 units at a scale of 0.5, so that a marker
        // centred just outside the canvas still shows its rim. The division needs a ViewScale
        // other than zero.
        const float margin = (MarkerRadius + 2.0f) / view.ViewScale;
        left = ToLayoutX(0.0f, view) - margin;
        top = ToLayoutY(0.0f, view) - margin;
        right = ToLayoutX(static_cast<float>(canvas.width()), view) + margin;
        bottom = ToLayoutY(static_cast<float>(canvas.height()), view) + margin;
    }

    // True when the bounding box of the area's vertices meets the rectangle.
    bool meets(const AreaRecord& area) const {
        const std::vector<float>& p = area.Points;
        // Clears the lowest bit, so an odd last coordinate is left out and p[i + 1] stays within
        // the vector.
        const std::size_t end = p.size() & ~std::size_t{1};
        if (end == 0)
            return false;
        float minX = p[0], maxX = p[0], minY = p[1], maxY = p[1];
        for (std::size_t i = 2; i < end; i += 2) {
            minX = std::min(minX, p[i]);
            maxX = std::max(maxX, p[i]);
            minY = std::min(minY, p[i + 1]);
            maxY = std::max(maxY, p[i + 1]);
        }
        // Touching counts as meeting. The box may meet the rectangle though no edge does, which
        // costs some drawing but never loses an area.
        return maxX >= left && minX <= right && maxY >= top && minY <= bottom;
    }
};

QRgb areaColour(const LayoutModel& layout, const AreaRecord& area) {
    // Covers areas without a mask and indices past the last mask, which must not be used to read
    // Masks.
    if (area.MaskIndex < 0 || area.MaskIndex >= layout.MaskCount)
        return NoMaskAreaColor;
    return maskColorToRgb(layout.Masks[area.MaskIndex].Color);
}

int vertexCount(const AreaRecord& area) {
    return static_cast<int>(area.Points.size() / 2);
}

void drawEdges(const AreaRecord& area, QRgb colour, const CanvasView& view,
               DrawingSurface& canvas) {
    const float* p = area.Points.data();
    // Edge k runs from vertex k - 1 to vertex k, and nothing joins the last vertex to the first:
    // the closing copy does that. A square is stored as five pairs and gives four edges; a single
    // vertex gives none.
    for (int k = 1, n = vertexCount(area); k < n; ++k)
        DrawLayoutLine(p[2 * k - 2], p[2 * k - 1], p[2 * k], p[2 * k + 1], colour, view, canvas);
}

// A marker, and the black fill of the selected one, keep the least contrast of a mark against
// the canvas's background (on a dark one the fill turns light).
void drawMarker(const AreaRecord& area, int vertex, QRgb colour, bool filled,
                const CanvasView& view, DrawingSurface& canvas) {
    // Adjusted here, so callers pass the plain marker colours.
    colour = markColorOn(colour, canvas.background());
    if (filled)
        canvas.setFillStyle(DrawingSurface::FillStyle::Solid,
                            markColorOn(qRgb(0, 0, 0), canvas.background()));
    DrawLayoutCircle(area.Points[2 * vertex], area.Points[2 * vertex + 1], MarkerRadius, colour,
                     view, canvas);
    if (filled)
        canvas.setFillStyle(DrawingSurface::FillStyle::Transparent);
}

// The current area in red; in a resize mode each vertex but the first and the closing copy
// gets its marker right after the edge that leaves it has been drawn.
void drawCurrentArea(const AreaRecord& area, const PaintState& state, const CanvasView& view,
                     DrawingSurface& canvas) {
    const float* p = area.Points.data();
    const QRgb outline = markColorOn(CurrentAreaColor, canvas.background());
    for (int k = 1, n = vertexCount(area); k < n; ++k) {
        DrawLayoutLine(p[2 * k - 2], p[2 * k - 1], p[2 * k], p[2 * k + 1], outline, view, canvas);
        // For A, B, C and the copy of A, k = 2 draws edge BC and then B's marker, k = 3 draws CA
        // and then C's. Both edges at a vertex are down by then, so neither crosses its marker.
        // selectedPoint is the index of the x coordinate, so C, vertex 2, is selected at 4.
        if (state.resizingArea && k >= 2)
            drawMarker(area, k - 1, VertexMarkerColor, state.selectedPoint == 2 * (k - 1), view,
                       canvas);
    }
}

} // namespace

void paintLayout(const LayoutModel& layout, const PaintState& state, const CanvasView& view,
                 DrawingSurface& canvas) {
    // The border is left out too in these cases.
    if (state.drawingPolygon || layout.AreaCount <= 0)
        return;
    canvas.setPenMode(DrawingSurface::PenMode::Copy);
    const VisibleRect visible(view, canvas);
    const int count = std::min<int>(layout.AreaCount, MaxAreas);
    for (int i = 0; i < count; ++i) {
        const AreaRecord& area = layout.Areas[i];
        if (visible.meets(area))
            drawEdges(area, areaColour(layout, area), view, canvas);
    }
    // CurrentArea may be negative or past the count, so it is checked before it is used as an
    // index. Painting this area after the loop keeps its outline above neighbours that share an
    // edge with it.
    if (layout.CurrentArea >= 0 && layout.CurrentArea < count) {
        const AreaRecord& current = layout.Areas[layout.CurrentArea];
        if (visible.meets(current)) {
            // The first vertex is marked before the outline, so its two edges are drawn over the
            // marker.
            if (state.resizingArea)
                drawMarker(current, 0, FirstVertexMarkerColor, state.selectedPoint == 0, view,
                           canvas);
            drawCurrentArea(current, state, view, canvas);
        }
    }
    const QRgb border = markColorOn(BorderColor, canvas.background());
    DrawLayoutLine(LayoutExtent, 0.0f, LayoutExtent, LayoutExtent, border, view, canvas);
    DrawLayoutLine(0.0f, LayoutExtent, LayoutExtent, LayoutExtent, border, view, canvas);
}

void clearAndPaintLayout(const LayoutModel& layout, const PaintState& state, const CanvasView& view,
                         DrawingSurface& canvas) {
    // Cleared even when paintLayout then draws nothing, which leaves an empty canvas.
    canvas.clear();
    paintLayout(layout, state, view, canvas);
}

} // namespace crosmel
