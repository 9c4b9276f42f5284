/*
 * Checks rounding to 32 bits, the sign of a triangle's orientation, and whether two segments cross
 * or touch. The inputs sit at the limits, where ordinary arithmetic would overflow or a tie has to
 * be settled.
 */
#include "layout/Geometry.h"

#include <gtest/gtest.h>
#include <limits>

using namespace crosmel;

TEST(Geometry, RoundsHalvesToEven) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    // A tie goes to the even neighbour: 1.5 and 2.5 both give 2. Values beyond 32 bits, such as
    // 1e12, stop at the nearest limit instead of wrapping.
    for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2},
                          Case{2.4999, 2}, Case{1e12, std::numeric_limits<std::int32_t>::max()},
                          Case{-1e12, std::numeric_limits<std::int32_t>::min()}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundToInt32(c.value), c.expected);
    }
}

TEST(Geometry, OrientationIsExactForExtremeCoordinates) {
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // (hi - lo) * (hi - lo) overflows 64 bits; the sign must still be right.
    EXPECT_GT(Orientation(lo, lo, hi, lo, lo, hi), 0);
    // The same three corners in the opposite order must flip the sign.
    EXPECT_LT(Orientation(lo, lo, lo, hi, hi, lo), 0);
    EXPECT_EQ(Orientation(0, 0, 10, 10, 20, 20), 0);
}

TEST(Geometry, SegmentTests) {
    struct Case {
        const char* name;
        std::int32_t s[8];
        bool cross;
        bool touch;
    };
    // Crossing needs a point inside both segments. In the vertex case (5, 5) is inside the first
    // but an end of the second, so they merely touch.
    const Case cases[] = {
        {"proper crossing", {0, 0, 10, 10, 0, 10, 10, 0}, true, true},
        {"touching at an end point", {0, 0, 10, 0, 10, 0, 10, 10}, false, true},
        {"passing through a vertex", {0, 0, 10, 10, 5, 5, 10, 0}, false, true},
        {"collinear overlap", {0, 0, 10, 0, 5, 0, 15, 0}, false, true},
        {"apart", {0, 0, 10, 0, 0, 5, 10, 5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* s = c.s;
        EXPECT_EQ(SegmentsCross(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.cross);
        EXPECT_EQ(SegmentsTouch(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.touch);
    }
}
