#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace crosmel {

// The error of a file that could not be saved, naming the file and the reason.
QString SaveFault(const QString& path, const QString& reason);

// Writes the bytes as the whole file at path, first to a temporary file in the same folder and
// only once all of them are there in the file's place; no backup is kept. On failure the file
// is as it was, and the result is the error (SaveFault).
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace crosmel
