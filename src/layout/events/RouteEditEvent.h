#pragma once

#include "layout/events/EventFunctions.h"
#include "route/RouteEditing.h"

#include <cstdint>

namespace crosmel {

// Route edits share the one history with the layout's events, in the order they were made.
struct RouteEditKey {
    static constexpr UndoEventType type = UndoEventType::RouteEdit;
    RouteEdit edit;
};

UndoResult undoEvent(const RouteEditKey& key, UndoCase& undo);
void takeBeforeUndo(const RouteEditKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const RouteEditKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const RouteEditKey& key, const LayoutModel& layout);

} // namespace crosmel
