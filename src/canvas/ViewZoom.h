#pragma once

#include "layout/CanvasView.h"

namespace crosmel {

// Settings of the two scroll bars beside the canvas (their maximum is ScrollMaximum).
inline constexpr int ScrollSmallChange = 1;
inline constexpr int ScrollLargeChange = 100;

// The zoom list's items "10%" ... "100%" carry the data 1 ... 10.
inline constexpr int ZoomItemCount = 10;

// The layout coordinate shown at the canvas's left (top) edge for a scroll value: the value
// counts pixels at the view's scale, so every scale reaches the whole plane.
float scrollOffset(int value, const CanvasView& view);

// Zooms to a list item: each bar's maximum becomes 10000 x scale (clamping its value), the
// value is rescaled by new scale / old scale, halves to even, and the offsets follow the
// values at the new scale. That keeps the view's left and top edges where they were,
// except where a value had to be clamped to the smaller maximum first.
void zoomView(int itemData, CanvasView& view, ScrollBarState& horizontal, ScrollBarState& vertical);

} // namespace crosmel
