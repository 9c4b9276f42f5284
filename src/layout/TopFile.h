#pragma once

#include "layout/LayoutModel.h"

#include <optional>
#include <QByteArray>
#include <QString>
#include <variant>

namespace crosmel {

// The layout file for the areas and masks in use: little-endian, no header. Names are written
// as 30 Latin-1 bytes, cut at 30 characters and padded with spaces. A name whose written part
// Latin-1 cannot store gives the reason instead (Latin1Refusal), naming the area or mask.
std::variant<QByteArray, QString> TopFileBytes(const LayoutModel& layout);

// Reads the layout file at path into the tables and counts of the layout; records above the
// new counts are not touched. Area names lose their leading and trailing spaces; mask names
// keep the padding; bytes after the last mask are ignored. The whole file is checked before
// the layout changes. A missing file reads as an empty layout. A file that cannot be read or
// is not a layout file leaves the layout empty (both counts 0); the result is then the error,
// naming the file and the fault.
std::optional<QString> ReadTopFile(const QString& path, LayoutModel& layout);

} // namespace crosmel
