#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

namespace crosmel {

// Whether the bytes begin as a gzip stream does.
bool isGzipStream(const QByteArray& bytes);

// The bytes a gzip stream (one member or several in a row) holds, as gzip and KLayout read
// it. A fault names the file at path when the stream is damaged or cut short, or when it
// holds more than sizeLimit bytes, found before more than that is held in memory.
Result<QByteArray> gunzip(const QByteArray& bytes, qint64 sizeLimit, const QString& path);

} // namespace crosmel
