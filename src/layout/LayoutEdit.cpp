/*
 * Looks up mask names and keeps the current mask and its indicators in step with an area's mask.
 */
#include "layout/LayoutEdit.h"

namespace crosmel {

QString maskNameOf(const LayoutModel& layout, int mask) {
    if (mask < 0 || mask >= layout.MaskCount)
        return QString();
    return layout.Masks[mask].Name;
}

void takeMaskOfArea(LayoutModel& layout, int area) {
    // The bound is the table's size, not AreaCount, so a record above those in use can be asked
    // too.
    if (area < 0 || area >= MaxAreas)
        return;
    const std::int16_t mask = layout.Areas[area].MaskIndex;
    if (mask >= 0 && mask < layout.MaskCount)
        layout.CurrentMask = mask;
}

void showCurrentMask(const LayoutModel& layout, Indicators& indicators) {
    indicators.maskText = maskNameOf(layout, layout.CurrentMask);
    indicators.mask.value = layout.CurrentMask;
}

} // namespace crosmel
