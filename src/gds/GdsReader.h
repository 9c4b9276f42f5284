#pragma once

#include "base/Result.h"
#include "gds/GdsLibrary.h"

#include <QByteArray>
#include <QString>

namespace crosmel {

// The cells of a GDSII stream with their shapes and references, checked record by record
// before any of it is used: every record's length and data type, the units, that every
// element ends and every referenced cell is in the file. Text, node and other records that
// carry no shape are passed over. A fault names the file at path and what is wrong.
Result<GdsLibrary> readGdsBytes(const QByteArray& bytes, const QString& path);

} // namespace crosmel
