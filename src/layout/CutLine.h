#pragma once

namespace crosmel {

enum class CutDirection { Horizontal, Vertical };

// The simulated window of a cut: it starts at (x, y) and runs one layout unit per column to
// the right (horizontal) or downwards (vertical).
struct CutLine {
    float x = 0.0f;
    float y = 0.0f;
    CutDirection direction = CutDirection::Horizontal;

    bool operator==(const CutLine&) const = default;
};

} // namespace crosmel
