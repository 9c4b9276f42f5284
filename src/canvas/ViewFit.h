#pragma once

#include "canvas/ViewZoom.h"
#include "layout/CanvasView.h"
#include "layout/LayoutModel.h"

#include <optional>
#include <QRectF>

namespace crosmel {

// The smallest rectangle, in layout units, that holds every vertex of the areas in use;
// nothing when the layout has no area.
std::optional<QRectF> areasBoundingBox(const LayoutModel& layout);

// True when the whole box lies on the part of the layout that the view shows on a canvas of
// the view's size.
bool viewShows(const CanvasView& view, const QRectF& box);

// A zoom list item with the scroll values that go with it.
struct ViewChoice {
    int itemData = ZoomItemCount;
    ScrollBarState horizontal;
    ScrollBarState vertical;
};

// The largest zoom step at which the box fits on a canvas of the view's size, with a few
// pixels to spare, and the scroll values that centre the box as far as the bars reach. A box
// too large for the smallest step is shown from its top-left corner at that step.
ViewChoice fitBox(const QRectF& box, const CanvasView& view);

// Another zoom list item for the same view, keeping the layout point under the canvas pixel
// (x, y) under it, as far as the scroll bars reach.
ViewChoice zoomAroundPixel(int itemData, float x, float y, const CanvasView& view);

// The view a new layout starts with: "100%", from the plane's top-left corner.
ViewChoice startViewChoice(const CanvasView& view);

// Sets the view to the choice: the scale of its zoom item and the offsets of its scroll values.
void applyViewChoice(const ViewChoice& choice, CanvasView& view);

} // namespace crosmel
