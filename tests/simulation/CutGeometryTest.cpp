/*
 * Checks where the outlines of a layout's areas cross a horizontal cut, as one ascending list of x
 * positions per mask. Small drawn layouts pin down the rules for vertices and edges lying on the
 * cut, for equal crossings and for areas without a mask. Random layouts are then compared with a
 * slow reference that applies the rules one edge at a time. The last test finds the areas' reaches
 * once per layout and uses them for many cuts.
 */
#include "simulation/CutGeometry.h"

#include "layout/Geometry.h"
#include "support/LayoutBuilder.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

using namespace crosmel;

namespace {

// The crossings as the rules state them, edge by edge: every edge is rounded and tested
// against the cut, and every crossing is inserted before the first entry that is not smaller.
MaskCrossings crossingsEdgeByEdge(const LayoutModel& layout, float cutY) {
    if (layout.MaskCount <= 0)
        return {};
    // One list more than there are masks; the last stays empty, since the index check below lets
    // no area write to it.
    MaskCrossings lists(static_cast<std::size_t>(layout.MaskCount) + 1);
    const std::int32_t roundedCut = roundToInt32(cutY);
    for (int a = 0; a < layout.AreaCount; ++a) {
        const AreaRecord& area = layout.Areas[static_cast<std::size_t>(a)];
        if (area.MaskIndex < 0 || area.MaskIndex >= layout.MaskCount)
            continue;
        std::vector<float>& list = lists[static_cast<std::size_t>(area.MaskIndex)];
        const auto insert = [&list](float x) {
            auto at = list.begin();
            while (at != list.end() && *at < x)
                ++at;
            list.insert(at, x);
        };
        const std::vector<float>& p = area.Points;
        const std::size_t n = p.size() / 2;
        // Points holds x, y pairs and repeats the first vertex at the end. The last two y values
        // therefore give the direction of the closing edge, which is how the outline arrives at
        // vertex 0. "Up" means growing y. At least two vertices are needed, or the index runs
        // below zero.
        bool lastUp = p[2 * n - 1] > p[2 * n - 3];
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const float x1 = p[2 * k], y1 = p[2 * k + 1], x2 = p[2 * k + 2], y2 = p[2 * k + 3];
            // A coarse test on whole units. An edge that passes through rounding alone, without
            // meeting the exact cut, matches none of the comparisons further down.
            if (!SegmentsTouch(roundToInt32(x1), roundToInt32(y1), roundToInt32(x2),
                               roundToInt32(y2), roundToInt32(x1), roundedCut, roundToInt32(x2),
                               roundedCut))
                continue;
            // A horizontal edge leaves lastUp alone, so a run along the cut remembers the
            // direction in which the outline came onto it.
            if (y1 == y2)
                continue;
            if (cutY == y1) {
                // A vertex on the cut counts if the outline goes on in the direction it came. The
                // diamond reaches (250, 150) upwards and leaves upwards, which gives 250; the V
                // reaches (200, 150) upwards and turns back, which gives nothing. After a
                // horizontal run x1 is the run's end: 300, not 200, in the case below.
                if ((y2 > y1 && lastUp) || (y2 < y1 && !lastUp))
                    insert(x1);
            } else if (cutY == y2) {
                // Arriving on the cut is just noted. The edge that leaves it decides, so one
                // vertex is not counted twice.
                lastUp = y2 > y1;
            } else if ((y1 < cutY && cutY < y2) || (y2 < cutY && cutY < y1)) {
                // Computed in long double and rounded to float once at the end, as the lists are
                // compared exactly. From (0, 0) to (10, 3) with the cut at 1 this is 0 + 1 * 10 /
                // 3.
                insert(static_cast<float>(static_cast<long double>(x1) +
                                          (static_cast<long double>(cutY) - y1) *
                                              (static_cast<long double>(x2) - x1) /
                                              (static_cast<long double>(y2) - y1)));
            }
        }
    }
    for (std::vector<float>& list : lists) {
        std::vector<float> kept;
        for (std::size_t start = 0; start < list.size();) {
            std::size_t end = start + 1;
            while (end < list.size() && list[end] == list[start])
                ++end;
            // Equal crossings cancel in pairs: 100, 200, 200, 300 becomes 100, 300, which joins
            // two areas that share an edge, while three times 200 leaves one.
            if ((end - start) % 2 == 1)
                kept.push_back(list[start]);
            start = end;
        }
        list = kept;
    }
    return lists;
}

} // namespace

