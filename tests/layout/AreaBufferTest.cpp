/*
 * Pins down the buffer of copied areas, a list of area indices in which a lone -1 stands for
 * empty, and the pasting of such a buffer. The first test works on bare vectors; the others go
 * through `edit`, which ties together the fixture's layout, indicators, undo stack and buffer, so
 * the effect of a paste is read back from those four. A paste appends records behind the areas in
 * use, which is why its undo can cut the table back to the old count.
 */
#include "layout/AreaBuffer.h"

#include "layout/LayoutUndo.h"
#include "LayoutFixture.h"

using namespace crosmel;

namespace {

// Areas a and b are triangles whose first vertex is repeated at the end. The smallest x of the
// pair belongs to b and the smallest y to a, so a paste that took its corner from one area alone
// would land elsewhere.
class Paste : public LayoutFixture {
protected:
    void SetUp() override {
        addMask("m", 255);
        addMask("n", 0);
        addArea("a", 0, {120, 80, 200, 80, 200, 150, 120, 80});
        addArea("b", 1, {90, 300, 110, 300, 100, 320, 90, 300});
        addSquare("c", 0, 700, 700);
        addSquare("d", 1, 800, 800);
        addSquare("e", 0, 900, 900);
        // The last area is current, with "e" shown, which is the state the undo of a paste has to
        // bring back.
        selectArea(4);
    }
};

} // namespace

