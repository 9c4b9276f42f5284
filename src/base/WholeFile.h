#pragma once

#include <functional>
#include <optional>
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace crosmel {

// The error of a file that could not be saved, naming the file and the reason.
QString SaveFault(const QString& path, const QString& reason);

// Writes the bytes as the whole file at path, first to a temporary file in the same folder and
// only once all of them are there in the file's place; no backup is kept. On failure the file
// is as it was, and the result is the error (SaveFault).
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

// The same for contents written in pieces: writeContents writes them to the temporary file and
// returns false when the file did not take a piece.
std::optional<QString> WriteWholeFile(const QString& path,
                                      const std::function<bool(QIODevice&)>& writeContents);

// Saves the bytes as the file at path, keeping its previous version as backupPath (a backup
// that exists is replaced). The bytes are first written completely to a temporary file in the
// same folder; only then does the previous version become the backup and the new file take
// its place. On failure the file and its backup are as they were, and the result is the error,
// naming the file and the reason.
std::optional<QString> SaveWithBackup(const QString& path, const QString& backupPath,
                                      const QByteArray& bytes);

} // namespace crosmel
