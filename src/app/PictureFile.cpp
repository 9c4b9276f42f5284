/*
 * Encodes the picture as PNG in memory first, so a null picture or failed encoding returns a fault
 * before any file is written.
 */
#include "app/PictureFile.h"

#include "base/WholeFile.h"

#include <QBuffer>

namespace crosmel {

std::optional<QString> SavePicture(const QString& path, const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return SaveFault(path, QStringLiteral("the picture of the structure is too large"));
    return WriteWholeFile(path, bytes);
}

} // namespace crosmel
