#include "DocumentFiles.h"

#include "RouteFile.h"
#include "TopFile.h"
#include "WholeFile.h"

#include <algorithm>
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

QString StripExt(const QString& text) {
    const qsizetype dot = text.lastIndexOf(u'.');
    const qsizetype separator = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    return dot > separator ? text.left(dot) : text;
}

bool CheckFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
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

DocumentPair DocumentPairOf(const QString& chosenPath) {
    const QString base = StripExt(chosenPath);
    return {base + QStringLiteral(".sim"), base + QStringLiteral(".top")};
}

std::variant<OpenedDocuments, QString> ReadDocuments(const QString& chosenPath,
                                                     LayoutModel& layout) {
    OpenedDocuments opened{DocumentPairOf(chosenPath), {}};
    const QString& route = opened.files.SimFileName;
    const auto fail = [&layout](const QString& error) {
        layout.AreaCount = 0;
        layout.MaskCount = 0;
        return error;
    };
    if (!QFile::exists(route) && !QFile::exists(opened.files.TopFileName))
        return fail(QStringLiteral("Neither %1 nor %2 exists.")
                        .arg(native(route), native(opened.files.TopFileName)));
    if (QFile::exists(route)) {
        QFile file(route);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (file.error() != QFileDevice::NoError)
            return fail(
                QStringLiteral("%1 cannot be read: %2.").arg(native(route), file.errorString()));
        opened.routeLines = RouteFileLines(bytes);
    }
    if (const auto error = ReadTopFile(opened.files.TopFileName, layout))
        return *error;
    return opened;
}

} // namespace crosmel
