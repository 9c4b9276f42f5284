/*
 * Checks how a path, a line of points with a width, becomes polygons. pathOutline draws one
 * outline around the line, isSimpleOutline tells whether that outline can stand as it is, and
 * pathAreas returns either that outline or simple pieces where it overlaps itself. The tests
 * measure the results with their own box and crossing helpers, so the library's verdict is
 * compared with a separate calculation. Outlines are flat lists of x and y, and pathOutline does
 * not repeat the first point at the end.
 */
#include "gds/GdsPath.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace crosmel;

namespace {

// Path type 0 ends flush with the last point, 1 adds round ends and 2 extends the ends by half the
// width.
GdsShape path(std::vector<GdsPoint> points, std::int32_t width, std::int16_t pathType = 0) {
    GdsShape shape;
    shape.kind = GdsShapeKind::Path;
    shape.points.assign(points.begin(), points.end());
    shape.width = width;
    shape.pathType = pathType;
    return shape;
}

struct Box {
    double left, bottom, right, top;
};

// The outline must hold at least one point. The box starts from that point and not from zero, so
// it does not stretch to the origin.
Box boxOf(const std::vector<double>& outline) {
    Box box{outline[0], outline[1], outline[0], outline[1]};
    for (std::size_t i = 0; i + 1 < outline.size(); i += 2) {
        box.left = std::min(box.left, outline[i]);
        box.right = std::max(box.right, outline[i]);
        box.bottom = std::min(box.bottom, outline[i + 1]);
        box.top = std::max(box.top, outline[i + 1]);
    }
    return box;
}

// Positive when p lies left of the line from a to b, negative to its right and 0 on it. For a line
// from (0, 0) to (10, 0) and the point (5, 3) it gives 30.
double side(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Whether two edges of the closed outline that share no vertex cross each other.
bool crossesItself(const std::vector<double>& outline) {
    const std::size_t n = outline.size() / 2;
    // The index wraps round, so the edge after the last point leads back to the first.
    const auto x = [&](std::size_t i) { return outline[2 * (i % n)]; };
    const auto y = [&](std::size_t i) { return outline[2 * (i % n) + 1]; };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            // The first and the last edge meet at point 0, so they are neighbours although their
            // indices are far apart.
            if (i == 0 && j == n - 1)
                continue;
            const double s1 = side(x(i), y(i), x(i + 1), y(i + 1), x(j), y(j));
            const double s2 = side(x(i), y(i), x(i + 1), y(i + 1), x(j + 1), y(j + 1));
            const double s3 = side(x(j), y(j), x(j + 1), y(j + 1), x(i), y(i));
            const double s4 = side(x(j), y(j), x(j + 1), y(j + 1), x(i + 1), y(i + 1));
            // Two edges cross when each has its ends strictly on opposite sides of the other.
            // Edges that only touch, or lie along each other, give a product of 0 and do not
            // count, so this test is narrower than isSimpleOutline.
            if (s1 * s2 < 0 && s3 * s4 < 0)
                return true;
        }
    }
    return false;
}

std::vector<Outline> areasOf(const GdsShape& shape) {
    const Result<std::vector<Outline>> areas = pathAreas(shape, shape.width);
    if (const Fault* fault = std::get_if<Fault>(&areas)) {
        ADD_FAILURE() << fault->text.toStdString();
        return {};
    }
    return std::get<std::vector<Outline>>(areas);
}

