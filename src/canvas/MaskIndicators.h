#pragma once

#include "layout/Indicators.h"
#include "layout/LayoutModel.h"

#include <QRgb>
#include <QString>

namespace crosmel {

// The Add mask command leaves the mask table's last record free.
inline constexpr int MaxMasksAddedByCommand = MaxMasks - 1;

// Appends a mask of the given name and makes it current; the mask selector grows by one and
// shows it. The record keeps the colour it last held. Refused (false) for an empty
// name or when the mask table is full.
bool AddMaskNamed(LayoutModel& layout, Indicators& indicators, const QString& name);

// The colour the mask colour button shows for a mask selector value: that mask's colour, or
// light grey when the value names no mask.
QRgb maskButtonColor(const LayoutModel& layout, int value);

} // namespace crosmel
