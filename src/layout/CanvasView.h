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

// The largest value of the two scroll bars beside the canvas at "100%".
inline constexpr int ScrollMaximum = 10000;

struct ScrollBarState {
    int value = 0;
    int maximum = ScrollMaximum;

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
