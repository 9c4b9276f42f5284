// The fixtures of tests/data/gds were written by gdspy (see make-fixtures.py there); these
// tests read them as a user's file from another tool would be read.
#include "gds/GdsCellImport.h"
#include "gds/GdsFile.h"
#include "gds/GdsFlatten.h"
#include "gds/GdsImport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// QStringLiteral and the joining of adjacent literals both need CROSMEL_TEST_DATA to be a quoted
// string at compile time; a path found at run time would not build here.
QString fixture(const char* name) {
    return QStringLiteral(CROSMEL_TEST_DATA "/gds/") + QLatin1String(name);
}

// A file that does not read is recorded with ADD_FAILURE, since the fatal ASSERT macros only work
// in functions that return void. The caller then goes on with an empty library, so the fault's
// text stands first in the log, ahead of the failures that follow from it.
GdsLibrary readFixture(const char* name) {
    const Result<GdsLibrary> read = readGdsFile(fixture(name));
    if (const Fault* fault = std::get_if<Fault>(&read)) {
        ADD_FAILURE() << fault->text.toStdString();
        return {};
    }
    return std::get<GdsLibrary>(read);
}

// A refused cell is recorded as a failure and comes back without shapes, so the tests that check
// the number of shapes stop there instead of indexing into nothing.
GdsFlatCell flatten(const GdsLibrary& library, int cell) {
    const auto flat = flattenGdsCell(library, cell, QStringLiteral("fixture"));
    if (const Fault* fault = std::get_if<Fault>(&flat)) {
        ADD_FAILURE() << fault->text.toStdString();
        return {};
    }
    return std::get<GdsFlatCell>(flat);
}

// Copied out of the span into a vector, because std::span has no == and EXPECT_EQ could not
// compare it with the expected list.
std::vector<double> pointsOf(const GdsFlatCell& flat, std::size_t shape) {
    const std::span<const double> points = flat.pointsOf(flat.shapes[shape]);
    return {points.begin(), points.end()};
}

std::vector<double> pointsOf(const GdsLayout& layout, std::size_t area) {
    const std::span<const double> points = layout.pointsOf(layout.areas[area]);
    return {points.begin(), points.end()};
}

// Works the bounds out again from the points alone, without looking at layout.bounds, so that the
// two can be held against each other. A layout without areas gives the bounds as they are first
// constructed.
GdsBounds boundsOfPoints(const GdsLayout& layout) {
    GdsBounds bounds;
    for (const GdsLayout::Area& area : layout.areas)
        extendBounds(bounds, layout.pointsOf(area));
    return bounds;
}

// The comparison is exact, without a tolerance: the kept bounds must go through the same
// arithmetic as the points, or the last bit may differ. EXPECT rather than ASSERT lets one run
// show each side that is off.
void expectBoundsOfPoints(const GdsLayout& layout) {
    const GdsBounds expected = boundsOfPoints(layout);
    EXPECT_EQ(layout.bounds.empty, expected.empty);
    EXPECT_EQ(layout.bounds.left, expected.left);
    EXPECT_EQ(layout.bounds.top, expected.top);
    EXPECT_EQ(layout.bounds.right, expected.right);
    EXPECT_EQ(layout.bounds.bottom, expected.bottom);
}

struct ExpectedShape {
    int layer;
    int datatype;
    // x and y alternate and the first vertex is repeated at the end, so a triangle takes 8 numbers
    // and a rectangle 10.
    std::vector<double> points; // closed
};

// The shapes of the flattened cell are the expected ones; with positions, those shapes are.
void expectShapes(const GdsFlatCell& flat, const std::vector<ExpectedShape>& expected,
                  std::vector<std::size_t> positions = {}) {
    // Without positions the whole cell is compared, in order, and an extra shape is a failure.
    // With positions the size of the cell is not looked at, so the caller must first assert that
    // it holds each position named. A failed ASSERT leaves this helper only; the test calling it
    // goes on.
    if (positions.empty()) {
        ASSERT_EQ(flat.shapes.size(), expected.size());
        for (std::size_t i = 0; i < flat.shapes.size(); ++i)
            positions.push_back(i);
    }
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "shape " << positions[i]);
        const GdsFlatShape& shape = flat.shapes[positions[i]];
        EXPECT_FALSE(shape.text);
        EXPECT_EQ(shape.layer, expected[i].layer);
        EXPECT_EQ(shape.datatype, expected[i].datatype);
        // Exact equality also fixes the starting vertex and the direction of the outline, so a
        // change in flattening that draws the same figure from another corner fails here.
        EXPECT_EQ(pointsOf(flat, positions[i]), expected[i].points);
    }
}

