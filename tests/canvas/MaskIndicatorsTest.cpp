/*
 * Checks how a mask is added to the layout and shown by the indicators, and which colour the mask
 * button takes. The mask count decides which records are in use; those beyond it may hold old
 * data.
 */
#include "canvas/MaskIndicators.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

void addMasks(LayoutModel& layout, std::initializer_list<const char*> names) {
    for (const char* name : names)
        layout.Masks[layout.MaskCount++].Name = QString::fromLatin1(name);
}

} // namespace

TEST(MaskIndicators, AddMaskNamedAppendsAndMakesCurrent) {
    LayoutModel layout;
    Indicators indicators;
    addMasks(layout, {"a", "b"});
    // The maximum is the last valid index, so two masks give 1 and the added third gives 2.
    indicators.mask = {0, 1, true};
    layout.Masks[2].Color = 0x123456; // a stale record keeps its colour
    ASSERT_TRUE(AddMaskNamed(layout, indicators, QStringLiteral("c")));
    EXPECT_EQ(layout.MaskCount, 3);
    EXPECT_EQ(layout.CurrentMask, 2);
    EXPECT_EQ(layout.Masks[2].Name, QStringLiteral("c"));
    EXPECT_EQ(layout.Masks[2].Color, 0x123456);
    EXPECT_EQ(indicators.maskText, QStringLiteral("c"));
    EXPECT_EQ(indicators.mask.maximum, 2);
    EXPECT_EQ(indicators.mask.value, 2);

    struct Case {
        const char* name;
        int maskCount;
        const char* mask;
    };
    // A refusal must change nothing: the count stays as set here and the maximum keeps the 2 of
    // the successful call.
    for (const Case& c : {Case{"empty name", 3, ""}, Case{"mask table full", MaxMasks, "d"}}) {
        SCOPED_TRACE(c.name);
        layout.MaskCount = static_cast<std::int16_t>(c.maskCount);
        EXPECT_FALSE(AddMaskNamed(layout, indicators, QString::fromLatin1(c.mask)));
        EXPECT_EQ(layout.MaskCount, c.maskCount);
        EXPECT_EQ(indicators.mask.maximum, 2);
    }

    // Only the mask table limits masks: a full area table does not, and the last record fills.
    layout.AreaCount = MaxAreas;
    layout.MaskCount = MaxMasks - 1;
    EXPECT_TRUE(AddMaskNamed(layout, indicators, QStringLiteral("d")));
    EXPECT_EQ(layout.MaskCount, MaxMasks);
    EXPECT_EQ(layout.Masks[MaxMasks - 1].Name, QStringLiteral("d"));
}

TEST(MaskIndicators, MaskButtonShowsTheMaskColourOrGrey) {
    LayoutModel layout;
    addMasks(layout, {"a", "b"});
    // Red sits in the lowest byte, so 0x0000ff is pure red.
    layout.Masks[1].Color = 0x0000ff;
    layout.Masks[2].Color = 0x00ff00; // not in use
    EXPECT_EQ(maskButtonColor(layout, 1), qRgb(255, 0, 0));
    EXPECT_EQ(maskButtonColor(layout, -1), qRgb(192, 192, 192));
    // With two masks, index 2 is out of use and gives grey although its record holds a colour,
    // just as -1 does.
    EXPECT_EQ(maskButtonColor(layout, 2), qRgb(192, 192, 192));
}
