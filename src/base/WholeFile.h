#pragma once

#include "base/Result.h"

#include <functional>
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace crosmel {

// The fault of a file that could not be saved, naming the file and the reason.
Fault saveFault(const QString& path, const QString& reason);

// Writes the bytes as the whole file at path, first to a temporary file in the same folder that
// is synced to the disk, and only then moves it into the file's place in one step; no backup is
// kept. On failure the file is as it was, and the result is the fault (saveFault).
Outcome writeWholeFile(const QString& path, const QByteArray& bytes);

// The same for contents written in pieces: writeContents writes them to the temporary file and
// returns false when the file did not take a piece.
Outcome writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& writeContents);

// Saves the bytes as the file at path, keeping its previous version as backupPath (a backup
// that exists is replaced). The bytes are first written to a temporary file in the same folder
// and synced; then the previous version becomes the backup by a second link to it (or a copy
// where the folder takes no links); then the temporary file replaces the file in one step. So
// whenever the program stops, the file's path holds the previous version or the new one, whole,
// and the backup is whole. A folder at either path is refused before anything changes. On
// failure the file is as it was, and the result is the fault, naming the file and the reason.
Outcome saveWithBackup(const QString& path, const QString& backupPath, const QByteArray& bytes);

} // namespace crosmel
