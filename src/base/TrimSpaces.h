#pragma once

#include <QString>

namespace crosmel {

// The text without its leading and trailing space characters; other white space is kept.
// Names and fields of the program's files are compared and cleaned this way.
QString trimSpaces(const QString& text);

} // namespace crosmel
