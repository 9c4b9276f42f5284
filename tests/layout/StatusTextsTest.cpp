/*
 * Compares the status texts for the current mask and area, for the two edit flags and for a
 * position with whole strings, so spaces and separators count too. The position test changes the
 * process-wide default locale, which the fixture records before a test body runs and restores
 * after it.
 */
#include "layout/StatusTexts.h"

#include <gtest/gtest.h>
#include <QLocale>

using namespace crosmel;

namespace {

// Runs a test in a chosen number format and puts the default back afterwards.
class StatusTextsTest : public ::testing::Test {
protected:
    // A default-constructed QLocale takes the current default, and gtest builds a new fixture for
    // each test, so this happens before the body can change it.
    StatusTextsTest() : saved_(QLocale()) {}
    ~StatusTextsTest() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

} // namespace

TEST_F(StatusTextsTest, PolygonStatusCountsFromOne) {
    LayoutModel layout;
    EXPECT_EQ(polygonStatusText(layout), QStringLiteral("Mask:0 of 0 Area:1 of 0"));
    layout.MaskCount = 3;
    layout.CurrentMask = 1;
    layout.AreaCount = 12;
    layout.CurrentArea = 4;
    // Indices are shown plus one and counts as they are: mask index 1 gives 2, area index 4 gives
    // 5.
    EXPECT_EQ(polygonStatusText(layout), QStringLiteral("Mask:2 of 3 Area:5 of 12"));
}

TEST_F(StatusTextsTest, EditPanelShowsBothChangeFlags) {
    EXPECT_EQ(editStatusText(false, true), QStringLiteral("  _  :  *  "));
    EXPECT_EQ(editStatusText(true, false), QStringLiteral("  *  :  _  "));
    EXPECT_EQ(editStatusText(false, false), QStringLiteral("  _  :  _  "));
}

TEST_F(StatusTextsTest, PositionIsInWholeLayoutUnits) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        float x, y;
        const char* text;
    };
    // Both -0.0 and -0.4 round to a negative zero, yet the text must be a plain 0 without a minus
    // sign.
    const Case cases[] = {
        {641.4286f, 407.1429f, "641 ; 407"},
        {0.0f, -0.0f, "0 ; 0"},
        {-0.4f, 0.5f, "0 ; 0"}, // halves go to the even neighbour
        {1.5f, 2.5f, "2 ; 2"},
        {9999.6f, 10000.0f, "10000 ; 10000"},
        {-12.75f, 15960.2f, "-13 ; 15960"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(positionText(c.x, c.y), QString::fromLatin1(c.text));
    }
    // No group separator, which German would put after the thousands.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(positionText(12345.5f, 40.0f), QStringLiteral("12346 ; 40"));
}
