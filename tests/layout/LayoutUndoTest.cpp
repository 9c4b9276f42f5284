/*
 * Covers what the undo functions share, whichever command they revert: refusing while a mode
 * forbids it, taking the current area from the event's key, settling the changed state afterwards,
 * and showing an area whose mask is gone. Keys are built by hand here and put on the stack
 * directly, without running the commands that would normally record them. In a full undo the
 * current area is taken from the key first, then the undo function for that key runs.
 */
#include "layout/LayoutUndo.h"

#include "layout/AreaCommands.h"
#include "LayoutFixture.h"

using namespace crosmel;

namespace {

// Two areas with one mask each are enough, as the keys below refer to indices 0 and 1.
class LayoutUndo : public LayoutFixture {
protected:
    void SetUp() override {
        addMask("m", 0x0000ff);
        addMask("n", 0x00ff00);
        addSquare("a", 0, 0, 0);
        addSquare("b", 1, 20, 0);
    }
};

} // namespace

TEST_F(LayoutUndo, ACaseWhoseConditionFailsLeavesItsEventOnTop) {
    struct Case {
        const char* name;
        UndoKey key;
        EditorModes modes;
    };
    const EditorModes drawing{.drawingPolygon = true};
    // Each key is paired with a mode that blocks its undo. Drawing a polygon blocks all the kinds
    // listed; resize is also refused during a resize, and paste while a paste point is awaited.
    const Case cases[] = {
        {"delete mask while drawing", DeleteMaskKey{0, 1, "x", {}, 0}, drawing},
        {"assign while drawing", AssignAreasKey{0, {0, 1}}, drawing},
        {"rename area while drawing", RenameAreaKey{0, "a", "z"}, drawing},
        {"rename mask while drawing", RenameMaskKey{0, "m", "z"}, drawing},
        {"transposition while drawing", TranspositionKey{0}, drawing},
        {"resize while drawing", ResizeAreaKey{0, 0, "a", {1, 2}}, drawing},
        {"resize in resize mode", ResizeAreaKey{0, 0, "a", {1, 2}}, {.resizingArea = true}},
        {"paste while drawing", PasteAreasKey{0, 1, {0}}, drawing},
        {"paste while waiting for a point", PasteAreasKey{0, 1, {0}}, {.pickingPastePoint = true}},
        {"mask colour while drawing", MaskColorKey{0, 1, 7}, drawing},
    };
    // One snapshot serves all cases, because none of them may change the layout.
    const LayoutModel before = layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        undo = newUndoStack();
        undo.Add(c.key);
        const UndoResult result = std::visit(
            [&](const auto& key) -> UndoResult {
                using Key = std::decay_t<decltype(key)>;
                // Each undo function takes its own key type, so the choice has to be made at
                // compile time: with a plain `if`, the branches for the other types would have to
                // compile for this key as well. Decaying the type strips the const and the
                // reference, without which no comparison would match.
                if constexpr (std::is_same_v<Key, DeleteMaskKey>)
                    return undoDeleteMask(edit, c.modes, key);
                else if constexpr (std::is_same_v<Key, AssignAreasKey>)
                    return undoAssignAreas(edit, c.modes, key);
                else if constexpr (std::is_same_v<Key, RenameAreaKey>)
                    return undoRenameArea(edit, c.modes, key);
                else if constexpr (std::is_same_v<Key, RenameMaskKey>)
                    return undoRenameMask(edit, c.modes, key);
                else if constexpr (std::is_same_v<Key, TranspositionKey>)
                    return undoTransposition(edit, c.modes);
                else if constexpr (std::is_same_v<Key, ResizeAreaKey>)
                    return undoResizeArea(edit, c.modes, key);
                else if constexpr (std::is_same_v<Key, PasteAreasKey>)
                    return undoPasteAreas(edit, c.modes, key);
                else if constexpr (std::is_same_v<Key, MaskColorKey>)
                    return undoMaskColor(edit, c.modes, key);
                else
                    return {};
            },
            undo.Item()->key);
        EXPECT_FALSE(result.undone);
        // A new stack holds its base event as number 1, so 2 means that the added event is still
        // there.
        EXPECT_EQ(undo.TopNumber(), 2);
        EXPECT_EQ(areaNames(layout), (std::vector<QString>{"a", "b"}));
        EXPECT_EQ(maskNames(layout), (std::vector<QString>{"m", "n"}));
        EXPECT_EQ(maskColors(layout), (std::vector<std::int32_t>{0x0000ff, 0x00ff00}));
        EXPECT_EQ(layout.Areas[1].Points, before.Areas[1].Points);
    }
    // A refused undo leaves its event, and the layout changed.
    EXPECT_FALSE(undo.atSavedState());
}

TEST_F(LayoutUndo, TheKeysFirstElementBecomesTheCurrentArea) {
    struct Case {
        const char* name;
        UndoKey key;
        int current;
    };
    // The base key names no area and leaves the current one at 1. The others set it to their first
    // element, for example 0 for the deleted mask.
    const Case cases[] = {
        {"base event", BaseKey{"Crosmel97"}, 1},
        {"delete mask", DeleteMaskKey{0, 1, "x", {}, 0}, 0},
        {"assign", AssignAreasKey{0, {}}, 0},
        {"transposition", TranspositionKey{1}, 1},
        {"paste", PasteAreasKey{1, 1, {0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have moved the current area to 0, so it is set again.
        layout.CurrentArea = 1;
        takeCurrentAreaFromKey(layout, c.key);
        EXPECT_EQ(layout.CurrentArea, c.current);
    }
}

TEST_F(LayoutUndo, BackAtTheSavedStateTheLayoutCountsAsUnchanged) {
    struct Case {
        const char* name;
        bool atBase;
        int areaCount;
        bool changed;
        bool present;
    };
    // Only the last case clears the flag for graph data: the stack must be at its base and the
    // layout without areas. With events left, or with areas present, the flag stays as it was.
    const Case cases[] = {
        {"events left", false, 2, true, true},
        {"at base with areas", true, 2, false, true},
        {"at base without areas", true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        undo = newUndoStack();
        // A single event is enough to take the stack away from its saved state.
        if (!c.atBase)
            undo.Add(TranspositionKey{0});
        layout.AreaCount = static_cast<std::int16_t>(c.areaCount);
        layout.GraphDataPresent = true;
        settleAfterUndo(layout, undo);
        EXPECT_EQ(!undo.atSavedState(), c.changed);
        EXPECT_EQ(layout.GraphDataPresent, c.present);
    }
}

TEST_F(LayoutUndo, ShowingAnAreaWithoutAMaskShowsTheCurrentMask) {
    // -1 and the mask count, here 2, lie just outside the valid indices 0 and 1 on either side.
    for (const std::int16_t leftover : {NoMask, layout.MaskCount}) {
        SCOPED_TRACE(leftover);
        layout.Areas[1].MaskIndex = leftover;
        layout.CurrentArea = 1;
        layout.CurrentMask = 0;
        showCurrentArea(layout, indicators);
        EXPECT_EQ(indicators.areaText, QStringLiteral("b"));
        EXPECT_EQ(indicators.area.value, 1);
        // The area is shown by name and position, while the mask display falls back on the current
        // mask 0 instead of reading a record outside those in use.
        EXPECT_EQ(layout.CurrentMask, 0);
        EXPECT_EQ(indicators.maskText, layout.Masks[0].Name);
        EXPECT_EQ(indicators.mask.value, 0);
    }
}
