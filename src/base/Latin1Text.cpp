/*
 * Finds, reports and replaces characters above 0xFF, the last code of Latin-1, and decodes bytes
 * of unknown encoding. The refusal rests on the search, whose empty result means that the text
 * fits. The replacement does its own walk and gives a whole text or nothing.
 */
#include "base/Latin1Text.h"

#include "base/ShownText.h"

#include <QStringDecoder>

namespace crosmel {

QString firstNonLatin1(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() > 0xff)
            return text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
    }
    return QString();
}

std::optional<QString> latin1Refusal(const QString& what, const QString& text) {
    const QString character = firstNonLatin1(text);
    if (character.isEmpty())
        return std::nullopt;
    return QStringLiteral("%1 \"%2\" holds the character \"%3\", which a Latin-1 file cannot store")
        .arg(what, shownText(text), shownText(character));
}

std::optional<QString> latin1Letters(const QString& text) {
    QString letters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() <= 0xff) {
            letters += text[i];
            continue;
        }
        // A surrogate pair is decomposed as one character; the bound keeps a high surrogate that
        // ends the text to one unit.
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // The compatibility decomposition takes accents and ligatures apart; the marks go.
        const QString parts = text.mid(i, width).normalized(QString::NormalizationForm_KD);
        QString kept;
        for (const QChar part : parts) {
            if (part.category() == QChar::Mark_NonSpacing)
                continue;
            if (part.unicode() > 0xff)
                return std::nullopt;
            kept += part;
        }
        // A combining mark standing alone loses its only part above, so it counts as having no
        // letters.
        if (kept.isEmpty())
            return std::nullopt;
        letters += kept;
        i += width - 1;
    }
    return letters;
}

QString textOfForeignBytes(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace crosmel