TEST(AreaBuffer, FollowsTheAreaTable) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> before;
        void (*change)(std::vector<std::int16_t>&);
        std::vector<std::int16_t> after;
    };
    // Removing area 5 from {5, 2, 7} drops the 5 and lowers 7 to 6, while 2 lies below and stays.
    // Inserting at 5 raises each entry from 5 upwards: 5 to 6, 7 to 8. A removal returns what the
    // insertion needs to put the area back at its old position in the buffer: {7, 5, 2} becomes
    // {6, 2} and then {7, 5, 2} again.
    const Case cases[] = {
        {"area removed", {5, 2, 7}, [](auto& b) { areaBufferAreaRemoved(b, 5); }, {2, 6}},
        {"last area removed", {3}, [](auto& b) { areaBufferAreaRemoved(b, 3); }, {-1}},
        {"area inserted", {5, 2, 7}, [](auto& b) { areaBufferAreaInserted(b, 5); }, {6, 2, 8}},
        {"records out of use", {5, 2, 7}, [](auto& b) { areaBufferKeepBelow(b, 6); }, {5, 2}},
        {"empty stays empty", {-1}, [](auto& b) { areaBufferAreaInserted(b, 0); }, {-1}},
        {"removed and inserted back",
         {7, 5, 2},
         [](auto& b) { areaBufferAreaInserted(b, 5, areaBufferAreaRemoved(b, 5)); },
         {7, 5, 2}},
        {"the only area removed and inserted back",
         {3},
         [](auto& b) { areaBufferAreaInserted(b, 3, areaBufferAreaRemoved(b, 3)); },
         {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> buffer = c.before;
        c.change(buffer);
        EXPECT_EQ(buffer, c.after);
    }
    // Index 0 is a real area, so emptiness needs the -1 entry.
    EXPECT_EQ(areaBufferOf({}), std::vector<std::int16_t>{-1});
    EXPECT_TRUE(isAreaBufferEmpty({-1}));
    EXPECT_FALSE(isAreaBufferEmpty({0}));
}

// The group moves by 500 - 90 = 410 in x and 500 - 80 = 420 in y: b's first vertex (90, 300) goes
// to (500, 720), a's (120, 80) to (530, 500).
TEST_F(Paste, PlacesTheGroupsSmallestXAndYOnThePoint) {
    buffer = {1, 0};
    ASSERT_TRUE(pasteAreas(edit, 500, 500, QStringLiteral("-")));
    ASSERT_EQ(layout.AreaCount, 7);
    // The new records follow the order of the buffer, not of the table, so b comes before a.
    EXPECT_EQ(layout.Areas[5].Name, QStringLiteral("-b"));
    EXPECT_EQ(layout.Areas[6].Name, QStringLiteral("-a"));
    EXPECT_EQ(layout.Areas[5].MaskIndex, 1);
    EXPECT_EQ(layout.Areas[6].MaskIndex, 0);
    // Smallest x 90 (area b), smallest y 80 (area a).
    EXPECT_EQ(layout.Areas[5].Points, (std::vector<float>{500, 720, 520, 720, 510, 740, 500, 720}));
    EXPECT_EQ(layout.Areas[6].Points, (std::vector<float>{530, 500, 610, 500, 610, 570, 530, 500}));
    EXPECT_EQ(indicators.area.maximum, 6);
    EXPECT_EQ(layout.CurrentArea, 4);
    EXPECT_EQ(buffer, (std::vector<std::int16_t>{1, 0}));
    ASSERT_EQ(topType(), UndoEventType::PasteAreas);
    EXPECT_EQ(topKey<PasteAreasKey>().areaCountBefore, 5);

    // The same buffer again gives a second, independent group.
    ASSERT_TRUE(pasteAreas(edit, 0, 0, QStringLiteral("-")));
    EXPECT_EQ(layout.AreaCount, 9);
    EXPECT_EQ(layout.Areas[8].Name, QStringLiteral("-a"));
    // With the point at 0, a's first x is 120 - 90 = 30.
    EXPECT_EQ(layout.Areas[8].Points[0], 30.0f);
}

// 9998 + 2 = 10000 areas still fit, 9998 + 3 = 10001 do not, and then none of the three is pasted.
// Indices 7 and 9 lie above a count of 5, so that buffer has nothing to paste.
TEST_F(Paste, ChecksTheBufferAndTheRoomLeft) {
    struct Case {
        const char* name;
        int areaCount;
        std::vector<std::int16_t> buffer;
        bool pasted;
    };
    const Case cases[] = {
        {"empty buffer", 5, {-1}, false},
        {"three into 9998", 9998, {0, 1, 2}, false},
        {"two into 9998", 9998, {0, 1}, true},
        {"only records out of use", 5, {7, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout.AreaCount = static_cast<std::int16_t>(c.areaCount);
        buffer = c.buffer;
        EXPECT_EQ(pasteAreas(edit, 1, 1, QStringLiteral("-")), c.pasted);
        EXPECT_EQ(layout.AreaCount, c.pasted ? c.areaCount + 2 : c.areaCount);
    }
}

TEST_F(Paste, KeepsThePastedGroupOnTheLayoutPlane) {
    // Areas b and a span x 90..200 and y 80..320: the group is 110 wide and 240 high.
    struct Case {
        const char* name;
        float x, y;
        bool pasted;
    };
    // The far edge belongs to the plane: 9890 + 110 and 9760 + 240 both give exactly 10000, and
    // one unit more is refused.
    const Case cases[] = {
        {"touching the bottom-right corner", 9890, 9760, true},
        {"across x = 10000", 9950, 100, false},
        {"one unit past the right edge", 9891, 500, false},
        {"one unit past the bottom edge", 500, 9761, false},
        {"left of the plane", -1, 0, false},
        {"at the origin", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case leaves seven areas behind, so the count is reset; the undo stack is
        // not, hence the comparison with its number before the paste.
        layout.AreaCount = 5;
        buffer = {1, 0};
        const std::int64_t events = undo.TopNumber();
        EXPECT_EQ(pasteFitsPlane(layout, buffer, c.x, c.y), c.pasted);
        EXPECT_EQ(pasteAreas(edit, c.x, c.y, QStringLiteral("-")), c.pasted);
        EXPECT_EQ(layout.AreaCount, c.pasted ? 7 : 5);
        EXPECT_EQ(undo.TopNumber(), events + (c.pasted ? 1 : 0));
    }
}

TEST_F(Paste, UndoOfPasteOfThreeIntoFive) {
    buffer = {0, 2, 3};
    ASSERT_TRUE(pasteAreas(edit, 10, 10, QStringLiteral("x")));
    // Names two of the pasted areas 5 to 7, which the undo takes away. The buffer must come back
    // as it was at the paste.
    buffer = {6, 7};
    // Refused while a paste point is awaited; the event stays on top for the second attempt.
    EXPECT_FALSE(undoPasteAreas(edit, {.pickingPastePoint = true}, topKey<PasteAreasKey>()).undone);
    takeCurrentAreaFromKey(layout, undo.Item()->key);
    const UndoResult result = undoPasteAreas(edit, {}, topKey<PasteAreasKey>());
    EXPECT_TRUE(result.undone && result.repaint);
    EXPECT_EQ(layout.AreaCount, 5);
    EXPECT_EQ(indicators.area.maximum, 4);
    EXPECT_EQ(indicators.area.value, 4);
    EXPECT_EQ(indicators.areaText, QStringLiteral("e"));
    EXPECT_EQ(buffer, (std::vector<std::int16_t>{0, 2, 3}));
    EXPECT_TRUE(atBaseEvent(undo));
}

TEST_F(Paste, IntoALayoutOfOneAreaTheSelectorBecomesUsable) {
    layout.AreaCount = 1;
    // With a single area there is nothing to choose between, so the selector starts disabled.
    indicators.area = {0, 0, false};
    buffer = {0};
    ASSERT_TRUE(pasteAreas(edit, 1, 1, QStringLiteral("-")));
    EXPECT_TRUE(indicators.area.enabled);
    EXPECT_EQ(indicators.area.maximum, 1);
}
