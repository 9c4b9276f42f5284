#pragma once

#include <optional>
#include <QImage>
#include <QString>

namespace crosmel {

// Saves the picture as a PNG file at path, replacing the file only once the whole picture has
// been written. On failure the result is the error, naming the file and the reason.
std::optional<QString> SavePicture(const QString& path, const QImage& picture);

} // namespace crosmel
