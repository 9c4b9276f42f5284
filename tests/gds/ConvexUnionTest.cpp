#include "gds/ConvexUnion.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

using namespace crosmel;

namespace {

// Even against odd: whether the point lies inside the polygon.
bool inside(const Outline& polygon, double x, double y) {
    bool in = false;
    const std::size_t n = polygon.size() / 2;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = polygon[2 * i], yi = polygon[2 * i + 1];
        const double xj = polygon[2 * j], yj = polygon[2 * j + 1];
        if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi))
            in = !in;
    }
    return in;
}

double side(const Outline& p, std::size_t a, std::size_t b, std::size_t c) {
    return (p[2 * b] - p[2 * a]) * (p[2 * c + 1] - p[2 * a + 1]) -
           (p[2 * b + 1] - p[2 * a + 1]) * (p[2 * c] - p[2 * a]);
}

// Whether the boxes around edges ab and cd overlap, which edges that cross always do; edges on
// one line far apart along it have orientations that rounding may give either sign.
bool boxesMeet(const Outline& p, std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    for (const std::size_t axis : {0u, 1u}) {
        if (std::max(p[2 * a + axis], p[2 * b + axis]) <
                std::min(p[2 * c + axis], p[2 * d + axis]) ||
            std::max(p[2 * c + axis], p[2 * d + axis]) < std::min(p[2 * a + axis], p[2 * b + axis]))
            return false;
    }
    return true;
}

// Whether two edges that share no vertex cross each other.
bool crossesItself(const Outline& p) {
    const std::size_t n = p.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            const std::size_t i2 = (i + 1) % n, j2 = (j + 1) % n;
            if (boxesMeet(p, i, i2, j, j2) && side(p, i, i2, j) * side(p, i, i2, j2) < 0 &&
                side(p, j, j2, i) * side(p, j, j2, i2) < 0)
                return true;
        }
    }
    return false;
}

// A rectangle turned by a random angle, or a triangle, somewhere in 0..1000; on the grid, the
// vertices are whole numbers, so that heights and edges of different pieces often coincide.
Outline randomConvexPiece(std::mt19937& random, bool onGrid) {
    const auto at = [onGrid](double value) { return onGrid ? std::round(value) : value; };
    std::uniform_real_distribution<double> place(0.0, 1000.0);
    std::uniform_real_distribution<double> size(5.0, 400.0);
    std::uniform_real_distribution<double> turn(0.0, std::numbers::pi);
    if (random() % 2 == 0) {
        const double cx = place(random), cy = place(random);
        const double w = size(random) / 2, h = size(random) / 2, a = turn(random);
        // Every other one square to the axes, as most layout pieces are.
        const double c = random() % 2 ? std::cos(a) : 1.0, s = c == 1.0 ? 0.0 : std::sin(a);
        Outline rectangle;
        const std::pair<double, double> corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        for (const auto& corner : corners) {
            rectangle.push_back(at(cx + c * corner.first - s * corner.second));
            rectangle.push_back(at(cy + s * corner.first + c * corner.second));
        }
        return rectangle;
    }
    Outline triangle;
    for (int k = 0; k < 3; ++k) {
        triangle.push_back(at(place(random)));
        triangle.push_back(at(place(random)));
    }
    return triangle;
}

bool degenerate(const Outline& piece) {
    double area = 0.0;
    const std::size_t n = piece.size() / 2;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        area += piece[2 * j] * piece[2 * i + 1] - piece[2 * i] * piece[2 * j + 1];
    return std::fabs(area) < 1.0;
}

// Overlapping convex pieces of any kind become simple polygons that cover each point the
// pieces cover exactly once, and no other point.
TEST(ConvexUnion, RandomPiecesBecomeSimplePolygonsCoveringTheirUnionOnce) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        std::vector<Outline> pieces;
        for (unsigned k = 0, count = 2 + random() % 7; k < count; ++k) {
            Outline piece = randomConvexPiece(random, seed % 2 == 0);
            if (!degenerate(piece))
                pieces.push_back(std::move(piece));
        }
        const Result<std::vector<Outline>> joined = unionOfConvexPieces(pieces);
        ASSERT_TRUE(std::holds_alternative<std::vector<Outline>>(joined));
        const std::vector<Outline>& polygons = std::get<std::vector<Outline>>(joined);
        for (const Outline& polygon : polygons) {
            ASSERT_GE(polygon.size(), 6u);
            EXPECT_FALSE(crossesItself(polygon));
            EXPECT_TRUE(isSimpleOutline(polygon));
        }
        std::uniform_real_distribution<double> anywhere(-50.0, 1050.0);
        for (int sample = 0; sample < 500; ++sample) {
            const double x = anywhere(random), y = anywhere(random);
            bool covered = false;
            for (const Outline& piece : pieces)
                covered = covered || inside(piece, x, y);
            int times = 0;
            for (const Outline& polygon : polygons)
                times += inside(polygon, x, y) ? 1 : 0;
            ASSERT_EQ(times, covered ? 1 : 0) << "at " << x << ", " << y;
        }
    }
}

TEST(ConvexUnion, OutlinesThatTouchOrFoldBackAreNotSimple) {
    struct Case {
        const char* name;
        Outline outline;
        bool simple;
    };
    const Case cases[] = {
        {"a square", {0, 0, 10, 0, 10, 10, 0, 10}, true},
        {"a bow tie", {0, 0, 10, 10, 10, 0, 0, 10}, false},
        {"a vertex on another edge", {0, 0, 10, 0, 10, 10, 5, 0, 0, 10}, false},
        {"an edge folding back", {0, 0, 10, 0, 5, 0, 5, 10}, false},
        {"a repeated vertex", {0, 0, 10, 0, 10, 0, 10, 10, 0, 10}, true},
        {"two points", {0, 0, 10, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSimpleOutline(c.outline), c.simple);
    }
}

} // namespace
