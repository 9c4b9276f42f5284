/*
 * Undoes and redoes a transposition of the areas by running the same transposeAreas again. Applied
 * twice it gives the layout it began with, so neither the key nor the RedoRecord has to hold any
 * area.
 */
#include "layout/events/TranspositionEvent.h"

#include "layout/AreaCommands.h"
#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoTransposition(LayoutEdit& edit, const EditorModes& modes) {
    LayoutModel& layout = edit.layout;
    if (!canvasQuiet(modes))
        return {};
    // Runs before showCurrentArea so that the indicators are filled from the transposed areas.
    transposeAreas(layout);
    showCurrentArea(layout, edit.indicators);
    edit.undo.Delete();
    return {.undone = true, .repaint = true};
}

UndoResult undoEvent(const TranspositionKey&, UndoCase& undo) {
    return undoTransposition(undo.edit, undo.modes);
}

void takeBeforeUndo(const TranspositionKey&, const LayoutModel&, RedoRecord&) {}

void redoEvent(const TranspositionKey&, const RedoRecord&, LayoutModel& layout, RouteList&) {
    transposeAreas(layout);
}

QString menuText(const TranspositionKey&, const LayoutModel&) {
    return QStringLiteral("transposition");
}

} // namespace crosmel
