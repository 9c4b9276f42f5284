#pragma once

#include "base/Result.h"

#include <functional>
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace crosmel {

// The fault of a file that could not be saved, naming the file and the reason.
Fault saveFault(const QString& path, const QString& reason);

// How a written file is kept through a power loss.
enum class Durability {
    // The file is on the disk before it takes its name, and its name before the write returns:
    // for what the user made and the program cannot make again.
    Synced,
    // The file takes its name in one step, and the system writes it to the disk in its own
    // time: for what is made again from other files (the structure's JSON, its pictures).
    Derived,
};

// Writes the bytes as the whole file at path. A regular file, or a name that is not taken yet,
// gets a new file written beside it that only then takes its place in one step; no backup is
// kept. A named pipe or a character device is written into as it is. A symbolic link is
// followed to the file it names. A folder, a block device or a socket is refused by what it is,
// and so is a regular file that this user may not write, though its folder would let it go.
// On failure the file is as it was, and the result is the fault (saveFault).
Outcome writeWholeFile(const QString& path, const QByteArray& bytes,
                       Durability durability = Durability::Synced);

// The same for contents written in pieces: writeContents writes them to the file and returns
// false when the file did not take a piece.
Outcome writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& writeContents,
                       Durability durability = Durability::Synced);

// Waits, at most timeoutMs, while another save of the file at path is still writing it (a
// program started at the same time writing the same file, say). True once no save holds it:
// it ended, or there was none.
bool waitForSaveUnderWay(const QString& path, int timeoutMs);

// The name of a document's backup, from the name of the document's file.
using BackupName = std::function<QString(const QString& file)>;

// Saves the bytes as the document at path, keeping its previous version as its backup (a
// backup that exists is replaced). A symbolic link at path is followed: the file it names is
// saved, with its backup beside it (backupOf of that file), and the link stays. The bytes are
// first written beside the file and synced to the disk; then the previous version becomes the
// backup by a second link to it (or a copy where the folder takes no links); then the new file
// takes the file's place in one step, and the folder is synced. So whenever the program stops,
// the file holds the previous version or the new one, whole, and the backup is whole; what a
// save that was stopped left beside them is removed by the next save of the document. Only a
// regular file (or a name not yet taken) is saved over, and only a regular file or a link
// becomes a backup: anything else at either name is refused before anything changes. On
// failure the file is as it was, and the result is the fault, naming the file and the reason.
Outcome saveWithBackup(const QString& path, const BackupName& backupOf, const QByteArray& bytes);

} // namespace crosmel
