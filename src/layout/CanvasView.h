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

} // namespace crosmel
