#include "base/Latin1Text.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(Latin1Text, FindsTheFirstCharacterLatin1CannotStore) {
    struct Case {
        const char* name;
        QString text;
        QString first;
    };
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"ASCII", QStringLiteral("1 SUBS p 1E15"), QString()},
        {"Latin-1 letters", QStringLiteral(u"\u00e9t\u00e9 \u00ff\u0080"), QString()},
        {"after a Latin-1 letter", QStringLiteral(u"P\u00f3\u0142\u20ac"),
         QStringLiteral(u"\u0142")},
        {"euro sign", QStringLiteral(u"Gate\u20ac"), QStringLiteral(u"\u20ac")},
        {"two UTF-16 units", QStringLiteral(u"x\U0001F600y"), QStringLiteral(u"\U0001F600")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstNonLatin1(c.text), c.first);
        const auto refusal = latin1Refusal(QStringLiteral("line 2"), c.text);
        EXPECT_EQ(refusal.has_value(), !c.first.isEmpty());
        if (refusal) {
            EXPECT_EQ(*refusal, QStringLiteral("line 2 \"") + c.text +
                                    QStringLiteral("\" holds the character \"") + c.first +
                                    QStringLiteral("\", which a Latin-1 file cannot store"));
        }
    }
}
