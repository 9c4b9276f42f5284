/*
 * Gives the bottom event its four functions, of which the undo only reports that nothing is left
 * and keeps the event in place.
 */
#include "layout/events/BaseEvent.h"

#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoEvent(const BaseKey&, UndoCase&) {
    return {.nothingToUndo = true};
}

void takeBeforeUndo(const BaseKey&, const LayoutModel&, RedoRecord&) {}

void redoEvent(const BaseKey&, const RedoRecord&, LayoutModel&, RouteList&) {}

QString menuText(const BaseKey&, const LayoutModel&) {
    return QString();
}

} // namespace crosmel
