#pragma once

#include <QByteArray>
#include <QStringList>
#include <variant>

namespace crosmel {

// The program's text files (the route file and the material type file) hold one Latin-1 line
// per entry, each followed by CR LF.

// The bytes of a file holding these lines; no lines give no bytes. A line that Latin-1 cannot
// store gives the reason instead (Latin1Refusal), naming it by its number from 1.
std::variant<QByteArray, QString> TextFileBytes(const QStringList& lines);

// Every line of a file, each without its line end (CR LF, or a bare LF); a last line without
// a line end is read as well. The lines are not parsed.
QStringList TextFileLines(const QByteArray& bytes);

} // namespace crosmel
