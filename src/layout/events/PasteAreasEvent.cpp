/*
 * Undoes and redoes a paste of areas. Pasted areas lie at the end of the area list, so the undo
 * only lowers the count to what it was. The redo puts back the records that takeBeforeUndo copied.
 */
#include "layout/events/PasteAreasEvent.h"

#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoPasteAreas(LayoutEdit& edit, const EditorModes& modes, const PasteAreasKey& key) {
    LayoutModel& layout = edit.layout;
    if (!canvasQuiet(modes) || modes.pickingPastePoint)
        return {};
    showCurrentArea(layout, edit.indicators);
    layout.AreaCount = key.areaCountBefore;
    // The maximum is an index, not a count: 3 areas give 2, and none give -1.
    edit.indicators.area.maximum = key.areaCountBefore - 1;
    edit.AreaBuffer = key.buffer;
    edit.undo.Delete();
    return {.undone = true, .repaint = true};
}

UndoResult undoEvent(const PasteAreasKey& key, UndoCase& undo) {
    return undoPasteAreas(undo.edit, undo.modes, key);
}

void takeBeforeUndo(const PasteAreasKey& key, const LayoutModel& layout, RedoRecord& record) {
    // With 3 areas before the paste and 5 now, areas 3 and 4 are taken.
    takeAreas(layout, key.areaCountBefore, layout.AreaCount, record);
}

void redoEvent(const PasteAreasKey&, const RedoRecord& after, LayoutModel& layout, RouteList&) {
    giveAreas(layout, after);
}

QString menuText(const PasteAreasKey&, const LayoutModel&) {
    return QStringLiteral("paste areas");
}

} // namespace crosmel
