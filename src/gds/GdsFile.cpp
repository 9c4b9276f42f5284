#include "gds/GdsFile.h"

#include "gds/GdsReader.h"

#include <QDir>
#include <QFile>

namespace crosmel {

Result<GdsLibrary> ReadGdsFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fault{QStringLiteral("%1 cannot be read: %2.")
                         .arg(QDir::toNativeSeparators(path), file.errorString())};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fault{QStringLiteral("%1 cannot be read: %2.")
                         .arg(QDir::toNativeSeparators(path), file.errorString())};
    return ReadGdsBytes(bytes, path);
}

Result<GdsLayout> ImportGdsCell(const GdsLibrary& library, int cell, const QString& path) {
    const Result<std::vector<GdsFlatShape>> shapes = FlattenGdsCell(library, cell, path);
    if (const Fault* fault = std::get_if<Fault>(&shapes))
        return *fault;
    return GdsLayoutOf(std::get<std::vector<GdsFlatShape>>(shapes), path);
}

} // namespace crosmel
