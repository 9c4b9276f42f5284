#pragma once

#include <optional>
#include <QString>

namespace crosmel {

// Every file of the program stores its text in Latin-1, one byte per character.

// The first character of the text that Latin-1 cannot store (it may take two UTF-16 units),
// or an empty text when Latin-1 can store all of it.
QString firstNonLatin1(const QString& text);

// Why a file cannot store the text, which `what` names (such as "line 3"): the text and its
// first character that Latin-1 cannot store. Nothing when Latin-1 can store all of it.
std::optional<QString> latin1Refusal(const QString& what, const QString& text);

// The text with every character that Latin-1 cannot store replaced by the Latin-1 letters it
// is made of ("ő" becomes "o", the ligature "ﬁ" "fi"); nothing when a character has none.
std::optional<QString> latin1Letters(const QString& text);

// Text of a file of another program, which may be UTF-8 or single bytes: UTF-8 where the bytes
// are valid UTF-8, else Latin-1.
QString textOfForeignBytes(const QByteArray& bytes);

} // namespace crosmel