int cellNamed(const GdsLibrary& library, const char* name) {
    for (std::size_t i = 0; i < library.cells.size(); ++i) {
        if (library.cells[i].name == name)
            return static_cast<int>(i);
    }
    ADD_FAILURE() << "no cell " << name;
    return 0;
}

// The expected triangles can be worked out from LEAF as (0, 0), (400, 0), (0, 200). For the last
// one, 1.5 times gives (600, 0) and (0, 300), mirroring turns the second into (0, -300), and the
// turn by 270 degrees takes (x, y) to (y, -x), giving (0, -600) and (-300, 0). Placed at (500,
// 500) these are (500, -100) and (200, 500).
TEST(GdsFixtures, HierarchyFlattensRotatedMirroredAndMagnifiedReferences) {
    const GdsLibrary library = readFixture("hierarchy.gds");
    const auto tops = gdsTopCells(library, QStringLiteral("fixture"));
    ASSERT_TRUE(std::holds_alternative<std::vector<GdsTopCell>>(tops));
    const auto& found = std::get<std::vector<GdsTopCell>>(tops);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(library.cells[found[0].cell].name, "TOP");
    // The four areas are the rectangle of MIDDLE, the two LEAF triangles inside it and the LEAF
    // placed directly: shapes are counted through the references, not just those drawn in the cell
    // itself.
    EXPECT_EQ(found[0].areaCount, 4);
    EXPECT_EQ(library.cells[found[1].cell].name, "SPARE");
    EXPECT_EQ(found[1].areaCount, 1);

    // MIDDLE turned by 180 degrees about (3000, 3000): its own rectangle, then LEAF turned by
    // 90 degrees and LEAF mirrored; then LEAF mirrored, turned by 270 degrees, 1.5 times.
    expectShapes(flatten(library, found[0].cell),
                 {{2, 3, {3000, 3000, 3000, 2950, 2900, 2950, 2900, 3000, 3000, 3000}},
                  {1, 0, {2000, 2000, 2000, 1600, 2200, 2000, 2000, 2000}},
                  {1, 0, {1000, 2000, 600, 2000, 1000, 2200, 1000, 2000}},
                  {1, 0, {500, 500, 500, -100, 200, 500, 500, 500}}});
}

TEST(GdsFixtures, ArrayPlacesEveryColumnAndRowInTenNanometreUnits) {
    const GdsLibrary library = readFixture("array.gds");
    EXPECT_DOUBLE_EQ(library.nanometresPerUnit, 10.0);
    std::vector<ExpectedShape> expected;
    for (int column = 0; column < 3; ++column) {
        // Rows run fastest, which is the order the flattened shapes must have. A quarter turn
        // sends the column step along +y and the row step along -x: column 2, row 1 starts at x =
        // 1000 - 100 = 900, y = 2000 + 400 = 2400.
        for (int row = 0; row < 2; ++row) {
            // The 100 by 50 rectangle turned by 90 degrees; the array's steps turn with it.
            const double x = 1000 - 100 * row;
            const double y = 2000 + 200 * column;
            expected.push_back({3, 0, {x, y, x - 50, y, x - 50, y + 100, x, y + 100, x, y}});
        }
    }
    expectShapes(flatten(library, cellNamed(library, "GRID")), expected);
}

