#include "base/ShownText.h"

#include <QDir>

namespace crosmel {

namespace {

// Line and paragraph separators break a line in a message box as a line end does.
bool shownAsItIs(char32_t character) {
    const QChar::Category category = QChar::category(character);
    return QChar::isPrint(character) && category != QChar::Separator_Line &&
           category != QChar::Separator_Paragraph;
}

QString escape(char32_t character) {
    switch (character) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    const auto hex = [character](int digits) {
        return QString::number(uint(character), 16).toUpper().rightJustified(digits, u'0');
    };
    if (character < 0x100)
        return QStringLiteral("\\x") + hex(2);
    if (character < 0x10000)
        return QStringLiteral("\\u") + hex(4);
    return QStringLiteral("\\U") + hex(8);
}

} // namespace

QString shownText(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A pair of surrogates is one character; a lone one is no printable character.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t character =
            pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const qsizetype length = pair ? 2 : 1;
        if (shownAsItIs(character))
            shown += text.sliced(i, length);
        else
            shown += escape(character);
        i += length;
    }
    return shown;
}

QString shownPath(const QString& path) {
    return shownText(QDir::toNativeSeparators(path));
}

} // namespace crosmel
