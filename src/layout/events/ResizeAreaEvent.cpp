/*
 * Undoes and redoes a resize of one area. The undo writes the vertices, name and mask of the key
 * into the layout's current area. The redo gives back the area record that takeBeforeUndo copied.
 */
#include "layout/events/ResizeAreaEvent.h"

#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoResizeArea(LayoutEdit& edit, const EditorModes& modes, const ResizeAreaKey& key) {
    LayoutModel& layout = edit.layout;
    // The resize mode itself blocks this undo, so the vertices are not replaced while they are
    // being changed.
    if (!canvasQuiet(modes) || modes.resizingArea)
        return {};
    showCurrentArea(layout, edit.indicators);
    AreaRecord& area = layout.Areas[layout.CurrentArea];
    area.MaskIndex = key.maskIndex;
    area.Name = key.name;
    area.Points = key.points;
    edit.undo.Delete();
    return {.undone = true, .repaint = true};
}

UndoResult undoEvent(const ResizeAreaKey& key, UndoCase& undo) {
    return undoResizeArea(undo.edit, undo.modes, key);
}

void takeBeforeUndo(const ResizeAreaKey& key, const LayoutModel& layout, RedoRecord& record) {
    // The end is exclusive: area 4 gives the range 4 to 5, which is area 4 alone.
    takeAreas(layout, key.area, key.area + 1, record);
}

void redoEvent(const ResizeAreaKey&, const RedoRecord& after, LayoutModel& layout, RouteList&) {
    giveAreas(layout, after);
}

QString menuText(const ResizeAreaKey& key, const LayoutModel&) {
    return namedEventText("resize area", key.name);
}

} // namespace crosmel
