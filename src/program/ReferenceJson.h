#pragma once

#include "base/Result.h"
#include "layout/CutLine.h"
#include "simulation/ColumnComparison.h"

#include <optional>
#include <QByteArray>
#include <QString>

namespace crosmel {

// The largest structure file read as a reference.
inline constexpr qint64 ReferenceJsonSizeLimit = 64 * 1024 * 1024;

// A structure written by --json, as a reference to compare with: its cut and its columns.
struct ReferenceStructure {
    float cutX = 0.0f;
    float cutY = 0.0f;
    CutDirection direction = CutDirection::Horizontal;
    // The route lines executed to build it; nothing when the file does not say.
    std::optional<int> stepsExecuted;
    ComparedColumns columns; // ColumnCount of them
};

// The reference in the bytes of a structure file; the fault names the file (path) and what is
// wrong: not JSON, a missing or mistyped cut, a step count that is not a whole number, or columns
// that are not 600 lists of layers each with a type letter and a thickness (null for one past the
// float range).
Result<ReferenceStructure> readReferenceBytes(const QString& path, const QByteArray& bytes);

// The reference in the structure file at path, read whole and checked first.
Result<ReferenceStructure> readReferenceJson(const QString& path);

} // namespace crosmel
