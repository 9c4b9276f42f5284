#include "base/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace crosmel {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

std::function<bool(QIODevice&)> allOf(const QByteArray& bytes) {
    return [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); };
}

// Writes the contents into the open temporary file and syncs it to the disk, so that the file
// is whole before anything points to it. The reason of a failure, or an empty text.
QString writeSynced(QSaveFile& file, const std::function<bool(QIODevice&)>& writeContents) {
    errno = 0;
    if (!writeContents(file) || !file.flush())
        return errno != 0 ? systemReason(errno) : file.errorString();
    if (::fsync(file.handle()) != 0)
        return systemReason(errno);
    return QString();
}

Outcome commitSynced(QSaveFile& file, const QString& path) {
    if (!file.commit())
        return saveFault(path, file.errorString());
    return std::monostate{};
}

// Makes the backup hold the file as it is now by copying it, for folders that take no second
// link to a file.
Outcome copyToBackup(const QString& path, const QString& backupPath) {
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly))
        return saveFault(path, old.errorString());
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError)
        return saveFault(path, old.errorString());
    QSaveFile backup(backupPath);
    if (!backup.open(QIODevice::WriteOnly))
        return saveFault(backupPath, backup.errorString());
    if (const QString reason = writeSynced(backup, allOf(bytes)); !reason.isEmpty())
        return saveFault(backupPath, reason);
    return commitSynced(backup, backupPath);
}

// Makes the backup a second link to the file as it is now, replacing the old backup in one
// step; the file itself is not touched.
Outcome linkAsBackup(const QString& path, const QString& backupPath) {
    const QByteArray file = QFile::encodeName(path);
    const QByteArray backup = QFile::encodeName(backupPath);
    const QByteArray link = backup + ".link";
    ::unlink(link.constData());
    if (::link(file.constData(), link.constData()) != 0) {
        const int error = errno;
        if (error == EPERM || error == EMLINK || error == EXDEV || error == ENOTSUP ||
            error == ENOSYS)
            return copyToBackup(path, backupPath);
        return saveFault(path, QStringLiteral("its backup %1 cannot be made: %2")
                                   .arg(native(backupPath), systemReason(error)));
    }
    if (::rename(link.constData(), backup.constData()) != 0) {
        const int error = errno;
        ::unlink(link.constData());
        return saveFault(path, QStringLiteral("its backup %1 cannot be replaced: %2")
                                   .arg(native(backupPath), systemReason(error)));
    }
    return std::monostate{};
}

} // namespace

Fault saveFault(const QString& path, const QString& reason) {
    return {QStringLiteral("%1 cannot be saved: %2.").arg(native(path), reason)};
}

Outcome writeWholeFile(const QString& path, const QByteArray& bytes) {
    return writeWholeFile(path, allOf(bytes));
}

Outcome writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& writeContents) {
    if (QFileInfo(path).isDir())
        return saveFault(path, QStringLiteral("it is a folder"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFault(path, file.errorString());
    if (const QString reason = writeSynced(file, writeContents); !reason.isEmpty())
        return saveFault(path, reason);
    return commitSynced(file, path);
}

Outcome saveWithBackup(const QString& path, const QString& backupPath, const QByteArray& bytes) {
    if (QFileInfo(path).isDir())
        return saveFault(path, QStringLiteral("it is a folder"));
    if (QFileInfo(backupPath).isDir())
        return saveFault(path, QStringLiteral("its backup %1 is a folder").arg(native(backupPath)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFault(path, file.errorString());
    if (const QString reason = writeSynced(file, allOf(bytes)); !reason.isEmpty())
        return saveFault(path, reason);
    if (QFileInfo::exists(path)) {
        const Outcome backup = linkAsBackup(path, backupPath);
        if (std::holds_alternative<Fault>(backup))
            return backup;
    }
    return commitSynced(file, path);
}

} // namespace crosmel
