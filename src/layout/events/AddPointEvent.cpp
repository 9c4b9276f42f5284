/*
 * Takes back one vertex of the polygon being drawn and makes it again. The undo works through the
 * drawing steps on the current area, while the redo puts back the area copied into the record
 * before the undo.
 */
#include "layout/events/AddPointEvent.h"

#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoAddPoint(DrawingSteps& editor, LayoutEdit& edit, const AddPointKey& key) {
    LayoutModel& layout = edit.layout;
    // An upper bound of 1 means a single vertex, 3 means two, so at least two are needed here.
    if (!editor.drawingPolygon() || layout.Areas[layout.CurrentArea].upperBound() <= 2)
        return {.fault = UndoResult::Fault::AddPointWithoutPolygon};
    editor.takeBackVertex(key.x, key.y, key.previousX, key.previousY);
    edit.undo.Delete();
    showDrawnArea(layout, edit.indicators);
    return {.undone = true};
}

UndoResult undoEvent(const AddPointKey& key, UndoCase& undo) {
    return undoAddPoint(undo.drawing, undo.edit, key);
}

// A drawing event changes one area.
void takeBeforeUndo(const AddPointKey& key, const LayoutModel& layout, RedoRecord& record) {
    takeAreas(layout, key.area, key.area + 1, record);
}

void redoEvent(const AddPointKey&, const RedoRecord& after, LayoutModel& layout, RouteList&) {
    giveAreas(layout, after);
}

QString menuText(const AddPointKey&, const LayoutModel&) {
    return QStringLiteral("add vertex");
}

} // namespace crosmel
