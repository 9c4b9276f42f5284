/*
 * Tests deleting, renaming and recolouring masks together with their undos. Areas refer to masks
 * by index, so deleting a mask has to renumber the areas of the masks above it and mark its own
 * areas with -1. The key of the event keeps the list of those orphans, which the undo needs to
 * hand them back. Commands that are refused or change nothing must leave the undo stack at its
 * base and the saved state intact.
 */
#include "layout/MaskCommands.h"

#include "layout/LayoutUndo.h"
#include "LayoutFixture.h"

#include <functional>

using namespace crosmel;

namespace {

// Three masks with their own colours; areas 1 and 4 belong to mask "b".
class MaskCommands : public LayoutFixture {
protected:
    void SetUp() override {
        addMask("a", 0x0000ff);
        addMask("b", 0x00ff00);
        addMask("c", 0xff0000);
        // Mask "a" owns areas 0 and 3, "b" 1 and 4, "c" only 2; these are the orphan lists
        // expected when the mask is deleted.
        const std::int16_t masks[] = {0, 1, 2, 0, 1};
        const char* names[] = {"p", "q", "r", "s", "t"};
        for (int i = 0; i < 5; ++i)
            addSquare(names[i], masks[i], 100.0f * i, 0.0f);
    }
};

} // namespace