TEST(GdsFixtures, PathsBecomeOutlinesWithTheirWidthAndEnds) {
    const GdsLibrary library = readFixture("path.gds");
    const GdsFlatCell flat = flatten(library, cellNamed(library, "PATHS"));
    const std::vector<GdsFlatShape>& shapes = flat.shapes;
    // Needed before the comparison below, which picks shapes 0, 2 and 3 by position and leaves the
    // round-ended shape 1 to the checks after it.
    ASSERT_EQ(shapes.size(), 4u);
    // Flush ends, ends extended by half the width, and ends extended by 50 and 100.
    expectShapes(
        flat,
        {{1, 0, {0, 100, 900, 100, 900, 1000, 1100, 1000, 1100, -100, 0, -100, 0, 100}},
         {3, 0, {3900, 100, 4900, 100, 4900, 1100, 5100, 1100, 5100, -100, 3900, -100, 3900, 100}},
         {4, 0, {5950, 100, 6900, 100, 6900, 1100, 7100, 1100, 7100, -100, 5950, -100, 5950, 100}}},
        {0, 2, 3});

    // Round ends: half circles of radius 100 about both end points.
    const std::vector<double> round = pointsOf(flat, 1);
    EXPECT_EQ(shapes[1].layer, 2);
    // Six corners, 15 arc points for each of the two ends and the closing vertex make 37 vertices,
    // or 74 numbers. Vertices 0 to 2 run along one side, 3 to 17 round the far end, 18 to 20 come
    // back and 21 to 35 round the start. The fixed indices below rest on this count.
    ASSERT_EQ(round.size(), 2u * (6 + 2 * 15 + 1));
    // The distance alone would also accept points on the wrong half of the circle; the middle
    // point of each arc, 3 + 7 = 10 and 21 + 7 = 28, is therefore checked by its coordinates as
    // well. The small tolerance takes up the rounding of sines and cosines.
    const auto onCircle = [&](std::size_t first, double cx, double cy) {
        for (std::size_t k = 0; k < 15; ++k) {
            const double x = round[2 * (first + k)] - cx;
            const double y = round[2 * (first + k) + 1] - cy;
            EXPECT_NEAR(std::hypot(x, y), 100.0, 1e-9) << "vertex " << first + k;
        }
    };
    onCircle(3, 3000, 1000);
    onCircle(21, 2000, 0);
    EXPECT_NEAR(round[2 * 10], 3000, 1e-9); // the far end of the path at (3000, 1100)
    EXPECT_NEAR(round[2 * 10 + 1], 1100, 1e-9);
    EXPECT_NEAR(round[2 * 28], 1900, 1e-9); // the far end of the start at (1900, 0)
    EXPECT_NEAR(round[2 * 28 + 1], 0, 1e-9);
}

TEST(GdsFixtures, ASharpTurnIsCutOffAsGdspyDrawsIt) {
    const GdsLibrary library = readFixture("sharp.gds");
    const GdsFlatCell flat = flatten(library, cellNamed(library, "SHARP"));
    const std::vector<GdsFlatShape>& shapes = flat.shapes;
    ASSERT_EQ(shapes.size(), 2u);
    // gdspy's polygon has the same corners, rounded to whole nanometres, from another start.
    const std::vector<double> ours = pointsOf(flat, 0);
    const std::vector<double> theirs = pointsOf(flat, 1);
    ASSERT_EQ(ours.size(), theirs.size());
    // Both loops stop before the closing vertex, which only repeats the first.
    for (std::size_t i = 0; i + 2 < ours.size(); i += 2) {
        SCOPED_TRACE(testing::Message() << "vertex " << i / 2);
        bool found = false;
        // Rounding both coordinates to whole numbers moves a corner by at most about 0.71, so a
        // distance of 1 accepts the rounded corner. Looking through all of them makes the
        // different starting vertex harmless.
        for (std::size_t j = 0; j + 2 < theirs.size(); j += 2)
            found |= std::hypot(ours[i] - theirs[j], ours[i + 1] - theirs[j + 1]) <= 1.0;
        EXPECT_TRUE(found) << ours[i] << ", " << ours[i + 1];
    }
}

TEST(GdsFixtures, BoxAndPropertiesBecomeNamedMasksAndAreas) {
    const GdsLibrary library = readFixture("box.gds");
    const auto layout =
        gdsLayoutOf(flatten(library, cellNamed(library, "BOXES")), QStringLiteral("fixture"));
    ASSERT_TRUE(std::holds_alternative<GdsLayout>(layout));
    const GdsLayout& imported = std::get<GdsLayout>(layout);
    // The text on layer 6/0 holds no shape and names no mask, so it makes none.
    ASSERT_EQ(imported.masks.size(), 2u);
    EXPECT_EQ(imported.masks[0].Name, "L5/2");
    EXPECT_EQ(imported.masks[1].Name, "Poly");
    EXPECT_EQ(imported.masks[1].Color, 0x0080FF);
    // The file sets no expectation for the colour of the first mask beyond its being different
    // from that of Poly, so the palette may change without breaking this test.
    EXPECT_NE(imported.masks[0].Color, imported.masks[1].Color);
    ASSERT_EQ(imported.areas.size(), 2u);
    EXPECT_EQ(areaNameOf(imported, imported.areas[0]), "1");
    EXPECT_EQ(imported.areas[0].maskIndex, 0);
    EXPECT_EQ(pointsOf(imported, 0), (std::vector<double>{0, 0, 300, 0, 300, 200, 0, 200, 0, 0}));
    EXPECT_EQ(areaNameOf(imported, imported.areas[1]), "gate");
    EXPECT_EQ(imported.areas[1].maskIndex, 1);
    EXPECT_EQ(pointsOf(imported, 1), (std::vector<double>{100, 100, 200, 100, 200, 300, 100, 100}));
    EXPECT_TRUE(insidePlane(imported.bounds));
}

