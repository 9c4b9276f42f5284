/*
 * Checks that RenumberRoute rewrites the number at the start of each line, in place, to the line's
 * position counted from 1 and leaves the text behind it alone. A table covers single lines and
 * changes in the number of digits; the later tests edit longer generated routes first and then
 * look for texts that moved or got lost.
 */
#include "route/RenumberRoute.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

QStringList numberedRoute(int count, const QString& text = QStringLiteral("OXID Ox 0")) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QString::number(i) + u' ' + text + QString::number(i));
    return lines;
}

} // namespace

TEST(RenumberRoute, NumbersEveryLineByPositionAndKeepsItsText) {
    struct Case {
        const char* name;
        QStringList lines;
        QStringList expected;
    };
    // The leading digits and the one character after them are replaced, whatever that character
    // is: "7SUBS" loses its S. A line that starts with a space has no number, so " 5 x" keeps its
    // space and 5 behind the new number.
    const Case cases[] = {
        {"nine moves to ten",
         {"1 a", "2 b", "3 c", "4 d", "5 e", "6 f", "7 g", "8 h", "8 x", "9 i"},
         {"1 a", "2 b", "3 c", "4 d", "5 e", "6 f", "7 g", "8 h", "9 x", "10 i"}},
        {"ten moves to nine",
         {"1 a", "2 b", "3 c", "4 d", "5 e", "6 f", "7 g", "8 h", "10 j"},
         {"1 a", "2 b", "3 c", "4 d", "5 e", "6 f", "7 g", "8 h", "9 j"}},
        {"loaded numbers 5 7 7",
         {"5 SUBS Si p 1 1", "7 OXID O 1", "7 ETCH E 1"},
         {"1 SUBS Si p 1 1", "2 OXID O 1", "3 ETCH E 1"}},
        {"three digits", {"123 OXID O 1"}, {"1 OXID O 1"}},
        {"four digits", {"1000 OXID O 1", "12345 ETCH E 2"}, {"1 OXID O 1", "2 ETCH E 2"}},
        {"character after number is dropped", {"7SUBS"}, {"1 UBS"}},
        {"number only", {"7"}, {"1 "}},
        {"no leading number", {"SUBS Si p 1 1", "", " 5 x"}, {"1 SUBS Si p 1 1", "2 ", "3  5 x"}},
        {"digit after the number's space is text", {"1 2 OXID"}, {"1 2 OXID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = c.lines;
        RenumberRoute(lines);
        EXPECT_EQ(lines, c.expected);
    }
}

TEST(RenumberRoute, InsertionAndDeletionRenumberTheWholeRoute) {
    QStringList inserted = numberedRoute(10);
    inserted.insert(4, QStringLiteral("5 ETCH New 0"));
    RenumberRoute(inserted);
    QStringList deleted = numberedRoute(11);
    deleted.removeAt(2);
    RenumberRoute(deleted);
    for (int i = 0; i < inserted.size(); ++i)
        EXPECT_TRUE(inserted[i].startsWith(QString::number(i + 1) + u' '))
            << inserted[i].toStdString();
    EXPECT_EQ(inserted[4], QStringLiteral("5 ETCH New 0"));
    EXPECT_EQ(inserted[5], QStringLiteral("6 OXID Ox 05"));
    EXPECT_EQ(inserted[10], QStringLiteral("11 OXID Ox 010"));
    ASSERT_EQ(deleted.size(), 10);
    EXPECT_EQ(deleted[1], QStringLiteral("2 OXID Ox 02"));
    EXPECT_EQ(deleted[2], QStringLiteral("3 OXID Ox 04"));
    EXPECT_EQ(deleted[9], QStringLiteral("10 OXID Ox 011"));
}

TEST(RenumberRoute, LongRoutesKeepTheirTexts) {
    QStringList lines = numberedRoute(1200, QStringLiteral("ETCH E "));
    lines.removeFirst();
    RenumberRoute(lines);
    ASSERT_EQ(lines.size(), 1199);
    for (int i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i],
                  QString::number(i + 1) + QStringLiteral(" ETCH E ") + QString::number(i + 2));
    }
}
