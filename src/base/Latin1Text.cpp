#include "base/Latin1Text.h"

#include "base/ShownText.h"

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

} // namespace crosmel
