#pragma once

#include "layout/LayoutModel.h"

#include <cstdint>
#include <QString>
#include <QStringList>
#include <vector>

namespace crosmel {

// True when no area but the one at `ignore` is named exactly `name` (case-sensitive, no
// trimming). Pass an index that no area has to ask whether any area holds the name.
bool UniqueNameForArea(const LayoutModel& layout, const QString& name, std::int16_t ignore);

// The same over the masks, comparing the names without leading and trailing spaces.
bool UniqueNameForMask(const LayoutModel& layout, const QString& name, std::int16_t ignore);

// The names a MASK line of the route can give for the masks in use, in table order: each
// without its outer blanks and once, leaving out the names that hold a blank or nothing.
QStringList maskNamesForRoute(const LayoutModel& layout);

// The name for a closed area: the typed name, or it followed by 1, 2, ... when taken; with
// nothing typed the first free number from area + 1 on. The area's own slot never counts.
QString nameForClosedArea(const LayoutModel& layout, const QString& typed, std::int16_t area);

// The first of the `count` records in use named exactly `name`, or -1. The `preferred` record
// wins when it carries the name, so that of two records with one name the current one is found.
template <typename Table>
int indexOfName(const Table& records, int count, int preferred, const QString& name) {
    if (preferred >= 0 && preferred < count && records[preferred].Name == name)
        return preferred;
    for (int i = 0; i < count; ++i) {
        if (records[i].Name == name)
            return i;
    }
    return -1;
}

} // namespace crosmel
