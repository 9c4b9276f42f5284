/*
 * Moves two indexes inwards past spaces; in a text of spaces alone they meet, which gives an empty
 * text.
 */
#include "base/TrimSpaces.h"

namespace crosmel {

QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace crosmel
