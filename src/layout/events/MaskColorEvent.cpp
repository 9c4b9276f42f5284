/*
 * Undoes and redoes a colour change of one mask. The undo writes the key's colour back and makes
 * that mask the current one. The redo needs the mask as it was changed, so takeBeforeUndo copies
 * it while the new colour is still in place.
 */
#include "layout/events/MaskColorEvent.h"

#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoMaskColor(LayoutEdit& edit, const EditorModes& modes, const MaskColorKey& key) {
    LayoutModel& layout = edit.layout;
    if (!canvasQuiet(modes))
        return {};
    Indicators& indicators = edit.indicators;
    // The mask indicators are set after this call, so they end up naming the key's mask.
    showCurrentArea(layout, indicators);
    indicators.maskText = layout.Masks[key.mask].Name;
    indicators.mask.value = key.mask;
    layout.CurrentMask = key.mask;
    layout.Masks[key.mask].Color = key.color;
    edit.undo.Delete();
    return {.undone = true, .repaint = true};
}

UndoResult undoEvent(const MaskColorKey& key, UndoCase& undo) {
    return undoMaskColor(undo.edit, undo.modes, key);
}

void takeBeforeUndo(const MaskColorKey& key, const LayoutModel& layout, RedoRecord& record) {
    // For an index that names no mask the record stays empty, and redoEvent then changes nothing.
    if (isMaskIndex(key.mask))
        record.mask = layout.Masks[key.mask];
}

void redoEvent(const MaskColorKey& key, const RedoRecord& after, LayoutModel& layout, RouteList&) {
    if (after.mask)
        layout.Masks[key.mask] = *after.mask;
}

QString menuText(const MaskColorKey& key, const LayoutModel& layout) {
    return namedEventText("mask color", maskNameOfIndex(layout, key.mask));
}

} // namespace crosmel
