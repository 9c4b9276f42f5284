/*
 * Adds masks to the layout's table while keeping the selector indicators in step, and looks up the
 * button colour for a selector value.
 */
#include "canvas/MaskIndicators.h"

#include "canvas/CanvasColors.h"

namespace crosmel {

bool AddMaskNamed(LayoutModel& layout, Indicators& indicators, const QString& name) {
    if (name.isEmpty() || layout.MaskCount >= MaxMasks)
        return false;
    // The old count is the new record's index: with two masks, index 2 becomes current and the
    // count 3.
    layout.CurrentMask = layout.MaskCount;
    layout.Masks[layout.MaskCount].Name = name;
    indicators.maskText = name;
    ++layout.MaskCount;
    ++indicators.mask.maximum;
    indicators.mask.value = layout.CurrentMask;
    return true;
}

QRgb maskButtonColor(const LayoutModel& layout, int value) {
    if (value < 0 || value >= layout.MaskCount)
        return NoMaskButtonColor;
    return maskColorToRgb(layout.Masks[value].Color);
}

} // namespace crosmel
