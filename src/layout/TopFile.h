#pragma once

#include "base/ReadFile.h"
#include "base/Result.h"
#include "layout/LayoutModel.h"

#include <QByteArray>
#include <QString>

namespace crosmel {

// A layout file holds at most 256 MiB, far above any real layout; a larger file is refused
// before it is read, and a layout that would need more is refused before it is written.
inline constexpr qint64 TopFileSizeLimit = 256 * MiB;

// The layout file for the areas and masks in use: little-endian, no header. Names are written
// as 30 Latin-1 bytes, cut at 30 characters and padded with spaces. A name whose written part
// Latin-1 cannot store gives the reason instead (latin1Refusal), naming the area or mask; so
// does a layout larger than the limit.
Result<QByteArray> topFileBytes(const LayoutModel& layout);

// Reads the layout file at path into the layout, each record as it comes from the file and is
// checked. The counts are set to 0 first and to those of the file only once the whole file has
// been read and checked: until then, and for good when the file is refused, the layout holds no
// area and no mask, though the records above the counts may hold what was read. So the caller
// reads into a layout of its own and takes it over only when the read succeeds. Records the
// table holds keep their storage. Area names lose their leading and trailing spaces; mask names
// keep the padding; bytes after the last mask are ignored. A missing file reads as an empty
// layout. A file that cannot be read, is no regular file, is larger than the limit or is not a
// layout file gives the fault, naming the file.
Outcome ReadTopFile(const QString& path, LayoutModel& layout);

// Reads the bytes of a layout file that are in memory already, with the same checks and results
// as ReadTopFile; path only names the file in a fault.
Outcome readTopFileBytes(const QByteArray& bytes, const QString& path, LayoutModel& layout);

} // namespace crosmel
