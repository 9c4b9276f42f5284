#include "simulation/CutGeometry.h"

#include "SimulationLayouts.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(CutGeometry, CrossingsOfOneMask) {
    struct Case {
        const char* name;
        SimulationLayout layout;
        float cutY;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"rectangle crossed", SimulationLayout().mask("m").rectangle(0, 100, 300), 150, {100, 300}},
        {"top edge on the cut", SimulationLayout().mask("m").rectangle(0, 100, 300), 100, {}},
        {"bottom edge on the cut", SimulationLayout().mask("m").rectangle(0, 100, 300), 200, {}},
        {"outline passing through a vertex",
         SimulationLayout().mask("m").area(0, {{100, 100}, {200, 150}, {100, 200}}),
         150,
         {100, 200}},
        {"V touching the cut",
         SimulationLayout().mask("m").area(0, {{100, 100}, {200, 150}, {300, 100}}),
         150,
         {}},
        {"diamond, both side vertices on the cut",
         SimulationLayout().mask("m").area(0, {{200, 100}, {250, 150}, {200, 200}, {150, 150}}),
         150,
         {150, 250}},
        {"horizontal run along the cut, outline going on downwards",
         SimulationLayout().mask("m").area(
             0, {{100, 100}, {200, 100}, {200, 150}, {300, 150}, {300, 200}, {100, 200}}),
         150,
         {100, 300}},
        {"slanted edge, crossing between whole units",
         SimulationLayout().mask("m").area(0, {{0, 0}, {10, 3}, {0, 3}}),
         1,
         {0, static_cast<float>(10.0L / 3.0L)}},
        {"two rectangles side by side",
         SimulationLayout().mask("m").rectangle(0, 100, 200).rectangle(0, 200, 300),
         150,
         {100, 300}},
        {"three equal crossings leave one",
         SimulationLayout()
             .mask("m")
             .rectangle(0, 100, 200)
             .rectangle(0, 200, 300)
             .rectangle(0, 200, 250),
         150,
         {100, 200, 250, 300}},
        {"overlapping areas count as outside where they overlap",
         SimulationLayout().mask("m").rectangle(0, 100, 300).rectangle(0, 200, 400),
         150,
         {100, 200, 300, 400}},
        {"area not reaching the cut", SimulationLayout().mask("m").rectangle(0, 100, 300), 250, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MaskCrossings crossings = BuildMaskCrossings(c.layout.layout, c.cutY);
        ASSERT_EQ(crossings.size(), 2u);
        EXPECT_EQ(crossings[0], c.expected);
        EXPECT_TRUE(crossings[1].empty());
    }
}

TEST(CutGeometry, MasksAreIndependent) {
    SimulationLayout l;
    l.mask("a")
        .mask("b")
        .mask("empty")
        .rectangle(0, 100, 300)
        .rectangle(1, 200, 400)
        .rectangle(1, 400, 500);
    const MaskCrossings crossings = BuildMaskCrossings(l.layout, 150);
    EXPECT_EQ(crossings, (MaskCrossings{{100, 300}, {200, 500}, {}, {}}));
}

TEST(CutGeometry, AreasWithoutAMaskTakePartInNoList) {
    SimulationLayout l;
    l.mask("a").rectangle(0, 100, 300).rectangle(-1, 150, 250).rectangle(1, 120, 130);
    EXPECT_EQ(BuildMaskCrossings(l.layout, 150), (MaskCrossings{{100, 300}, {}}));
}

TEST(CutGeometry, NoListsWithoutMasks) {
    SimulationLayout l;
    l.rectangle(0, 100, 300);
    EXPECT_TRUE(BuildMaskCrossings(l.layout, 150).empty());
}