TEST(GdsPath, SharpTurnsStayWithinHalfTheWidthOfTheLine) {
    struct Case {
        const char* name;
        GdsShape shape;
        Box box;
    };
    // In the first case half the width is 30, so the turn at x = 9000 may reach 9030 and the
    // heights run from 5000 - 30 to 5001 + 30. The zigzag reaches 21 and not 20 past its corners,
    // because its legs are slightly tilted and the cut end tilts with them.
    const Case cases[] = {
        // The offset edges of this turn meet some 480 um away on either side.
        {"turning back one unit apart",
         path({{1000, 5000}, {9000, 5000}, {1000, 5001}}, 60),
         {1000, 4970, 9030, 5031}},
        {"turning straight back", path({{0, 0}, {1000, 0}, {200, 0}}, 100), {0, -50, 1050, 50}},
        {"a zigzag of long teeth",
         path({{0, 0}, {2000, 100}, {0, 200}, {2000, 300}}, 40),
         {-21, -20, 2021, 320}},
        {"round ends on a turn back",
         path({{0, 0}, {1000, 0}, {0, 10}}, 100, 1),
         {-50, -50, 1050, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> outline = pathOutline(c.shape, c.shape.width);
        // The areas the path becomes, whether one outline or several pieces, reach as far.
        std::vector<double> allPieces;
        for (const Outline& piece : areasOf(c.shape))
            allPieces.insert(allPieces.end(), piece.begin(), piece.end());
        for (const Box box : {boxOf(outline), boxOf(allPieces)}) {
            EXPECT_NEAR(box.left, c.box.left, 0.5);
            EXPECT_NEAR(box.bottom, c.box.bottom, 0.5);
            EXPECT_NEAR(box.right, c.box.right, 0.5);
            EXPECT_NEAR(box.top, c.box.top, 0.5);
        }
    }
}

TEST(GdsPath, OutlinesOfTurningLinesDoNotCrossThemselves) {
    struct Case {
        const char* name;
        GdsShape shape;
    };
    // Each leg is long enough for the inner offset edges to meet. The turn of 143 degrees needs
    // 100 * tan(71.6 degrees) = 300 along both legs, and the shorter one is 500 long.
    const Case cases[] = {
        {"a right angle", path({{0, 0}, {1000, 0}, {1000, 1000}}, 200)},
        {"135 degrees", path({{0, 0}, {1000, 0}, {0, 1000}}, 200)},
        {"170 degrees to the right", path({{0, 0}, {1000, 0}, {0, -170}}, 100)},
        {"143 degrees onto a shorter piece", path({{0, 0}, {1000, 0}, {600, 300}}, 200)},
        {"a zigzag", path({{0, 0}, {2000, 100}, {0, 200}, {2000, 300}, {0, 400}}, 40)},
        {"extended ends", path({{0, 0}, {1000, 0}, {0, 500}}, 100, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> outline = pathOutline(c.shape, c.shape.width);
        EXPECT_FALSE(crossesItself(outline));
        EXPECT_TRUE(isSimpleOutline(outline));
        // A simple outline is the path's one area, as drawn.
        EXPECT_EQ(areasOf(c.shape), std::vector<Outline>{outline});
    }
}

TEST(GdsPath, PathsWhosePiecesOverlapBecomeSimpleAreas) {
    struct Case {
        const char* name;
        GdsShape shape;
    };
    // Here the legs are too short for their turn, run back over themselves or cross. In the second
    // case the middle leg is 10 long, while a right angle at width 100 needs 50 on the inner side
    // at each end.
    const Case cases[] = {
        {"turning back one unit apart", path({{1000, 5000}, {9000, 5000}, {1000, 5001}}, 60)},
        {"a piece shorter than the width",
         path({{1000, 1000}, {3000, 1000}, {3000, 1010}, {1000, 1010}}, 100)},
        {"turning straight back", path({{0, 0}, {1000, 0}, {200, 0}}, 100)},
        {"crossing itself", path({{0, 0}, {100, 100}, {100, 0}, {0, 100}}, 10)},
        {"round ends on a turn back", path({{0, 0}, {1000, 0}, {0, 10}}, 100, 1)},
        {"extended ends on a turn back", path({{0, 0}, {1000, 0}, {0, 10}}, 100, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> outline = pathOutline(c.shape, c.shape.width);
        EXPECT_FALSE(isSimpleOutline(outline));
        const std::vector<Outline> areas = areasOf(c.shape);
        // Without this an empty result would pass, since the loop below would check nothing.
        ASSERT_FALSE(areas.empty());
        for (const Outline& area : areas) {
            EXPECT_FALSE(crossesItself(area));
            EXPECT_TRUE(isSimpleOutline(area));
        }
    }
}

TEST(GdsPath, ASharpCornerIsCutOffHalfTheWidthBeyondIt) {
    // Turning left by 135 degrees at (1000, 0): the inner side meets where the offset edges
    // cross, the outer side goes on by 100 along both pieces and is cut across.
    const std::vector<double> outline = pathOutline(path({{0, 0}, {1000, 0}, {0, 1000}}, 200), 200);
    const double r = std::numbers::sqrt2 / 2 * 100;
    const double inner = 100 * (1 + std::numbers::sqrt2); // how far back the inner edges meet
    // The list runs along the left side, across the flush end and back along the right side. The
    // inner corner is about (758.6, 100), and the outer one is cut between (1141.4, 0) and (1100,
    // -100).
    const std::vector<double> expected = {
        0, 100, 1000 - inner, 100, -r, 1000 - r, r, 1000 + r, 1000 + 2 * r, 0, 1100, -100, 0, -100};
    // The sizes must agree first, as the loop reads both lists by the same index.
    ASSERT_EQ(outline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(outline[i], expected[i], 1e-9) << "coordinate " << i;
}

TEST(GdsPath, APathOfOnePointIsASquareOrACircle) {
    // Two equal points count as one. Half the width of 20 on each side of (50, 70) gives x from 40
    // to 60 and y from 60 to 80, and path type 2 gives the same square.
    const std::vector<double> square = pathOutline(path({{50, 70}, {50, 70}}, 20), 20);
    EXPECT_EQ(square, (std::vector<double>{40, 60, 60, 60, 60, 80, 40, 80}));
    EXPECT_EQ(pathOutline(path({{50, 70}}, 20, 2), 20), square);

    const std::vector<double> circle = pathOutline(path({{50, 70}}, 20, 1), 20);
    // The circle is a polygon of 32 corners with two numbers each, and every corner lies on the
    // radius of 10.
    ASSERT_EQ(circle.size(), 2u * 32);
    for (std::size_t i = 0; i < circle.size(); i += 2)
        EXPECT_NEAR(std::hypot(circle[i] - 50, circle[i + 1] - 70), 10.0, 1e-9);
    // A path without width covers nothing, so its outline is empty and callers must not read a
    // first point from it.
    EXPECT_TRUE(pathOutline(path({{50, 70}}, 0), 0).empty());
}

} // namespace
