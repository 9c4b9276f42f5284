#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace crosmel {

__extension__ using Int128 = __int128;

// Converts a float to a whole number, halves to the even neighbour, clamped to 32 bits. Inline:
// pictures round twice for every layer they draw.
inline std::int32_t roundToInt32(double value) {
    // Within 32 bits, adding and taking away 1.5 * 2^52 rounds to a whole number as nearbyint
    // does, halves to even, without a call.
    constexpr double shift = 6755399441055744.0;
    if (value > -2147483648.0 && value < 2147483647.0)
        return static_cast<std::int32_t>((value + shift) - shift);
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    if (rounded <= low)
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= high)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

// Signed cross product (x2 - x1)(y3 - y1) - (y2 - y1)(x3 - x1), exact for all 32-bit inputs.
Int128 Orientation(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t x3, std::int32_t y3);

// True when segment 1-2 and segment 3-4 cross at a point inside both.
bool SegmentsCross(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);

// True when segment A and segment B meet or touch, end points and collinear overlaps included.
bool SegmentsTouch(std::int32_t ax1, std::int32_t ay1, std::int32_t ax2, std::int32_t ay2,
                   std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2);

} // namespace crosmel
