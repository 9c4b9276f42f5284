/*
 * Keeps the view's scale, scroll bars and offsets in step. scrollBarFor builds the bar for a scale
 * and a canvas side; zoomView and resizeView replace the caller's bars with such new ones and then
 * let followBars derive the offsets from them. A bar's value counts pixels at the current scale,
 * so ViewScale must hold the new scale before followBars runs.
 */
#include "canvas/ViewZoom.h"

#include "layout/Geometry.h"
#include "layout/LayoutModel.h"

#include <algorithm>

namespace crosmel {

namespace {

void followBars(CanvasView& view, const ScrollBarState& horizontal,
                const ScrollBarState& vertical) {
    view.OffsetX = scrollOffset(horizontal.value, view);
    view.OffsetY = scrollOffset(vertical.value, view);
}

} // namespace

ScrollBarState scrollBarFor(int value, float scale, float pixels) {
    ScrollBarState bar;
    // At the end the plane's far border, drawn at LayoutExtent, is on the canvas's last pixel.
    bar.maximum = std::max(
        roundToInt32(static_cast<double>(LayoutExtent) * scale + 1.0 - static_cast<double>(pixels)),
        0);
    bar.value = std::clamp(value, 0, bar.maximum);
    bar.page = std::max(roundToInt32(pixels), 1);
    return bar;
}

ScrollBarState scrolledToShow(float at, const ScrollBarState& bar, float scale, float pixels,
                              int margin) {
    const double shownAt = static_cast<double>(at) * scale - bar.value;
    // A canvas narrower than both margins shows the point in its middle.
    const double inner =
        std::clamp(static_cast<double>(margin), 0.0, std::max((pixels - 1.0) / 2.0, 0.0));
    // With 101 pixels and a margin of 10, inner is 10 and last is 90: a point shown at 150 with
    // the bar at 0 moves the bar to 60, if it reaches that far.
    const double last = static_cast<double>(pixels) - 1.0 - inner;
    ScrollBarState moved = bar;
    if (shownAt < inner)
        moved.value = roundToInt32(static_cast<double>(at) * scale - inner);
    else if (shownAt > last)
        moved.value = roundToInt32(static_cast<double>(at) * scale - last);
    moved.value = std::clamp(moved.value, 0, bar.maximum);
    return moved;
}

float scrollOffset(int value, const CanvasView& view) {
    return static_cast<float>(value) / view.ViewScale;
}

void zoomView(int itemData, CanvasView& view, ScrollBarState& horizontal,
              ScrollBarState& vertical) {
    const float scale = static_cast<float>(std::clamp(itemData, 1, ZoomItemCount)) / 10.0f;
    // Reads the old scale from the view, so ViewScale may be replaced only after both bars are
    // done. From 1.0 to 0.5 a value of 300 becomes 150, and within the bar's reach the offset
    // stays 300.
    const auto rescaled = [&](const ScrollBarState& bar, float pixels) {
        return scrollBarFor(roundToInt32(static_cast<double>(bar.value) * scale / view.ViewScale),
                            scale, pixels);
    };
    horizontal = rescaled(horizontal, view.ViewWidth);
    vertical = rescaled(vertical, view.ViewHeight);
    view.ViewScale = scale;
    followBars(view, horizontal, vertical);
}

void resizeView(float width, float height, CanvasView& view, ScrollBarState& horizontal,
                ScrollBarState& vertical) {
    view.ViewWidth = width;
    view.ViewHeight = height;
    horizontal = scrollBarFor(horizontal.value, view.ViewScale, width);
    vertical = scrollBarFor(vertical.value, view.ViewScale, height);
    followBars(view, horizontal, vertical);
}

int zoomEntryOf(float viewScale) {
    // Rounding absorbs the float's error: 0.7f gives slightly less than 6 and still yields entry
    // 6.
    return roundToInt32(static_cast<double>(viewScale) * 10.0 - 1.0);
}

} // namespace crosmel
