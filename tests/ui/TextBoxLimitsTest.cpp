/*
 * Checks which text a QLineEdit accepts once limitTextBox has been applied, first typed key by key
 * and then inserted in one piece.
 */
#include "ui/TextBoxLimits.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

using namespace crosmel;

namespace {

// Sends one UTF-16 unit per key event, so a character outside the basic plane arrives as two
// separate surrogate halves, and each must be refused.
void typeCharacters(QLineEdit& box, const QString& text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(character), {});
}

} // namespace

TEST(TextBoxLimits, RefusesWhatLatin1CannotStoreAndStopsAtTheLength) {
    struct Case {
        const char* name;
        int maxLength;
        QString typed;
        QString kept;
    };
    for (const Case& c : {
             // A maximum length of 0 means no limit here: all eight letters are kept.
             Case{"Latin-1 letters", 0, QStringLiteral(u"\u00c5ngstr\u00f6m"),
                  QStringLiteral(u"\u00c5ngstr\u00f6m")},
             Case{"euro sign and Cyrillic", 0, QStringLiteral(u"a\u20acb\u0416c"),
                  QStringLiteral("abc")},
             Case{"a character outside the basic plane", 0, QStringLiteral(u"x\U0001F600y"),
                  QStringLiteral("xy")},
             Case{"length", 5, QStringLiteral("abcdefgh"), QStringLiteral("abcde")},
         }) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        limitTextBox(&box, c.maxLength);
        typeCharacters(box, c.typed);
        EXPECT_EQ(box.text(), c.kept);
    }
}

TEST(TextBoxLimits, APasteWithAForeignCharacterIsRefusedWhole) {
    QLineEdit box;
    limitTextBox(&box, 30);
    box.insert(QStringLiteral("Gate"));
    // Seven characters in total would fit in 30, so only the euro sign can cause the refusal, and
    // the space and the 5 are lost with it.
    box.insert(QStringLiteral(u" \u20ac5"));
    EXPECT_EQ(box.text(), QStringLiteral("Gate"));
}
