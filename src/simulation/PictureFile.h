#pragma once

#include "base/Result.h"
#include "simulation/ColumnComparison.h"
#include "simulation/CrossSection.h"
#include "simulation/FramedPicture.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace crosmel {

// The picture as a PNG file of palette entries, one byte per pixel, with the colours of
// crossSectionColors as its palette and 96 dots per inch.
QByteArray pngBytes(const CrossSectionImage& picture);

// The pictures, all of one size and at least one, as the frames of an animated PNG that
// shows each for frameMs milliseconds (1 to 65535) and starts again after the last; the first
// frame is also the still picture of viewers that show no animation.
QByteArray animatedPngBytes(const std::vector<CrossSectionImage>& frames, int frameMs);

// Saves the picture as a PNG file at path, replacing the file only once the whole picture has
// been written. On failure the result is the fault, naming the file and the reason.
Outcome savePicture(const QString& path, const CrossSectionImage& picture);

// The structure's picture (crossSectionPicture) as the bytes of a PNG file; a structure whose
// picture would be higher than MaxPictureHeight is refused with the height, before any of the
// picture is made, by a fault that names the file the picture was meant for.
Result<QByteArray> structurePngBytes(const QString& path, const SimColumns& columns,
                                     const std::vector<MaterialType>& materials);

// The picture with what the options add (framedPicture) as the bytes of a PNG file; plain
// options give structurePngBytes. Refused as above, or when the options cannot be met. With a
// comparison, its header (comparisonPicture) goes above the picture, within the options' height.
Result<QByteArray> framedPngBytes(const QString& path, const SimColumns& columns,
                                  const std::vector<MaterialType>& materials,
                                  const PictureOptions& options,
                                  const ColumnComparison* comparison = nullptr);

// The same picture as the text of an SVG file, refused when the options cannot be met.
Result<QByteArray> framedSvgBytes(const QString& path, const SimColumns& columns,
                                  const std::vector<MaterialType>& materials,
                                  const PictureOptions& options,
                                  const ColumnComparison* comparison = nullptr);

} // namespace crosmel
