/*
 * Undoes and redoes a route edit by assigning the route from before or after it; the key holds
 * both, so takeBeforeUndo records nothing and the layout stays untouched.
 */
#include "layout/events/RouteEditEvent.h"

#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoEvent(const RouteEditKey& key, UndoCase& undo) {
    undo.route = key.edit.before;
    undo.edit.undo.Delete();
    return {.undone = true, .routeChanged = true};
}

void takeBeforeUndo(const RouteEditKey&, const LayoutModel&, RedoRecord&) {}

void redoEvent(const RouteEditKey& key, const RedoRecord&, LayoutModel&, RouteList& route) {
    route = key.edit.after;
}

QString menuText(const RouteEditKey& key, const LayoutModel&) {
    return routeEditText(key.edit);
}

} // namespace crosmel
