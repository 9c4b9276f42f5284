#pragma once

#include "base/Result.h"
#include "gds/LayerProperties.h"
#include "layout/LayoutModel.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace crosmel {

// A cell name that GDSII tools accept, made from a document's base name: letters, digits, "_",
// "?" and "$", other characters as "_", at most 32 of them; "TOP" when nothing is left.
QByteArray gdsCellName(const QString& baseName);

// The layout as a GDSII library with a user unit of 1 um and a database unit of 1 nm (one
// layout unit), holding one cell. Each area becomes a boundary on layer mask index + 1 (areas
// without a mask on layer 0), data type 0, its vertices rounded to whole nanometres, with the
// area's name and its mask's name and colour as properties; each mask without areas becomes a
// text on its layer carrying its name and colour. Dates are the stamp's. A fault, naming the
// file at path, when an area is not a closed polygon, has more vertices than a GDSII boundary
// holds or lies beyond 32-bit coordinates, or when Latin-1 cannot store a name.
Result<QByteArray> gdsFileBytes(const LayoutModel& layout, const QByteArray& cellName,
                                const QDateTime& stamp, const QString& path);

// The layer-properties entries of the layers gdsFileBytes writes: one per mask, with its name
// and colour, so that a layout viewer shows the layout as the program does.
std::vector<LayerEntry> gdsLayerEntries(const LayoutModel& layout);

// The layer-properties file beside a GDSII file: the same name ending in .lyp.
QString layerFileBeside(const QString& gdsPath);

// The time an export stamps on its file: SOURCE_DATE_EPOCH (seconds since 1970, in UTC) when
// the environment sets it to a whole number, so that exports of one layout are the same bytes;
// else the current time.
QDateTime gdsExportTime();

} // namespace crosmel