TEST_F(MaskCommands, DeleteMaskShiftsMasksOrphansItsAreasAndUndoRestoresAll) {
    struct Case {
        const char* name;
        int mask;
        std::vector<QString> masksAfter;
        std::vector<std::int32_t> colorsAfter;
        std::vector<std::int16_t> areaMasksAfter;
        std::vector<std::int16_t> orphans;
        int currentMaskAfter;
    };
    // Deleting mask 1 turns the area indices {0, 1, 2, 0, 1} into {0, -1, 1, 0, -1}: its own areas
    // lose their mask and index 2 drops to 1. The mask before the deleted one becomes current, or
    // mask 0 if the first was deleted.
    const Case cases[] = {
        {"first", 0, {"b", "c"}, {0x00ff00, 0xff0000}, {-1, 0, 1, -1, 0}, {0, 3}, 0},
        {"middle", 1, {"a", "c"}, {0x0000ff, 0xff0000}, {0, -1, 1, 0, -1}, {1, 4}, 0},
        {"last", 2, {"a", "b"}, {0x0000ff, 0x00ff00}, {0, 1, -1, 0, 1}, {2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the mask is selected, since the selection itself changes the layout and the
        // indicators.
        LayoutModel before = layout;
        const Indicators shownBefore = indicators;
        selectMask(c.mask);

        ASSERT_TRUE(deleteMask(edit));
        EXPECT_EQ(maskNames(layout), c.masksAfter);
        EXPECT_EQ(maskColors(layout), c.colorsAfter);
        EXPECT_EQ(maskIndices(layout), c.areaMasksAfter);
        EXPECT_EQ(layout.CurrentMask, c.currentMaskAfter);
        EXPECT_EQ(indicators.maskText, layout.Masks[c.currentMaskAfter].Name);
        EXPECT_EQ(indicators.mask.maximum, 1);
        EXPECT_FALSE(undo.atSavedState());
        ASSERT_EQ(topType(), UndoEventType::DeleteMask);
        EXPECT_EQ(topKey<DeleteMaskKey>().mask, c.mask);
        EXPECT_EQ(topKey<DeleteMaskKey>().areas, c.orphans);

        takeCurrentAreaFromKey(layout, undo.Item()->key);
        const UndoResult result = undoDeleteMask(edit, {}, topKey<DeleteMaskKey>());
        EXPECT_TRUE(result.undone && result.selectMask);
        EXPECT_EQ(maskNames(layout), (std::vector<QString>{"a", "b", "c"}));
        EXPECT_EQ(maskColors(layout), (std::vector<std::int32_t>{0x0000ff, 0x00ff00, 0xff0000}));
        // The undo runs the renumbering backwards: indices from the restored mask upwards rise by
        // one, and the orphans get that mask again.
        EXPECT_EQ(maskIndices(layout), (std::vector<std::int16_t>{0, 1, 2, 0, 1}));
        EXPECT_EQ(indicators.mask.value, c.mask);
        EXPECT_EQ(indicators.mask.maximum, 2);
        EXPECT_TRUE(atBaseEvent(undo));
        // The undo restores the tables but leaves a different selection, so the next case gets the
        // starting state back. The undo stack is already at its base event.
        layout = before;
        indicators = shownBefore;
    }
}

// The shown name "b" fits masks 1 and 2; the selected index decides which of them goes.
TEST_F(MaskCommands, DeleteMaskRemovesTheShownMaskOfTwoWithTheSameName) {
    layout.Masks[2].Name = QStringLiteral("b");
    selectMask(2);
    ASSERT_TRUE(deleteMask(edit));
    // Mask 1 keeps its areas and its colour; only mask 2's area is left without a mask.
    EXPECT_EQ(maskColors(layout), (std::vector<std::int32_t>{0x0000ff, 0x00ff00}));
    EXPECT_EQ(maskIndices(layout), (std::vector<std::int16_t>{0, 1, -1, 0, 1}));
}

TEST_F(MaskCommands, DeleteMaskIsRefusedWithoutASecondMaskOrAShownMask) {
    // No mask has this name, so there is nothing to delete even though a valid mask is current.
    indicators.maskText = QStringLiteral("gone");
    EXPECT_FALSE(deleteMask(edit));
    // The last remaining mask cannot be deleted.
    layout.MaskCount = 1;
    selectMask(0);
    EXPECT_FALSE(deleteMask(edit));
    EXPECT_EQ(layout.MaskCount, 1);
    EXPECT_TRUE(atBaseEvent(undo));
    EXPECT_TRUE(undo.atSavedState());
}

TEST_F(MaskCommands, UndoOfDeleteMaskAfterTheOrphansGotAnotherMask) {
    selectMask(1);
    ASSERT_TRUE(deleteMask(edit));
    // Areas 1 and 2 now both hold index 1, so the index cannot tell which of them belonged to the
    // deleted mask. The undo goes by the areas listed in the key: area 1 returns to mask 1, while
    // area 2 rises to 2.
    layout.Areas[1].MaskIndex = 1; // given mask "c", now at index 1
    layout.Areas[4].MaskIndex = 0;
    ASSERT_TRUE(undoDeleteMask(edit, {}, topKey<DeleteMaskKey>()).undone);
    EXPECT_EQ(maskIndices(layout), (std::vector<std::int16_t>{0, 1, 2, 0, 1}));
}

TEST_F(MaskCommands, RenameAndColourActOnlyOnMasksInUseAndUndoBack) {
    // Masks 0 to 2 are in use, so 3 and -1 are the nearest indices outside.
    EXPECT_FALSE(renameMask(edit, 3, QStringLiteral("x")));
    EXPECT_FALSE(renameMask(edit, -1, QStringLiteral("x")));
    ASSERT_TRUE(renameMask(edit, 2, QStringLiteral("gate")));
    EXPECT_EQ(layout.Masks[2].Name, QStringLiteral("gate"));
    // Puts the mask selector on the renamed mask, so that the undo has a shown name to correct.
    indicators.mask.value = 2;
    ASSERT_TRUE(undoRenameMask(edit, {}, topKey<RenameMaskKey>()).undone);
    EXPECT_EQ(layout.Masks[2].Name, QStringLiteral("c"));
    EXPECT_EQ(indicators.maskText, QStringLiteral("c"));

    // Selecting an area also selects its mask, here 0, so mask 1 has to be chosen afterwards.
    selectArea(3);
    selectMask(1);
    ASSERT_TRUE(changeMaskColor(edit, 0x123456));
    EXPECT_EQ(layout.Masks[1].Color, 0x123456);
    // Moves away from the recoloured mask; the undo must return to mask 1 by its key, not act on
    // the mask shown.
    selectMask(2);
    takeCurrentAreaFromKey(layout, undo.Item()->key);
    ASSERT_TRUE(undoMaskColor(edit, {}, topKey<MaskColorKey>()).undone);
    EXPECT_EQ(layout.Masks[1].Color, 0x00ff00);
    EXPECT_EQ(layout.CurrentMask, 1);
    EXPECT_EQ(indicators.maskText, QStringLiteral("b"));
    EXPECT_EQ(indicators.areaText, QStringLiteral("s"));
    EXPECT_TRUE(atBaseEvent(undo));

    // Index 0 is still the current mask but no longer in use, so both commands must refuse it.
    layout.MaskCount = 0;
    layout.CurrentMask = 0;
    EXPECT_FALSE(changeMaskColor(edit, 1));
    EXPECT_FALSE(renameMask(edit, 0, QStringLiteral("x")));
    EXPECT_TRUE(atBaseEvent(undo));
}

TEST_F(MaskCommands, AnUnchangedNameOrColourRecordsNothing) {
    // A mask read from a layout file keeps the padding of its 30 characters.
    layout.Masks[0].Name = QStringLiteral("a").leftJustified(MaxNameLength);
    struct Case {
        const char* name;
        std::function<bool(LayoutEdit&)> command;
    };
    // Names are compared without outer blanks on either side: the padded "a" equals "a", and " c "
    // equals "c". The colour is the one mask 1 already has, which is why mask 1 is selected before
    // the loop.
    const Case cases[] = {
        {"rename to its own name",
         [](LayoutEdit& e) { return renameMask(e, 1, QStringLiteral("b")); }},
        {"rename a padded name to it trimmed",
         [](LayoutEdit& e) { return renameMask(e, 0, QStringLiteral("a")); }},
        {"rename with blanks around",
         [](LayoutEdit& e) { return renameMask(e, 2, QStringLiteral(" c ")); }},
        {"colour it already has", [](LayoutEdit& e) { return changeMaskColor(e, 0x00ff00); }},
    };
    selectMask(1);
    const LayoutModel before = layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.command(edit));
        EXPECT_TRUE(sameContents(layout, before));
        // The padding must survive as well: a rename to the trimmed name does not replace the
        // stored one.
        EXPECT_EQ(layout.Masks[0].Name, before.Masks[0].Name);
        EXPECT_TRUE(atBaseEvent(undo));
        EXPECT_TRUE(undo.atSavedState());
    }
    // A name that differs only in case is a new name.
    EXPECT_TRUE(renameMask(edit, 1, QStringLiteral("B")));
}
