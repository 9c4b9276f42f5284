#pragma once

#include <cstdint>

namespace crosmel {

__extension__ using Int128 = __int128;

// Converts a float to a whole number, halves to the even neighbour, clamped to 32 bits.
std::int32_t roundToInt32(double value);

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
