/*
 * Tests how two segments lie to each other by the side on which the ends of one fall, seen along
 * the other. Both tests reduce exact cross products to signs, multiply them in pairs and need both
 * segments to pass.
 */
#include "layout/Geometry.h"

#include <cmath>
#include <limits>

namespace crosmel {

namespace {

// Keeps the tests within range: a cross product can need about 65 bits, so multiplying two could
// overflow 128.
int sign(Int128 value) {
    return (value > 0) - (value < 0);
}

} // namespace

Int128 Orientation(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t x3, std::int32_t y3) {
    // Widened before subtracting, since the difference of two 32-bit values may not fit 32 bits.
    const Int128 dx12 = Int128{x2} - x1;
    const Int128 dy13 = Int128{y3} - y1;
    const Int128 dy12 = Int128{y2} - y1;
    const Int128 dx13 = Int128{x3} - x1;
    return dx12 * dy13 - dy12 * dx13;
}

bool SegmentsCross(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    // For (0,0)-(4,4) and (0,4)-(4,0) the first pair is -16 and 16, so the signs multiply to -1;
    // an end on the other line gives 0 and fails.
    return sign(Orientation(x3, y3, x4, y4, x1, y1)) * sign(Orientation(x3, y3, x4, y4, x2, y2)) <
               0 &&
           sign(Orientation(x1, y1, x2, y2, x3, y3)) * sign(Orientation(x1, y1, x2, y2, x4, y4)) <
               0;
}

bool SegmentsTouch(std::int32_t ax1, std::int32_t ay1, std::int32_t ax2, std::int32_t ay2,
                   std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2) {
    return sign(Orientation(ax1, ay1, ax2, ay2, bx1, by1)) *
                   sign(Orientation(ax1, ay1, ax2, ay2, bx2, by2)) <=
               0 &&
           sign(Orientation(bx1, by1, bx2, by2, ax1, ay1)) *
                   sign(Orientation(bx1, by1, bx2, by2, ax2, ay2)) <=
               0;
}

} // namespace crosmel
