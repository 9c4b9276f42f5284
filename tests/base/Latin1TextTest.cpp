/*
 * Checks the handling of text that must fit into Latin-1: finding the first character that does
 * not fit, wording the refusal, replacing letters by Latin-1 ones, and decoding bytes of unknown
 * encoding.
 */
#include "base/Latin1Text.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(Latin1Text, FindsTheFirstCharacterLatin1CannotStore) {
    struct Case {
        const char* name;
        QString text;
        QString first;
    };
    // U+0080 and U+00FF still fit, so the limit lies just above U+00FF. Of two that do not fit,
    // the earlier is given, and U+1F600 comes back whole, as both of its UTF-16 units.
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
        // A refusal exists exactly when a character was found; without one there is no text to
        // compare.
        EXPECT_EQ(refusal.has_value(), !c.first.isEmpty());
        if (refusal) {
            EXPECT_EQ(*refusal, QStringLiteral("line 2 \"") + c.text +
                                    QStringLiteral("\" holds the character \"") + c.first +
                                    QStringLiteral("\", which a Latin-1 file cannot store"));
        }
    }
}

TEST(Latin1Text, LettersOutsideLatin1BecomeTheLatin1LettersTheyAreMadeOf) {
    struct Case {
        const char* name;
        QString text;
        // Holds no value when some character cannot be turned into Latin-1 letters; there is no
        // partial result.
        std::optional<QString> letters;
    };
    // A replacement may be longer than its source: the single ligature U+FB01 becomes the two
    // letters "fi".
    const Case cases[] = {
        {"Latin-1 already", QStringLiteral(u"M\u00e9tal \u00ff"),
         QStringLiteral(u"M\u00e9tal \u00ff")},
        {"double acute", QStringLiteral(u"Poly \u0151"), QStringLiteral("Poly o")},
        {"a letter with a caron", QStringLiteral(u"\u010cip"), QStringLiteral("Cip")},
        {"a ligature", QStringLiteral(u"\ufb01eld"), QStringLiteral("field")},
        {"full-width digits", QStringLiteral(u"M\uff11"), QStringLiteral("M1")},
        {"a stroke, which takes no letter apart", QStringLiteral(u"\u0141ad"), std::nullopt},
        {"a Greek letter", QStringLiteral(u"\u03a9"), std::nullopt},
        {"outside the basic plane", QStringLiteral(u"x\U0001F600"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(latin1Letters(c.text), c.letters);
    }
}

TEST(Latin1Text, ForeignBytesAreReadAsUtf8WhereTheyAreUtf8) {
    // C3 A9 is the UTF-8 form of U+00E9. In the next line E9 would have to start a sequence of
    // three bytes, but a plain "t" follows, so the bytes are read as Latin-1.
    EXPECT_EQ(textOfForeignBytes("M\xc3\xa9tal"), QStringLiteral(u"M\u00e9tal"));
    EXPECT_EQ(textOfForeignBytes("M\xe9tal"), QStringLiteral(u"M\u00e9tal"));
    EXPECT_EQ(textOfForeignBytes("Poly"), QStringLiteral("Poly"));
}