TEST(GdsFixtures, HierarchyBelowTheAxisMovesIntoThePlane) {
    const GdsLibrary library = readFixture("hierarchy.gds");
    auto layout = importGdsCell(library, cellNamed(library, "TOP"), QStringLiteral("fixture"));
    ASSERT_TRUE(std::holds_alternative<GdsLayout>(layout));
    GdsLayout& imported = std::get<GdsLayout>(layout);
    const GdsBounds bounds = imported.bounds;
    EXPECT_FALSE(insidePlane(bounds));
    const Result<GdsPlaneFit> fit = gdsPlaneFit(bounds, true, 1, QStringLiteral("fixture"));
    ASSERT_TRUE(std::holds_alternative<GdsPlaneFit>(fit));
    EXPECT_EQ(std::get<GdsPlaneFit>(fit).unit, 1);
    EXPECT_EQ(outsidePlaneText(QStringLiteral("/x/cell.gds"), bounds),
              "/x/cell.gds reaches outside the layout plane: its shapes lie from 200 to 3000 in "
              "x and from -100 to 3000 in y (in nanometres), and the plane spans 0 to 10000 on "
              "both axes.");
    placeGdsLayout(imported, std::get<GdsPlaneFit>(fit));
    const GdsBounds moved = imported.bounds;
    EXPECT_TRUE(insidePlane(moved));
    EXPECT_EQ(moved.left, 0);
    EXPECT_EQ(moved.top, 0);
    // The placement subtracts the left and top bounds, 200 and -100: (500, 500) becomes (300,
    // 600), (500, -100) becomes (300, 0) and (200, 500) becomes (0, 600).
    EXPECT_EQ(pointsOf(imported, 3), (std::vector<double>{300, 600, 300, 0, 0, 600, 300, 600}));
    // Masks in the order of layer and data type.
    ASSERT_EQ(imported.masks.size(), 2u);
    EXPECT_EQ(imported.masks[0].Name, "L1/0");
    EXPECT_EQ(imported.masks[1].Name, "L2/3");
    // Areas stay in the order of flattening while masks are sorted, so the first area, the
    // rectangle on 2/3, points to the second mask.
    EXPECT_EQ(imported.areas[0].maskIndex, 1);
    EXPECT_EQ(imported.areas[1].maskIndex, 0);
}

// The bounds an import keeps (found while flattening, moved with the placement) are those of
// its points, at every unit and with texts, paths, arrays and turned references.
TEST(GdsFixtures, AnImportKeepsTheBoundsOfItsPoints) {
    for (const char* name : {"hierarchy.gds", "array.gds", "path.gds", "sharp.gds", "offset.gds",
                             "box.gds", "wide.gds"}) {
        const GdsLibrary library = readFixture(name);
        const Result<std::vector<GdsTopCell>> tops = gdsTopCells(library, fixture(name));
        ASSERT_TRUE(std::holds_alternative<std::vector<GdsTopCell>>(tops)) << name;
        for (const GdsTopCell& top : std::get<std::vector<GdsTopCell>>(tops)) {
            for (const int unit : GdsLayoutUnits) {
                SCOPED_TRACE(testing::Message()
                             << name << " cell " << top.cell << " unit " << unit);
                // Imported afresh for each unit, because the placement changes the layout in place
                // and the next unit would otherwise start from points already moved.
                Result<GdsLayout> imported = importGdsCell(library, top.cell, fixture(name));
                ASSERT_TRUE(std::holds_alternative<GdsLayout>(imported));
                GdsLayout& layout = std::get<GdsLayout>(imported);
                expectBoundsOfPoints(layout);
                const Result<GdsPlaneFit> fit =
                    gdsPlaneFit(layout.bounds, true, unit, fixture(name));
                // A cell that does not fit the plane at this unit is no failure here; its bounds
                // as imported have been checked already, and there is no placement to check.
                if (std::holds_alternative<Fault>(fit))
                    continue;
                placeGdsLayout(layout, std::get<GdsPlaneFit>(fit));
                expectBoundsOfPoints(layout);
            }
        }
    }
}

} // namespace
