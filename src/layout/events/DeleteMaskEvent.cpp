#include "layout/events/DeleteMaskEvent.h"

#include "layout/LayoutUndo.h"
#include "layout/MaskCommands.h"

namespace crosmel {

UndoResult undoDeleteMask(LayoutEdit& edit, const EditorModes& modes, const DeleteMaskKey& key) {
    LayoutModel& layout = edit.layout;
    const int k = key.mask;
    // Every path that adds a mask keeps the table within its capacity.
    if (!canvasQuiet(modes) || layout.MaskCount >= MaxMasks)
        return {};
    layout.CurrentMask = key.mask;
    for (int j = layout.MaskCount; j > k; --j)
        layout.Masks[j] = layout.Masks[j - 1];
    layout.Masks[k] = MaskRecord{key.name, key.color};
    for (int i = 0; i < layout.AreaCount; ++i) {
        if (layout.Areas[i].MaskIndex >= k)
            ++layout.Areas[i].MaskIndex;
    }
    for (std::int16_t area : key.areas) {
        if (area < layout.AreaCount)
            layout.Areas[area].MaskIndex = key.mask;
    }

    edit.undo.Delete();
    ++layout.MaskCount;
    Indicators& indicators = edit.indicators;
    indicators.mask.maximum += 1;
    indicators.mask.value = k;
    if (layout.MaskCount >= 2)
        indicators.mask.enabled = true;
    // The key made area 0 current; the area box and the canvas follow, so that the areas
    // given back their mask are no longer shown without one.
    if (layout.AreaCount > 0) {
        indicators.area.value = layout.CurrentArea;
        indicators.areaText = layout.Areas[layout.CurrentArea].Name;
    }
    return {.undone = true, .selectMask = true, .repaint = true};
}

UndoResult undoEvent(const DeleteMaskKey& key, UndoCase& undo) {
    return undoDeleteMask(undo.edit, undo.modes, key);
}

void takeBeforeUndo(const DeleteMaskKey& key, const LayoutModel& layout, RedoRecord& record) {
    takeAreaMasks(layout, key.areas, record.areaMasks);
}

void redoEvent(const DeleteMaskKey& key, const RedoRecord&, LayoutModel& layout, RouteList&) {
    removeMaskRecord(layout, key.mask);
}

QString menuText(const DeleteMaskKey& key, const LayoutModel&) {
    return namedEventText("delete mask", key.name);
}

} // namespace crosmel
