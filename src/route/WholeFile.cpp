#include "WholeFile.h"

#include <QDir>
#include <QSaveFile>

namespace crosmel {

QString SaveFault(const QString& path, const QString& reason) {
    return QStringLiteral("%1 cannot be saved: %2.").arg(QDir::toNativeSeparators(path), reason);
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Only a temporary file that holds every byte may take the file's place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return SaveFault(path, file.errorString());
    return std::nullopt;
}

} // namespace crosmel