TEST(CutGeometry, CrossingsOfOneMask) {
    struct Case {
        const char* name;
        LayoutBuilder layout;
        float cutY;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"rectangle crossed", LayoutBuilder().mask("m").rectangle(0, 100, 300), 150, {100, 300}},
        {"top edge on the cut", LayoutBuilder().mask("m").rectangle(0, 100, 300), 100, {}},
        {"bottom edge on the cut", LayoutBuilder().mask("m").rectangle(0, 100, 300), 200, {}},
        {"outline passing through a vertex",
         LayoutBuilder().mask("m").polygon(0, {{100, 100}, {200, 150}, {100, 200}}),
         150,
         {100, 200}},
        {"V touching the cut",
         LayoutBuilder().mask("m").polygon(0, {{100, 100}, {200, 150}, {300, 100}}),
         150,
         {}},
        {"diamond, both side vertices on the cut",
         LayoutBuilder().mask("m").polygon(0, {{200, 100}, {250, 150}, {200, 200}, {150, 150}}),
         150,
         {150, 250}},
        {"horizontal run along the cut, outline going on downwards",
         LayoutBuilder().mask("m").polygon(
             0, {{100, 100}, {200, 100}, {200, 150}, {300, 150}, {300, 200}, {100, 200}}),
         150,
         {100, 300}},
        {"slanted edge, crossing between whole units",
         LayoutBuilder().mask("m").polygon(0, {{0, 0}, {10, 3}, {0, 3}}),
         1,
         {0, static_cast<float>(10.0L / 3.0L)}},
        {"two rectangles side by side",
         LayoutBuilder().mask("m").rectangle(0, 100, 200).rectangle(0, 200, 300),
         150,
         {100, 300}},
        {"three equal crossings leave one",
         LayoutBuilder()
             .mask("m")
             .rectangle(0, 100, 200)
             .rectangle(0, 200, 300)
             .rectangle(0, 200, 250),
         150,
         {100, 200, 250, 300}},
        {"overlapping areas count as outside where they overlap",
         LayoutBuilder().mask("m").rectangle(0, 100, 300).rectangle(0, 200, 400),
         150,
         {100, 200, 300, 400}},
        {"area not reaching the cut", LayoutBuilder().mask("m").rectangle(0, 100, 300), 250, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MaskCrossings crossings = BuildMaskCrossings(c.layout.layout(), c.cutY);
        // The list of the one mask and the empty one after it.
        ASSERT_EQ(crossings.size(), 2u);
        EXPECT_EQ(crossings[0], c.expected);
        EXPECT_TRUE(crossings[1].empty());
    }
}

TEST(CutGeometry, MasksAreIndependent) {
    LayoutBuilder l;
    l.mask("a")
        .mask("b")
        .mask("empty")
        .rectangle(0, 100, 300)
        .rectangle(1, 200, 400)
        .rectangle(1, 400, 500);
    const MaskCrossings crossings = BuildMaskCrossings(l.layout(), 150);
    // The two crossings at 400 cancel within mask b, while the crossings of a at 100 and 300 do
    // not touch that list.
    EXPECT_EQ(crossings, (MaskCrossings{{100, 300}, {200, 500}, {}, {}}));
}

TEST(CutGeometry, AreasWithoutAMaskTakePartInNoList) {
    LayoutBuilder l;
    // Index 1 is one past the only mask and would land in the extra last list, which has to stay
    // empty.
    l.mask("a").rectangle(0, 100, 300).rectangle(-1, 150, 250).rectangle(1, 120, 130);
    EXPECT_EQ(BuildMaskCrossings(l.layout(), 150), (MaskCrossings{{100, 300}, {}}));
}

TEST(CutGeometry, NoListsWithoutMasks) {
    LayoutBuilder l;
    l.rectangle(0, 100, 300);
    // Without masks even the extra empty list is left out, although the layout has an area.
    EXPECT_TRUE(BuildMaskCrossings(l.layout(), 150).empty());
}

