#pragma once

#include "base/Result.h"
#include "gds/GdsImport.h"
#include "gds/GdsLibrary.h"

#include <QString>

namespace crosmel {

// Reads the GDSII file at path whole and checks it (ReadGdsBytes).
Result<GdsLibrary> ReadGdsFile(const QString& path);

// The cell of the library flattened into masks and areas (FlattenGdsCell, GdsLayoutOf).
Result<GdsLayout> ImportGdsCell(const GdsLibrary& library, int cell, const QString& path);

} // namespace crosmel
