#pragma once

#include "layout/CanvasView.h"

namespace crosmel {

// The small change of the two scroll bars beside the canvas, in pixels.
inline constexpr int ScrollSmallChange = 1;

// The zoom list's items "10%" ... "100%" carry the data 1 ... 10.
inline constexpr int ZoomItemCount = 10;

// The bar beside a canvas side of `pixels` at `scale`: it reaches until the plane's far edge
// is on the canvas's last pixel (not at all when the whole plane fits), and the value is kept
// within its reach.
ScrollBarState scrollBarFor(int value, float scale, float pixels);

// The zoom list entry of a view scale ("10%" is entry 0, "100%" entry 9).
int zoomEntryOf(float viewScale);

// The layout coordinate shown at the canvas's left (top) edge for a scroll value: the value
// counts pixels at the view's scale, so every scale reaches the whole plane.
float scrollOffset(int value, const CanvasView& view);

// The bar beside a canvas side of `pixels` at `scale`, moved no further than it must to show
// the layout coordinate `at` at least `margin` pixels inside the canvas's edges (or as far as
// the bar reaches). A coordinate already shown keeps the bar as it is.
ScrollBarState scrolledToShow(float at, const ScrollBarState& bar, float scale, float pixels,
                              int margin);

// Zooms to a list item: each bar's value is rescaled by new scale / old scale, halves to
// even, and kept within the bar's reach at the new scale; the offsets follow the values at the
// new scale. That keeps the view's left and top edges where they were, except where the view
// would reach past the plane's edge.
void zoomView(int itemData, CanvasView& view, ScrollBarState& horizontal, ScrollBarState& vertical);

// The canvas has a new size: the bars keep their values as far as they still reach, and the
// offsets follow them.
void resizeView(float width, float height, CanvasView& view, ScrollBarState& horizontal,
                ScrollBarState& vertical);

} // namespace crosmel
