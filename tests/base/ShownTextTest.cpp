/*
 * Checks that text is made fit for display by writing characters that are not printable as
 * escapes, while printable ones beyond ASCII stay as they are.
 */
#include "base/ShownText.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(ShownText, WritesWhatIsNotPrintableAsAnEscape) {
    struct Case {
        const char* name;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"printable", QStringLiteral(u"Gate 1 (n+) \u00e9\u4e2d"),
         QStringLiteral(u"Gate 1 (n+) \u00e9\u4e2d")},
        {"line ends and tab", QStringLiteral("a\r\nb\tc"), QStringLiteral("a\\r\\nb\\tc")},
        {"terminal sequence", QStringLiteral("\x1b[2Jx"), QStringLiteral("\\x1B[2Jx")},
        {"nul, delete and a C1 control", QString::fromUtf16(u"a\0b\x7f\u009b", 5),
         QStringLiteral("a\\x00b\\x7F\\x9B")},
        {"line separator and right-to-left override", QStringLiteral(u"a\u2028b\u202ec"),
         QStringLiteral("a\\u2028b\\u202Ec")},
        {"character beyond the first plane", QStringLiteral(u"\U0001F600"),
         QStringLiteral(u"\U0001F600")},
        {"format character beyond it", QStringLiteral(u"\U000E0001"),
         QStringLiteral("\\U000E0001")},
        {"lone surrogate", QString(QChar(0xD800)) + u'x', QStringLiteral("\\uD800x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A backslash is itself left alone, which the second comparison relies on.
        EXPECT_EQ(shownText(c.text), c.shown);
        // What is shown is shown again as it is.
        EXPECT_EQ(shownText(c.shown), c.shown);
    }
}
