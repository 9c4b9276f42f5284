#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace crosmel {

// The text before the extension of its file name: before the last "." that follows the last
// folder separator. A name without an extension comes back unchanged.
QString StripExt(const QString& text);

// True when the file can be opened for reading; it is closed again at once.
bool CheckFile(const QString& path);

// Saves the bytes as the file at path, keeping its previous version as backupPath (a backup
// that exists is replaced). The bytes are first written completely to a temporary file in the
// same folder; only then does the previous version become the backup and the new file take
// its place. On failure the file and its backup are as they were, and the result is the error,
// naming the file and the reason.
std::optional<QString> SaveWithBackup(const QString& path, const QString& backupPath,
                                      const QByteArray& bytes);

} // namespace crosmel
