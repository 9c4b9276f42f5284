/*
 * Undoes and redoes the renaming of an area. The undo finds the area by its new name, not by an
 * index in the key. The redo uses the index that takeBeforeUndo recorded.
 */
#include "layout/events/RenameAreaEvent.h"

#include "layout/LayoutNames.h"
#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoRenameArea(LayoutEdit& edit, const EditorModes& modes, const RenameAreaKey& key) {
    LayoutModel& layout = edit.layout;
    if (!canvasQuiet(modes))
        return {};
    // If no area bears the new name, nothing is renamed, yet the event is still deleted and
    // reported as undone.
    if (const int i = indexOfName(layout.Areas, layout.AreaCount, -1, key.newName); i >= 0) {
        layout.Areas[i].Name = key.oldName;
        if (edit.indicators.area.value == i)
            edit.indicators.areaText = key.oldName;
    }
    edit.undo.Delete();
    return {.undone = true};
}

UndoResult undoEvent(const RenameAreaKey& key, UndoCase& undo) {
    return undoRenameArea(undo.edit, undo.modes, key);
}

void takeBeforeUndo(const RenameAreaKey& key, const LayoutModel& layout, RedoRecord& record) {
    // The search must run before the undo, since afterwards the area no longer bears the new name.
    record.renamed = indexOfName(layout.Areas, layout.AreaCount, -1, key.newName);
}

void redoEvent(const RenameAreaKey& key, const RedoRecord& after, LayoutModel& layout, RouteList&) {
    if (after.renamed >= 0)
        layout.Areas[after.renamed].Name = key.newName;
}

QString menuText(const RenameAreaKey& key, const LayoutModel&) {
    return QStringLiteral("rename area %1 to %2").arg(key.oldName, key.newName);
}

} // namespace crosmel
