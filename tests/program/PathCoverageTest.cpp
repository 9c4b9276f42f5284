// GDSII paths whose pieces overlap each other, imported and cut: the cross-section covers
// exactly what the path covers, though the mask's outlines are counted even against odd.
#include "gds/GdsFile.h"
#include "gds/GdsImport.h"
#include "layout/LayoutModel.h"
#include "simulation/CutGeometry.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace crosmel;

namespace {

struct Point {
    double x, y;
};

GdsShape path(std::vector<GdsPoint> points, std::int32_t width, std::int16_t pathType = 0) {
    GdsShape shape;
    shape.kind = GdsShapeKind::Path;
    shape.layer = 3;
    shape.points.assign(points.begin(), points.end());
    shape.width = width;
    shape.pathType = pathType;
    return shape;
}

// Whether the point lies on the body of a piece of the line: within half the width of it and
// between its ends (the first and last pieces drawn flush with the end points).
bool onBody(const GdsShape& shape, Point p) {
    const double h = shape.width / 2.0;
    for (std::size_t i = 0; i + 1 < shape.points.size(); ++i) {
        const Point a{double(shape.points[i].x), double(shape.points[i].y)};
        const Point b{double(shape.points[i + 1].x), double(shape.points[i + 1].y)};
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double along = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / length;
        const double across = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length;
        if (along >= 0 && along <= length && std::fabs(across) <= h)
            return true;
    }
    return false;
}

// Whether the stretches that the crossings bound, read as pairs, hold x.
bool insideCrossings(const std::vector<float>& crossings, double x) {
    bool inside = false;
    for (const float c : crossings)
        inside = x >= c ? !inside : inside;
    return inside;
}

bool crossesItself(const std::vector<float>& p) {
    const std::size_t n = p.size() / 2 - 1; // the closing copy is not a vertex of its own
    const auto side = [&](std::size_t a, std::size_t b, std::size_t c) {
        return (p[2 * b] - p[2 * a]) * (p[2 * c + 1] - p[2 * a + 1]) -
               (p[2 * b + 1] - p[2 * a + 1]) * (p[2 * c] - p[2 * a]);
    };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            const std::size_t i2 = i + 1, j2 = (j + 1) % n;
            if (side(i, i2, j) * side(i, i2, j2) < 0 && side(j, j2, i) * side(j, j2, i2) < 0)
                return true;
        }
    }
    return false;
}

constexpr Point Nearby[] = {{-0.5, 0}, {0.5, 0}, {0, -0.01}, {0, 0.01}};

TEST(PathCoverage, OverlappingPiecesAreSimpleAreasThatTheCutSeesAsThePath) {
    struct Case {
        const char* name;
        GdsShape shape;
        std::vector<double> cuts;
        std::vector<Point> corners; // where viewers cut off or mitre the corner
    };
    const Case cases[] = {
        {"turning back one unit apart",
         path({{1000, 5000}, {9000, 5000}, {1000, 5001}}, 60),
         {4975, 5000, 5029.5, 5030.5},
         {{9000, 5000}}},
        {"a piece shorter than the width",
         path({{1000, 1000}, {3000, 1000}, {3000, 1010}, {1000, 1010}}, 100),
         {955, 1000, 1005, 1040, 1055},
         {{3000, 1000}, {3000, 1010}}},
        {"turning straight back",
         path({{1000, 2000}, {5000, 2000}, {2000, 2000}}, 100),
         {1960, 2000, 2049},
         {{5000, 2000}}},
        {"crossing itself",
         path({{1000, 1000}, {3000, 3000}, {3000, 1000}, {1000, 3000}}, 100),
         {1500, 2000, 2030, 2500},
         {{3000, 3000}, {3000, 1000}}},
        {"closing on itself around a hole",
         path({{1000, 1000}, {4000, 1000}, {4000, 4000}, {1000, 4000}, {1000, 900}}, 100),
         {960, 1020, 2500, 3990},
         {{4000, 1000}, {4000, 4000}, {1000, 4000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdsLibrary library;
        library.cells.push_back({"TOP", {c.shape}, {}});
        const Result<GdsLayout> imported = importGdsCell(library, 0, QStringLiteral("p.gds"));
        ASSERT_TRUE(std::holds_alternative<GdsLayout>(imported));
        auto layout = std::make_unique<LayoutModel>();
        takeGdsLayout(std::get<GdsLayout>(imported), *layout);
        ASSERT_GE(layout->AreaCount, 1);
        for (int a = 0; a < layout->AreaCount; ++a) {
            SCOPED_TRACE(testing::Message() << "area " << a);
            EXPECT_EQ(layout->Areas[a].MaskIndex, 0);
            EXPECT_FALSE(crossesItself(layout->Areas[a].Points));
        }
        for (const double y : c.cuts) {
            SCOPED_TRACE(testing::Message() << "cut at y = " << y);
            const MaskCrossings crossings = BuildMaskCrossings(*layout, static_cast<float>(y));
            ASSERT_EQ(crossings.size(), 2u);
            for (double x = 500; x <= 9500; x += 0.5) {
                // The corners themselves are the outline tests' to check.
                const bool nearCorner =
                    std::any_of(c.corners.begin(), c.corners.end(), [&](const Point& corner) {
                        return std::fabs(x - corner.x) <= c.shape.width &&
                               std::fabs(y - corner.y) <= c.shape.width;
                    });
                // Half a unit from the path's edges either answer is right, and so it is a
                // hundredth above or below them, which the floats of a layout cannot tell apart
                // along edges as flat as a turn of one unit in 8000.
                const bool here = onBody(c.shape, {x, y});
                const bool onEdge =
                    std::any_of(std::begin(Nearby), std::end(Nearby), [&](const Point& d) {
                        return onBody(c.shape, {x + d.x, y + d.y}) != here;
                    });
                if (nearCorner || onEdge)
                    continue;
                ASSERT_EQ(insideCrossings(crossings[0], x), here) << "x = " << x;
            }
        }
    }
}

} // namespace
