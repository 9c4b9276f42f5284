/*
 * Undoes and redoes the renaming of a mask. The undo looks the mask up by its new name and gives
 * it the old one. The redo writes the new name at the index that takeBeforeUndo found.
 */
#include "layout/events/RenameMaskEvent.h"

#include "base/TrimSpaces.h"
#include "layout/LayoutNames.h"
#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoRenameMask(LayoutEdit& edit, const EditorModes& modes, const RenameMaskKey& key) {
    LayoutModel& layout = edit.layout;
    if (!canvasQuiet(modes))
        return {};
    if (const int i = indexOfName(layout.Masks, layout.MaskCount, -1, key.newName); i >= 0) {
        layout.Masks[i].Name = key.oldName;
        // The shown text changes only when the renamed mask is the selected one; otherwise it
        // belongs to another mask.
        if (edit.indicators.mask.value == i)
            edit.indicators.maskText = key.oldName;
    }
    edit.undo.Delete();
    return {.undone = true};
}

UndoResult undoEvent(const RenameMaskKey& key, UndoCase& undo) {
    return undoRenameMask(undo.edit, undo.modes, key);
}

void takeBeforeUndo(const RenameMaskKey& key, const LayoutModel& layout, RedoRecord& record) {
    // Looked up while the new name is still in place; a negative result makes redoEvent do
    // nothing.
    record.renamed = indexOfName(layout.Masks, layout.MaskCount, -1, key.newName);
}

void redoEvent(const RenameMaskKey& key, const RedoRecord& after, LayoutModel& layout, RouteList&) {
    if (after.renamed >= 0)
        layout.Masks[after.renamed].Name = key.newName;
}

QString menuText(const RenameMaskKey& key, const LayoutModel&) {
    // A mask read from a file keeps the padding of its name.
    return QStringLiteral("rename mask %1 to %2")
        .arg(trimSpaces(key.oldName), trimSpaces(key.newName));
}

} // namespace crosmel
