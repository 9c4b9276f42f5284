#include "layout/LayoutModel.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// The tables grow as records are written; what they show must be what tables built whole
// would show.
TEST(LayoutTables, RecordsNeverWrittenReadAsFreshRecords) {
    LayoutModel layout;
    layout.Areas[2].Name = QStringLiteral("gate");
    layout.Masks[1].Color = 0x123456;
    const LayoutModel& seen = layout;
    for (const int i : {0, 1, 3, MaxAreas - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen.Areas[i].Points, std::vector<float>{0.0f});
        EXPECT_TRUE(seen.Areas[i].Name.isEmpty());
        EXPECT_EQ(seen.Areas[i].MaskIndex, 0);
    }
    for (const int i : {0, 2, MaxMasks - 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(seen.Masks[i].Name.isEmpty());
        EXPECT_EQ(seen.Masks[i].Color, 0);
    }
    EXPECT_EQ(seen.Areas[2].Name, QStringLiteral("gate"));
    EXPECT_EQ(seen.Masks[1].Color, 0x123456);
}

TEST(LayoutTables, ARecordKeepsItsPlaceWhileTheTableGrows) {
    LayoutModel layout;
    AreaRecord& first = layout.Areas[0];
    first.Name = QStringLiteral("first");
    for (int i = 1; i < MaxAreas; ++i)
        layout.Areas[i].Name = QString::number(i);
    // Copying the last record over the first reads one and writes the other in one statement.
    layout.Areas[0] = layout.Areas[MaxAreas - 1];
    EXPECT_EQ(&first, &layout.Areas[0]);
    EXPECT_EQ(first.Name, QString::number(MaxAreas - 1));
}

TEST(LayoutTables, RecordsAboveTheCountKeepTheirContentsAndCopiesHoldThem) {
    LayoutModel layout;
    for (int i = 0; i < 3; ++i) {
        layout.Areas[i].Name = QString::number(i);
        layout.Areas[i].Points = {1.0f * i, 2.0f, 3.0f, 4.0f};
    }
    layout.AreaCount = 3;
    layout.AreaCount = 1;
    const LayoutModel copy = layout;
    EXPECT_EQ(copy.Areas[2].Name, QStringLiteral("2"));
    EXPECT_EQ(copy.Areas[2].Points, (std::vector<float>{2.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(sameContents(copy, layout));
}

// A mask index of -1 taken as an index of the mask table is a caller's fault: it ends the
// program before it reaches memory outside the table, reading or writing, in every build.
TEST(LayoutTablesDeathTest, AnIndexOutsideTheTableEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LayoutModel layout;
    layout.Masks[0].Name = QStringLiteral("m");
    for (const int i : {int(NoMask), MaxMasks}) {
        SCOPED_TRACE(i);
        EXPECT_DEATH(layout.Masks[i].Name = QStringLiteral("outside"), "outside the table");
        EXPECT_DEATH(static_cast<void>(std::as_const(layout).Masks[i].Name.size()),
                     "outside the table");
        EXPECT_DEATH(layout.Masks.set(i, MaskRecord{}), "outside the table");
    }
    EXPECT_DEATH(static_cast<void>(layout.Areas[MaxAreas].Points.size()), "outside the table");
    EXPECT_EQ(layout.Masks[0].Name, QStringLiteral("m"));
}

} // namespace
