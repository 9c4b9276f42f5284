/*
 * Tests the rules for names: when an area or mask name is unique, which name a newly closed area
 * receives, and which mask names are offered for a route. The fixture writes names straight into
 * the tables and sets the counts, and the functions under test read them from there.
 */
#include "layout/LayoutNames.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

class LayoutNamesTest : public ::testing::Test {
protected:
    void areas(std::initializer_list<const char*> names) {
        // Filling restarts at record 0. Records above the new count keep names from earlier calls,
        // which must not influence a result.
        layout.AreaCount = 0;
        for (const char* name : names)
            layout.Areas[layout.AreaCount++].Name = QString::fromLatin1(name);
    }
    void masks(std::initializer_list<const char*> names) {
        layout.MaskCount = 0;
        for (const char* name : names)
            layout.Masks[layout.MaskCount++].Name = QString::fromLatin1(name);
    }

    LayoutModel layout;
};

} // namespace

TEST_F(LayoutNamesTest, AreaNamesCompareExactly) {
    areas({"x", "y", "a"});
    // The last argument is the record left out of the comparison. "a" is record 2, so it is unique
    // for 2 but taken for 0, and also for 3, which excludes no area in use.
    EXPECT_TRUE(UniqueNameForArea(layout, QStringLiteral("a"), 2));
    EXPECT_FALSE(UniqueNameForArea(layout, QStringLiteral("a"), 0));
    EXPECT_FALSE(UniqueNameForArea(layout, QStringLiteral("a"), 3));
    EXPECT_TRUE(UniqueNameForArea(layout, QStringLiteral("A"), 3));
    EXPECT_TRUE(UniqueNameForArea(layout, QStringLiteral("a "), 3));
    // Records beyond the count do not take part.
    layout.Areas[3].Name = QStringLiteral("z");
    EXPECT_TRUE(UniqueNameForArea(layout, QStringLiteral("z"), 10001));
}

TEST_F(LayoutNamesTest, MaskNamesCompareWithoutOuterSpaces) {
    masks({"a", "b", "c", "m                             "});
    // Both names are trimmed to "m" before they are compared, though case still counts. Index 3 is
    // the mask itself, so it does not clash with its own name.
    EXPECT_FALSE(UniqueNameForMask(layout, QStringLiteral(" m "), 7));
    EXPECT_TRUE(UniqueNameForMask(layout, QStringLiteral(" m "), 3));
    EXPECT_TRUE(UniqueNameForMask(layout, QStringLiteral("M"), 7));
}

TEST_F(LayoutNamesTest, ClosedAreasTakeTheFirstFreeCandidate) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> existing; // the last one is the area being closed
        const char* typed;
        const char* expected;
    };
    // Without a typed name the first candidate is the closing area's index plus one. For {"2", ""}
    // the index is 1, so "2" is tried, found taken, and "3" is used. A taken typed name gets 1, 2
    // and so on appended.
    const Case cases[] = {
        {"first area of a layout", {""}, "", "1"},
        {"a number that is taken is skipped", {"2", ""}, "", "3"},
        {"numbers follow the area's position", {"1", "2", ""}, "", "3"},
        {"a free typed name", {"gate", ""}, "gates", "gates"},
        {"a typed name that is taken", {"gate", ""}, "gate", "gate1"},
        {"suffixes count on", {"gate", "gate1", ""}, "gate", "gate2"},
        {"the area's own former name does not count", {"1", "3"}, "3", "3"},
        {"nor does it for numbers", {"1", "2"}, "", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        areas(c.existing);
        const auto closing = static_cast<std::int16_t>(layout.AreaCount - 1);
        EXPECT_EQ(nameForClosedArea(layout, QString::fromLatin1(c.typed), closing),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(LayoutNamesTest, AMaskLineIsOfferedTheNamesItCanUse) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> masks;
        QStringList offered;
    };
    // Names are trimmed first and then compared, so "Gate " repeats "Gate". "n well" has a blank
    // inside and is dropped, as are names that are empty after trimming.
    const Case cases[] = {
        {"in table order", {"Poly", "Active", "Contact"}, {"Poly", "Active", "Contact"}},
        {"without the padding of the file",
         {"Active                        ", "  Gate"},
         {"Active", "Gate"}},
        // The route takes the last mask of a name: one entry stands for all of them.
        {"each name once", {"Gate", "Poly", "Gate "}, {"Gate", "Poly"}},
        // A MASK line's fields are split at blanks.
        {"no name a line cannot hold", {"n well", "", "   ", "Well"}, {"Well"}},
        {"no mask", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        masks(c.masks);
        EXPECT_EQ(maskNamesForRoute(layout), c.offered);
    }
    masks({"Hidden"});
    layout.MaskCount = 0;
    EXPECT_EQ(maskNamesForRoute(layout), QStringList()) << "records above the count are not in use";
}
