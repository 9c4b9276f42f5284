/*
 * Carries out the commands on the mask table: delete, rename and recolour. A command first checks
 * that its mask exists and that something would change, then records the old value in the undo
 * stack and alters the layout. Areas refer to masks by index, so deleting one also has to renumber
 * the areas' references.
 */
#include "layout/MaskCommands.h"

#include "base/TrimSpaces.h"
#include "layout/LayoutNames.h"

#include <algorithm>

namespace crosmel {

int shownMask(const LayoutModel& layout, const QString& maskText) {
    // Masks added with the same name are told apart by the current mask.
    return indexOfName(layout.Masks, layout.MaskCount, layout.CurrentMask, maskText);
}

bool deleteMask(LayoutEdit& edit) {
    LayoutModel& layout = edit.layout;
    Indicators& indicators = edit.indicators;
    if (layout.MaskCount < 2)
        return false;
    const int k = shownMask(layout, indicators.maskText);
    if (k < 0)
        return false;

    // The name and colour are copied before the removal, which moves the next mask into slot k.
    // The areas that lose their mask are known only afterwards and are filled in then.
    DeleteMaskKey key{
        0, static_cast<std::int16_t>(k), layout.Masks[k].Name, {}, layout.Masks[k].Color};
    key.areas = removeMaskRecord(layout, k);
    edit.undo.Add(std::move(key));
    // Deleting mask 0 while it is current keeps index 0, which by now holds the former mask 1. The
    // name shown below is therefore read after the move.
    layout.CurrentMask = static_cast<std::int16_t>(std::max(0, layout.CurrentMask - 1));
    indicators.mask.value = std::max(0, indicators.mask.value - 1);
    indicators.mask.maximum -= 1;
    // The count drops only after removeMaskRecord, whose last loop needs the old count to move the
    // final mask down.
    --layout.MaskCount;
    indicators.maskText = layout.Masks[layout.CurrentMask].Name;
    return true;
}

std::vector<std::int16_t> removeMaskRecord(LayoutModel& layout, int k) {
    std::vector<std::int16_t> areas;
    // With k = 1, areas that had masks 0, 1 and 2 end up with 0, NoMask and 1.
    for (int i = 0; i < layout.AreaCount; ++i) {
        std::int16_t& mask = layout.Areas[i].MaskIndex;
        if (mask == k) {
            areas.push_back(static_cast<std::int16_t>(i));
            mask = NoMask;
        } else if (mask > k) {
            --mask;
        }
    }
    for (int j = k + 1; j < layout.MaskCount; ++j)
        layout.Masks[j - 1] = layout.Masks[j];
    return areas;
}

bool renameMask(LayoutEdit& edit, int mask, const QString& name) {
    LayoutModel& layout = edit.layout;
    if (mask < 0 || mask >= layout.MaskCount)
        return false;
    // Masks are told apart without their blanks, so a name that differs only in them is the same.
    if (trimSpaces(name) == trimSpaces(layout.Masks[mask].Name))
        return false;
    // The key takes the old name, so it has to be built before the record is overwritten.
    edit.undo.Add(RenameMaskKey{layout.CurrentArea, name, layout.Masks[mask].Name});
    layout.Masks[mask].Name = name;
    return true;
}

bool hasCurrentMask(const LayoutModel& layout) {
    return layout.CurrentMask >= 0 && layout.CurrentMask < layout.MaskCount;
}

bool changeMaskColor(LayoutEdit& edit, std::int32_t color) {
    LayoutModel& layout = edit.layout;
    if (!hasCurrentMask(layout))
        return false;
    MaskRecord& mask = layout.Masks[layout.CurrentMask];
    if (mask.Color == color)
        return false;
    edit.undo.Add(MaskColorKey{layout.CurrentArea, layout.CurrentMask, mask.Color});
    mask.Color = color;
    return true;
}

} // namespace crosmel
