/*
 * Exercises deleting, transposing, renaming and resizing areas, each followed by its undo. A
 * command changes the layout through `edit` and puts one event on the undo stack; the matching
 * undo reads the old state from the key on top of that stack. The tests therefore compare the
 * tables, the indicators and the buffer both after the command and after the undo. A refused
 * command must leave the stack at its base event.
 */
#include "layout/AreaCommands.h"

#include "layout/AreaBuffer.h"
#include "layout/LayoutUndo.h"
#include "LayoutFixture.h"

using namespace crosmel;

namespace {

// Has no SetUp: the tests start from an empty layout, because some of them need one area, or none.
class AreaCommands : public LayoutFixture {
protected:
    // Areas a, c and e get mask 0, b and d mask 1, so neighbours differ and a record that moves
    // without its mask index shows up. Their x runs from 0 to 400 in steps of 100.
    void addFive() {
        addMask("m", 255);
        addMask("n", 0);
        const char* names[] = {"a", "b", "c", "d", "e"};
        for (int i = 0; i < 5; ++i)
            addSquare(names[i], static_cast<std::int16_t>(i % 2), 100.0f * i, 50.0f);
    }
};

} // namespace

TEST_F(AreaCommands, DeleteAreaTwoOfFiveAndUndoPutsItBackInPlace) {
    addFive();
    buffer = {4, 2, 0};
    selectArea(2);
    // A copy is needed, since after the deletion record 2 holds "d".
    const AreaRecord deleted = layout.Areas[2];

    ASSERT_TRUE(DeleteArea(edit, false));
    EXPECT_EQ(areaNames(layout), (std::vector<QString>{"a", "b", "d", "e"}));
    // The area before the deleted one becomes current, here 2 - 1 = 1.
    EXPECT_EQ(layout.CurrentArea, 1);
    EXPECT_EQ(indicators.areaText, QStringLiteral("b"));
    EXPECT_EQ(indicators.area.value, 1);
    EXPECT_EQ(indicators.area.maximum, 3);
    EXPECT_EQ(layout.CurrentMask, 0); // the deleted area's mask stays current
    // The buffer forgets the deleted area and follows the areas that moved.
    EXPECT_EQ(buffer, (std::vector<std::int16_t>{3, 0}));
    ASSERT_EQ(topType(), UndoEventType::DeleteArea);
    EXPECT_EQ(topKey<DeleteAreaKey>().points, deleted.Points);

    // The undo runs in two steps: the area in the key becomes current, then its record is put
    // back.
    takeCurrentAreaFromKey(layout, undo.Item()->key);
    const UndoResult result = undoDeleteArea(edit, topKey<DeleteAreaKey>());
    EXPECT_TRUE(result.undone && result.selectArea);
    EXPECT_EQ(areaNames(layout), (std::vector<QString>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(layout.Areas[2].Points, deleted.Points);
    // "c" returns with mask 0 and "d" moves up to record 3 again with its own mask 1.
    EXPECT_EQ(layout.Areas[2].MaskIndex, 0);
    EXPECT_EQ(layout.Areas[3].MaskIndex, 1);
    EXPECT_EQ(indicators.area.value, 2);
    EXPECT_EQ(indicators.area.maximum, 4);
    // The area is back in the buffer where it was.
    EXPECT_EQ(buffer, (std::vector<std::int16_t>{4, 2, 0}));
}

TEST_F(AreaCommands, DeletingTheOnlyAreaEmptiesTheLayoutUntilUndone) {
    addMask("m", 255);
    addSquare("only", 0, 0, 0);
    buffer = {0};
    selectArea(0);
    ASSERT_TRUE(DeleteArea(edit, false));
    EXPECT_EQ(layout.AreaCount, 0);
    EXPECT_FALSE(layout.GraphDataPresent);
    EXPECT_FALSE(indicators.area.enabled);
    // The selector's maximum is the count less one, so an empty layout gives -1.
    EXPECT_EQ(indicators.area.maximum, -1);
    EXPECT_TRUE(indicators.areaText.isEmpty());
    // The freed record goes back to the contents of a fresh one, a single 0.
    EXPECT_EQ(layout.Areas[0].Points, std::vector<float>{0.0f});
    EXPECT_TRUE(isAreaBufferEmpty(buffer));

    ASSERT_TRUE(undoDeleteArea(edit, topKey<DeleteAreaKey>()).undone);
    EXPECT_EQ(layout.AreaCount, 1);
    EXPECT_TRUE(layout.GraphDataPresent); // so that a save writes it
    // Ten values are five x, y pairs: four corners and the first one repeated.
    EXPECT_EQ(layout.Areas[0].Points.size(), 10u);
}

TEST_F(AreaCommands, DeleteAreaIsRefusedWhenThereIsNothingToDelete) {
    struct Case {
        const char* name;
        bool withMask;
        bool withArea;
        bool drawing;
        const char* shown;
    };
    const Case cases[] = {
        {"no area", true, false, false, ""},
        {"no mask", false, true, false, "a"},
        {"while drawing", true, true, true, "a"},
        {"no area of the shown name", true, true, false, "zz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layout is rebuilt for each case while the undo stack is carried over, so an event
        // recorded by one refused deletion would also fail the cases after it.
        layout = LayoutModel();
        if (c.withMask)
            addMask("m", 0);
        if (c.withArea)
            addSquare("a", 0, 0, 0);
        // Adding an area does not set the shown name, and the deletion depends on it: "zz" matches
        // no area and is refused.
        indicators.areaText = QString::fromLatin1(c.shown);
        EXPECT_FALSE(DeleteArea(edit, c.drawing));
        EXPECT_EQ(layout.AreaCount, c.withArea ? 1 : 0);
        EXPECT_TRUE(atBaseEvent(undo));
    }
}

// The shown name "b" fits records 1 and 3, and the current area decides. Deleting record 1 instead
// would leave a, c, b, e.
TEST_F(AreaCommands, DeleteAreaTakesTheShownOneOfTwoWithTheSameName) {
    addFive();
    layout.Areas[3].Name = QStringLiteral("b");
    selectArea(3);
    ASSERT_TRUE(DeleteArea(edit, false));
    EXPECT_EQ(areaNames(layout), (std::vector<QString>{"a", "b", "c", "e"}));
    EXPECT_EQ(layout.Areas[1].Points[0], 100.0f);
}

// Transposing swaps x and y of each vertex, so (5, 7), (9, 1) becomes (7, 5), (1, 9). Doing it
// twice changes nothing, and so the undo needs no stored points: it transposes once more.
TEST_F(AreaCommands, TranspositionTwiceGivesBackTheLayoutAndUndoOnceTransposes) {
    addMask("m", 0);
    addArea("t", 0, {0, 0, 100, 0, 0, 100, 0, 0});
    addArea("u", 0, {5, 7, 9, 1, 3, 3, 5, 7});
    // Had the refused call swapped anything, the accepted one after it would swap it back and the
    // comparison would fail.
    EXPECT_FALSE(transposition(edit, true));
    ASSERT_TRUE(transposition(edit, false));
    EXPECT_EQ(layout.Areas[0].Points, (std::vector<float>{0, 0, 0, 100, 100, 0, 0, 0}));
    EXPECT_EQ(layout.Areas[1].Points, (std::vector<float>{7, 5, 1, 9, 3, 3, 7, 5}));
    ASSERT_TRUE(transposition(edit, false));
    EXPECT_EQ(layout.Areas[0].Points, (std::vector<float>{0, 0, 100, 0, 0, 100, 0, 0}));

    EXPECT_FALSE(undoTransposition(edit, {.drawingPolygon = true}).undone);
    // Two transpositions were recorded. The undo takes off the second, which leaves the layout as
    // after the first and that event on top.
    const UndoResult result = undoTransposition(edit, {});
    EXPECT_TRUE(result.undone && result.repaint);
    EXPECT_EQ(layout.Areas[0].Points, (std::vector<float>{0, 0, 0, 100, 100, 0, 0, 0}));
    EXPECT_EQ(topType(), UndoEventType::Transposition);
}

TEST_F(AreaCommands, RenameAreaActsOnlyOnAreasInUseAndUndoGivesTheOldName) {
    addFive();
    // With five areas the last index is 4, so 5 is the first one refused.
    EXPECT_FALSE(renameArea(edit, 5, QStringLiteral("x")));
    selectArea(1);
    // Its own name is no change: nothing to record, nothing to save.
    EXPECT_FALSE(renameArea(edit, 1, QStringLiteral("b")));
    EXPECT_TRUE(atBaseEvent(undo));
    EXPECT_TRUE(undo.atSavedState());
    ASSERT_TRUE(renameArea(edit, 1, QStringLiteral("beta")));
    EXPECT_EQ(topKey<RenameAreaKey>().oldName, QStringLiteral("b"));
    ASSERT_TRUE(undoRenameArea(edit, {}, topKey<RenameAreaKey>()).undone);
    EXPECT_EQ(layout.Areas[1].Name, QStringLiteral("b"));
    EXPECT_EQ(indicators.areaText, QStringLiteral("b"));

    // Record 0 still holds its contents, but with a count of 0 it is not in use.
    layout.AreaCount = 0;
    EXPECT_FALSE(renameArea(edit, 0, QStringLiteral("x")));
    EXPECT_TRUE(atBaseEvent(undo));
}

// The event is recorded when resizing begins, with the points as they are then. Later vertex moves
// add no events, so one undo reverts them together.
TEST_F(AreaCommands, UndoOfResizeTakesBackEveryVertexMoveAtOnce) {
    addFive();
    selectArea(3);
    const AreaRecord before = layout.Areas[3];
    ASSERT_TRUE(beginResizeArea(edit));
    // Points are stored flat as x, y pairs: element 2 is the x of vertex 1, element 5 the y of
    // vertex 2.
    layout.Areas[3].Points[2] = 999.0f;
    layout.Areas[3].Points[5] = -4.0f;
    EXPECT_FALSE(undoResizeArea(edit, {.resizingArea = true}, topKey<ResizeAreaKey>()).undone);
    EXPECT_FALSE(undoResizeArea(edit, {.drawingPolygon = true}, topKey<ResizeAreaKey>()).undone);
    ASSERT_TRUE(undoResizeArea(edit, {}, topKey<ResizeAreaKey>()).undone);
    EXPECT_EQ(layout.Areas[3].Points, before.Points);
    // Area 3 uses mask 1, so the undo shows "n".
    EXPECT_EQ(indicators.maskText, QStringLiteral("n"));

    layout.AreaCount = 0;
    EXPECT_FALSE(beginResizeArea(edit));
}
