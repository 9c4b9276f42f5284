#include "canvas/ViewZoom.h"

#include "layout/Geometry.h"

#include <algorithm>

namespace crosmel {

namespace {

void rescale(ScrollBarState& bar, float scale, float oldScale) {
    bar.maximum = roundToInt32(100000.0 * scale / 10.0);
    bar.value = std::min(bar.value, bar.maximum);
    bar.value = roundToInt32(static_cast<double>(bar.value) * scale / oldScale);
}

} // namespace

float scrollOffset(int value, const CanvasView& view) {
    return static_cast<float>(value) / view.ViewScale;
}

void zoomView(int itemData, CanvasView& view, ScrollBarState& horizontal,
              ScrollBarState& vertical) {
    const float scale = static_cast<float>(std::clamp(itemData, 1, ZoomItemCount)) / 10.0f;
    rescale(horizontal, scale, view.ViewScale);
    rescale(vertical, scale, view.ViewScale);
    view.ViewScale = scale;
    view.OffsetX = scrollOffset(horizontal.value, view);
    view.OffsetY = scrollOffset(vertical.value, view);
}

} // namespace crosmel
