#pragma once

#include "LayoutModel.h"

#include <cstdint>
#include <QString>

namespace crosmel {

// True when no area but the one at `ignore` is named exactly `name` (case-sensitive, no
// trimming). Pass an index that no area has to ask whether any area holds the name.
bool UniqueNameForArea(const LayoutModel& layout, const QString& name, std::int16_t ignore);

// The same over the masks, comparing the names without leading and trailing spaces.
bool UniqueNameForMask(const LayoutModel& layout, const QString& name, std::int16_t ignore);

// The name for a closed area: the typed name, or it followed by 1, 2, ... when taken; with
// nothing typed the first free number from area + 1 on. The area's own slot never counts.
QString NameForClosedArea(const LayoutModel& layout, const QString& typed, std::int16_t area);

} // namespace crosmel
