#pragma once

#include <cmath>

namespace crosmel {

// The under-go coefficient sets how fast the sideways fade at a mask edge dies out with the
// distance from the edge. Only a finite value above 0 makes it die out: with 0 it never ends,
// and below 0 it would grow with the distance.
inline bool isUndergoCoefficient(float value) {
    return std::isfinite(value) && value > 0.0f;
}

} // namespace crosmel
