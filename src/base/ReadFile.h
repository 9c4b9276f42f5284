#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

namespace crosmel {

// Every file that comes in is read whole, and only when it is a regular file no larger than
// the limit of its kind: a folder, a named pipe, a device or a socket is refused by name, and
// so is a file above the limit, before any of it is read.

inline constexpr qint64 MiB = 1024 * 1024;

// The fault of a file that could not be read, naming the file and the reason.
Fault readFault(const QString& path, const QString& reason);

// Nothing when path names a regular file of at most sizeLimit bytes; else why it is not read.
Outcome checkFileToRead(const QString& path, qint64 sizeLimit);

// The whole file, checked as above first.
Result<QByteArray> readWholeFile(const QString& path, qint64 sizeLimit);

} // namespace crosmel
