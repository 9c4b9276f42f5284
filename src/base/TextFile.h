#pragma once

#include "base/ReadFile.h"
#include "base/Result.h"

#include <QByteArray>
#include <QStringList>

namespace crosmel {

// The program's text files (the route file and the material type file) hold one Latin-1 line
// per entry, each followed by CR LF. Far above any real document, these limits keep a file that
// is not one from taking the memory: a text file holds at most 64 MiB in at most 100 000 lines
// of at most 4096 characters each (the line end not counted).
inline constexpr qint64 TextFileSizeLimit = 64 * MiB;
inline constexpr qsizetype TextFileLineLimit = 100000;
inline constexpr qsizetype TextLineLengthLimit = 4096;

// The bytes of a file holding these lines; no lines give no bytes. A line that Latin-1 cannot
// store (latin1Refusal) or that is longer than the limit, and more lines than the limit, give
// the reason instead, naming the line by its number from 1.
Result<QByteArray> textFileBytes(const QStringList& lines);

// Every line of a file, each without its line end (CR LF, or a bare LF); a last line without
// a line end is read as well. The lines are not parsed. Bytes beyond the limits above give
// the reason instead, naming the first line that is too long by its number from 1.
Result<QStringList> textFileLines(const QByteArray& bytes);

// The lines of the text file at path (readWholeFile, then textFileLines); a fault names the file.
Result<QStringList> readTextFile(const QString& path);

} // namespace crosmel
