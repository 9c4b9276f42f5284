/*
 * Turns lines into file bytes with textFileBytes and back with textFileLines, over tables of
 * cases. Writing gives Latin-1 with CR LF behind each line; reading takes a bare LF as well. A
 * character outside Latin-1 must come back as a fault, not as bytes.
 */
#include "base/TextFile.h"

#include "support/FaultText.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(TextFile, LinesAreWrittenByteForByteWithCrLf) {
    struct Case {
        const char* name;
        QStringList lines;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty route", {}, QByteArray()},
        {"one empty line", {""}, "\r\n"},
        {"grammar and other lines",
         {"1 SUBS Base p 0 0", "", "not a step", "  "},
         "1 SUBS Base p 0 0\r\n\r\nnot a step\r\n  \r\n"},
        {"bytes above 127",
         {QString::fromLatin1("2 OXID \xe9t\xfc\xff 0")},
         "2 OXID \xe9t\xfc\xff 0\r\n"},
        {"carriage return inside a line", {"a\rb", "c\r"}, "a\rb\r\nc\r\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = std::get<QByteArray>(textFileBytes(c.lines));
        EXPECT_EQ(bytes, c.bytes);
        // Reading back must give the same lines. Just the one CR next to the LF belongs to the
        // line end, so "c\r" keeps its own CR.
        EXPECT_EQ(textFileLines(bytes), Result<QStringList>(c.lines));
    }
}

TEST(TextFile, ALineThatLatin1CannotStoreIsRefusedByItsNumber) {
    // U+00F3 fits in one Latin-1 byte and passes; U+0142 is 322, above 255, so it is the one
    // named. Lines count from 1.
    const auto bytes = textFileBytes({"1 SUBS p 1E15", QStringLiteral(u"2 OXID P\u00f3\u0142 1")});
    EXPECT_EQ(FaultText(bytes),
              QStringLiteral(u"line 2 \"2 OXID P\u00f3\u0142 1\" holds the character "
                             u"\"\u0142\", which a Latin-1 file cannot store"));
}

TEST(TextFile, EveryLineIsReadWhateverItsLineEnd) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // A last LF ends its line and starts no further one: "\r\n\n" is two empty lines, not three.
    const Case cases[] = {
        {"bare LF", "1 a\n2 b\n", {"1 a", "2 b"}},
        {"mixed line ends", "1 a\r\n2 b\n\n3 c\r\n", {"1 a", "2 b", "", "3 c"}},
        {"no final line end", "1 a\r\n2 b", {"1 a", "2 b"}},
        {"final carriage return without LF", "1 a\r\n2 b\r", {"1 a", "2 b\r"}},
        {"only line ends", "\r\n\n", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textFileLines(c.bytes), Result<QStringList>(c.lines));
    }
}
