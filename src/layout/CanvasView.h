#pragma once

namespace crosmel {

// The mapping between layout units and canvas pixels: pixel = (layout - offset) * ViewScale.
struct CanvasView {
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float ViewWidth = 0.0f;
    float ViewHeight = 0.0f;
    float ViewScale = 1.0f;

    bool operator==(const CanvasView&) const = default;
};

// A scroll bar beside the canvas counts pixels at the view's scale, from 0.
struct ScrollBarState {
    int value = 0;
    int maximum = 0;
    // The visible part of the plane, which is also what a page step scrolls: the thumb's
    // length shows it.
    int page = 1;

    bool operator==(const ScrollBarState&) const = default;
};

// The view with the scroll bars that show it; the history keeps it for the undo of a closing.
struct ViewState {
    CanvasView view;
    ScrollBarState horizontal;
    ScrollBarState vertical;

    bool operator==(const ViewState&) const = default;
};

} // namespace crosmel
