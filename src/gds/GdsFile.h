#pragma once

#include "base/ReadFile.h"
#include "base/Result.h"
#include "gds/GdsImport.h"
#include "gds/GdsLibrary.h"
#include "gds/LayerProperties.h"

#include <QString>

namespace crosmel {

// GDSII files larger than this are not read, nor gzip files that unpack to more; a layout's
// 10001 areas fit many times over.
inline constexpr qint64 GdsFileSizeLimit = 256 * MiB;

// Reads the GDSII file at path whole, when it is a regular file within the size limit,
// unpacks it when it is a gzip stream (.gds.gz), and checks it (readGdsBytes).
Result<GdsLibrary> readGdsFile(const QString& path);

// The cell of the library flattened into masks and areas (flattenGdsCell, gdsLayoutOf).
Result<GdsLayout> importGdsCell(const GdsLibrary& library, int cell, const QString& path,
                                const LayerStyles& styles = {});

} // namespace crosmel
