#include "PictureFile.h"

#include "DocumentFiles.h"

#include <QBuffer>
#include <QDir>

namespace crosmel {

std::optional<QString> SavePicture(const QString& path, const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return QStringLiteral("%1 cannot be saved: the picture of the structure is too large.")
            .arg(QDir::toNativeSeparators(path));
    return WriteWholeFile(path, bytes);
}

} // namespace crosmel
