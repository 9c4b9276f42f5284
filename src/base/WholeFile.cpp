#include "base/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace crosmel {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A name beside path that no file has yet.
QString unusedNameBeside(const QString& path) {
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1.%2.old").arg(path).arg(n);
        if (!QFile::exists(candidate))
            return candidate;
    }
}

} // namespace

QString SaveFault(const QString& path, const QString& reason) {
    return QStringLiteral("%1 cannot be saved: %2.").arg(QDir::toNativeSeparators(path), reason);
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes) {
    return WriteWholeFile(path,
                          [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

std::optional<QString> WriteWholeFile(const QString& path,
                                      const std::function<bool(QIODevice&)>& writeContents) {
    QSaveFile file(path);
    // Only a temporary file that holds every byte may take the file's place.
    if (!file.open(QIODevice::WriteOnly) || !writeContents(file) || !file.commit())
        return SaveFault(path, file.errorString());
    return std::nullopt;
}

std::optional<QString> SaveWithBackup(const QString& path, const QString& backupPath,
                                      const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return SaveFault(path, file.errorString());

    // The old backup is only put aside until the new file is in place, so that a failure can
    // bring back both files as they were.
    const bool hadBackup = QFile::exists(backupPath);
    const QString asideBackup = hadBackup ? unusedNameBeside(backupPath) : QString();
    if (hadBackup && !QFile::rename(backupPath, asideBackup))
        return SaveFault(
            path, QStringLiteral("its backup %1 cannot be replaced").arg(native(backupPath)));
    const auto restoreBackup = [&] {
        if (hadBackup)
            QFile::rename(asideBackup, backupPath);
    };

    const bool hadPrevious = QFile::exists(path);
    if (hadPrevious && !QFile::rename(path, backupPath)) {
        restoreBackup();
        return SaveFault(
            path, QStringLiteral("it cannot be moved to its backup %1").arg(native(backupPath)));
    }
    if (!file.commit()) {
        const QString reason = file.errorString();
        if (hadPrevious)
            QFile::rename(backupPath, path);
        restoreBackup();
        return SaveFault(path, reason);
    }
    if (hadBackup)
        QFile::remove(asideBackup);
    return std::nullopt;
}

} // namespace crosmel