// Random outlines on a grid of half units, so that vertices and horizontal runs often lie on
// the cut, at whole and half-unit heights.
TEST(CutGeometry, RandomLayoutsGiveTheCrossingsOfTheEdgeByEdgeRules) {
    std::mt19937 random(20261220);
    // One of 41 values from 0 to 20 in steps of a half. Halves are exact in a float, so a vertex
    // can equal the cut exactly.
    const auto coordinate = [&random] { return static_cast<float>(random() % 41) / 2.0f; };
    for (int k = 0; k < 300; ++k) {
        SCOPED_TRACE("random layout " + std::to_string(k));
        LayoutBuilder l;
        l.mask("a").mask("b");
        const int areas = 1 + static_cast<int>(random() % 6);
        for (int a = 0; a < areas; ++a) {
            AreaRecord& area = l.layout().Areas[static_cast<std::size_t>(l.layout().AreaCount++)];
            // -1, 0 or 1, so about a third of the areas belong to no mask.
            area.MaskIndex = static_cast<std::int16_t>(random() % 3) - 1;
            area.Points.clear();
            const int vertices = 2 + static_cast<int>(random() % 7);
            for (int v = 0; v < vertices; ++v) {
                const float x = coordinate();
                // Often the height of the vertex before, which gives horizontal edges.
                const float y = v > 0 && random() % 3 == 0 ? area.Points.back() : coordinate();
                area.Points.insert(area.Points.end(), {x, y});
            }
            // Closes the outline, as the reference takes its first direction from this repeated
            // vertex.
            area.Points.insert(area.Points.end(), {area.Points[0], area.Points[1]});
        }
        const float cutY = coordinate();
        EXPECT_EQ(BuildMaskCrossings(l.layout(), cutY), crossingsEdgeByEdge(l.layout(), cutY))
            << "cut at " << cutY;
    }
}

// The areas' reaches are found once for a layout and serve every cut across it: random small
// layouts whose vertices' y is now and then no number (which changes how later vertices on the
// cut count), and a layout of so many areas that those reaching the cut are gone through in
// parts.
TEST(CutGeometry, ReachesFoundOnceServeEveryCut) {
    std::mt19937 random(20261222);
    const auto coordinate = [&random] { return static_cast<float>(random() % 41) / 2.0f; };
    const auto expectEveryCut = [](const LayoutModel& layout, float step, int cuts) {
        const AreaReaches reaches = areaReaches(layout);
        // With a step of 0.5 and 41 cuts this runs from -0.5 to 20.5, one step beyond the vertices
        // on either side.
        for (int k = -1; k <= cuts; ++k) {
            const float cutY = step * static_cast<float>(k);
            ASSERT_EQ(BuildMaskCrossings(layout, reaches, cutY), crossingsEdgeByEdge(layout, cutY))
                << "cut at " << cutY;
        }
    };
    for (int k = 0; k < 100; ++k) {
        SCOPED_TRACE("random layout " + std::to_string(k));
        LayoutBuilder l;
        l.mask("a").mask("b");
        for (int a = 1 + static_cast<int>(random() % 6); a > 0; --a) {
            AreaRecord& area = l.layout().Areas[static_cast<std::size_t>(l.layout().AreaCount++)];
            area.MaskIndex = static_cast<std::int16_t>(random() % 2);
            area.Points.clear();
            for (int v = 2 + static_cast<int>(random() % 7); v > 0; --v) {
                // Comparisons with NaN are false: an edge from such a vertex to one on the cut can
                // set lastUp to false, and an edge from the cut to such a vertex inserts nothing.
                // The x values stay numbers, so the resulting lists can still be compared for
                // equality.
                const float y =
                    random() % 5 == 0 ? std::numeric_limits<float>::quiet_NaN() : coordinate();
                area.Points.insert(area.Points.end(), {coordinate(), y});
            }
            area.Points.insert(area.Points.end(), {area.Points[0], area.Points[1]});
        }
        expectEveryCut(l.layout(), 0.5f, 41);
    }
    LayoutBuilder many;
    many.mask("m0").mask("m1").mask("m2").randomGridAreas(random, 3000, 40);
    expectEveryCut(many.layout(), 10.0f, 80);
}
