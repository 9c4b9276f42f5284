/*
 * Undoes a mask assignment by writing the old mask index from the key into each area. The new
 * masks are recorded before that, so the event's own redo has nothing to do.
 */
#include "layout/events/AssignAreasEvent.h"

#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoAssignAreas(LayoutEdit& edit, const EditorModes& modes, const AssignAreasKey& key) {
    LayoutModel& layout = edit.layout;
    if (!canvasQuiet(modes))
        return {};
    // Pairs 2, 0, 5, 1 give area 2 mask 0 and area 5 mask 1; an empty list or a leftover last
    // element is passed over.
    for (std::size_t p = 0; p + 1 < key.pairs.size(); p += 2) {
        if (key.pairs[p] < layout.AreaCount)
            layout.Areas[key.pairs[p]].MaskIndex = key.pairs[p + 1];
    }
    edit.undo.Delete();
    return {.undone = true, .selectArea = true};
}

UndoResult undoEvent(const AssignAreasKey& key, UndoCase& undo) {
    return undoAssignAreas(undo.edit, undo.modes, key);
}

void takeBeforeUndo(const AssignAreasKey& key, const LayoutModel& layout, RedoRecord& record) {
    takeAreaMasks(layout, areasOfPairs(key.pairs), record.areaMasks);
}

// The masks the undo took from the areas come back with the record.
void redoEvent(const AssignAreasKey&, const RedoRecord&, LayoutModel&, RouteList&) {}

QString menuText(const AssignAreasKey&, const LayoutModel&) {
    return QStringLiteral("assign areas");
}

} // namespace crosmel
