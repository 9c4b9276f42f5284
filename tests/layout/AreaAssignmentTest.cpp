/*
 * Checks AreaAssignment, which moves areas between masks on a copy of their mask indices and
 * changes the layout only when applied. The fixture gives a small layout and an undo stack; a test
 * makes moves, applies them or not, and compares the mask of each area. Applying also records an
 * undo event, but only for areas that had a mask before and end on a different one. That event is
 * then undone to see the first assignment return.
 */
#include "layout/AreaAssignment.h"

#include "layout/LayoutUndo.h"
#include "LayoutFixture.h"

using namespace crosmel;

namespace {

// Masks 0 and 1; areas 0 and 2 on mask 0, area 1 on mask 1, area 3 without a mask.
class Assign : public LayoutFixture {
protected:
    // Runs before each test, so changes made to the layout in one test do not reach the next.
    void SetUp() override {
        addMask("m", 0);
        addMask("n", 0);
        addSquare("a", 0, 0, 0);
        addSquare("b", 1, 20, 0);
        addSquare("c", 0, 40, 0);
        addSquare("d", -1, 60, 0);
    }
};

} // namespace

TEST_F(Assign, AppliesTheChangesOrLeavesTheLayout) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*moves)(AreaAssignment&);
        bool apply;
        std::vector<std::int16_t> masksAfter;
        // Area and former mask in turn: {2, 0} says that area 2 was on mask 0.
        std::vector<std::int16_t> pairs; // empty: no event
        bool changed;                    // the layout is marked changed
    };
    const Case cases[] = {
        {"away and back",
         [](AreaAssignment& a) {
             // The outcome is compared with the start, not the moves counted, so an area that
             // returns to its mask leaves neither an event nor a change.
             a.takeFromMask(0);
             a.giveMask(0, 0);
         },
         true,
         {0, 1, 0, -1},
         {},
         false},
        {"to another mask",
         [](AreaAssignment& a) {
             a.takeFromMask(2);
             a.giveMask(2, 1);
         },
         true,
         {0, 1, 1, -1},
         {2, 0},
         true},
        {"twice moved",
         [](AreaAssignment& a) {
             // Two rounds of moves still give one pair, holding mask 1, where the area was before
             // the first.
             a.takeFromMask(1);
             a.giveMask(1, 0);
             a.takeFromMask(1);
             a.giveMask(1, 0);
         },
         true,
         {0, 0, 0, -1},
         {1, 1},
         true},
        {"area without a mask placed",
         [](AreaAssignment& a) { a.giveMask(3, 1); },
         true,
         {0, 1, 0, 1},
         {},
         true},
        {"not applied",
         [](AreaAssignment& a) {
             a.takeFromMask(0);
             a.giveMask(0, 1);
             a.giveMask(3, 0);
             a.takeFromMask(1);
         },
         false,
         {0, 1, 0, -1},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores masks 0, 1, 0 and none, since the case before may have applied its moves to the
        // same layout.
        for (std::int16_t i = 0; i < 4; ++i)
            layout.Areas[i].MaskIndex = i == 3 ? -1 : i % 2;
        undo = newUndoStack();
        // Created after the reset, because it copies the mask indices it finds at this point.
        AreaAssignment assignment(layout);
        c.moves(assignment);
        // The moves alone must not touch the layout, whether or not they are applied next.
        EXPECT_EQ(maskIndices(layout), (std::vector<std::int16_t>{0, 1, 0, -1}));
        if (c.apply)
            assignment.apply(layout, undo);
        EXPECT_EQ(maskIndices(layout), c.masksAfter);
        // Kept apart from the check for an event: placing an area that had no mask changes the
        // layout but gives undo nothing to restore.
        EXPECT_EQ(!undo.atSavedState(), c.changed);
        if (c.pairs.empty()) {
            EXPECT_TRUE(atBaseEvent(undo));
        } else {
            ASSERT_EQ(topType(), UndoEventType::AssignAreas);
            EXPECT_EQ(topKey<AssignAreasKey>().pairs, c.pairs);
            // The pairs must be enough by themselves to bring the former masks back.
            ASSERT_TRUE(undoAssignAreas(edit, {}, topKey<AssignAreasKey>()).undone);
            EXPECT_EQ(maskIndices(layout), (std::vector<std::int16_t>{0, 1, 0, -1}));
        }
    }
}

TEST_F(Assign, ListsAreasByMaskFromItsOwnCopy) {
    AreaAssignment assignment(layout);
    EXPECT_EQ(assignment.areasOfMask(0), (std::vector<std::int16_t>{0, 2}));
    EXPECT_EQ(assignment.areasWithoutMask(), (std::vector<std::int16_t>{3}));
    assignment.takeFromMask(0);
    assignment.giveMask(3, 1);
    EXPECT_EQ(assignment.areasOfMask(0), (std::vector<std::int16_t>{2}));
    // Area 3 joins behind area 1, as the list follows the order of the areas.
    EXPECT_EQ(assignment.areasOfMask(1), (std::vector<std::int16_t>{1, 3}));
    EXPECT_EQ(assignment.areasWithoutMask(), (std::vector<std::int16_t>{0}));
    EXPECT_EQ(layout.Areas[0].MaskIndex, 0);
    // Areas and masks that do not exist are ignored.
    assignment.giveMask(7, 0);
    // Mask 5 does not exist, so area 2 has to keep mask 0 rather than lose it.
    assignment.giveMask(2, 5);
    assignment.takeFromMask(-1);
    assignment.apply(layout, undo);
    // Area 0 was taken from its mask and given no other, so it ends without one; area 3 ends on
    // mask 1.
    EXPECT_EQ(maskIndices(layout), (std::vector<std::int16_t>{-1, 1, 0, 1}));
    EXPECT_EQ(undo.TopNumber(), 2);
}

TEST_F(Assign, AreasWhoseMaskIndexNamesNoMaskAreWithout) {
    // Only masks 0 and 1 exist. The index 7 must count as no mask, or the area would appear in
    // none of the lists.
    layout.Areas[1].MaskIndex = 7; // as a layout file may give it
    AreaAssignment assignment(layout);
    EXPECT_EQ(assignment.areasWithoutMask(), (std::vector<std::int16_t>{1, 3}));
    EXPECT_EQ(assignment.areasOfMask(1), std::vector<std::int16_t>{});
    // Placed and kept, such an area has no mask to get back by undo.
    assignment.giveMask(1, 0);
    assignment.apply(layout, undo);
    EXPECT_EQ(layout.Areas[1].MaskIndex, 0);
    // The former index 7 is not recorded, since undoing to it would bring back a mask that does
    // not exist.
    EXPECT_TRUE(atBaseEvent(undo));
}
