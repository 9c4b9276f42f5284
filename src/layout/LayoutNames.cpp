/*
 * Answers whether names are free and finds new ones for the areas and masks of a layout, without
 * changing it. Area names are compared exactly and mask names after trimSpaces, so Gate with a
 * trailing space is another area name but the same mask name. The loops over the tables stop at
 * the table size even when the stored count is larger.
 */
#include "layout/LayoutNames.h"

#include "base/TrimSpaces.h"

#include <algorithm>
#include <QSet>

namespace crosmel {

bool UniqueNameForArea(const LayoutModel& layout, const QString& name, std::int16_t ignore) {
    const int count = std::min<int>(layout.AreaCount, MaxAreas);
    for (int i = 0; i < count; ++i) {
        if (i != ignore && layout.Areas[i].Name == name)
            return false;
    }
    return true;
}

bool UniqueNameForMask(const LayoutModel& layout, const QString& name, std::int16_t ignore) {
    const QString wanted = trimSpaces(name);
    const int count = std::min<int>(layout.MaskCount, MaxMasks);
    for (int i = 0; i < count; ++i) {
        if (i != ignore && trimSpaces(layout.Masks[i].Name) == wanted)
            return false;
    }
    return true;
}

QStringList maskNamesForRoute(const LayoutModel& layout) {
    QStringList names;
    QSet<QString> listed;
    const int count = std::min<int>(layout.MaskCount, MaxMasks);
    for (int i = 0; i < count; ++i) {
        const QString name = trimSpaces(layout.Masks[i].Name);
        // The name is already trimmed, so a space found here lies inside it: a mask called Main
        // Gate is left out.
        if (name.isEmpty() || name.contains(u' ') || listed.contains(name))
            continue;
        listed.insert(name);
        names << name;
    }
    return names;
}

QString nameForClosedArea(const LayoutModel& layout, const QString& typed, std::int16_t area) {
    // The same answers as asking UniqueNameForArea for each candidate, in one pass.
    QSet<QString> taken;
    const int count = std::min<int>(layout.AreaCount, MaxAreas);
    for (int i = 0; i < count; ++i) {
        if (i != area)
            taken.insert(layout.Areas[i].Name);
    }
    if (!typed.isEmpty()) {
        if (!taken.contains(typed))
            return typed;
        // The search ends because the taken names are finite and each suffix gives a new string.
        // With Gate and Gate1 taken, the answer is Gate2.
        for (int suffix = 1;; ++suffix) {
            const QString candidate = typed + QString::number(suffix);
            if (!taken.contains(candidate))
                return candidate;
        }
    }
    // For area 2 the first candidate is 3, and 4 follows if another area is already called 3.
    for (int number = area + 1;; ++number) {
        const QString candidate = QString::number(number);
        if (!taken.contains(candidate))
            return candidate;
    }
}

} // namespace crosmel
