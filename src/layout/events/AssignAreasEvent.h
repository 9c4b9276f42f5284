#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>
#include <vector>

namespace crosmel {

struct AssignAreasKey {
    static constexpr UndoEventType type = UndoEventType::AssignAreas;
    std::int16_t zero = 0;
    // Pairs: area index, then the mask index the area had before the dialog.
    std::vector<std::int16_t> pairs;
};

// Gives the areas the masks they had before the dialog.
UndoResult undoAssignAreas(LayoutEdit& edit, const EditorModes& modes, const AssignAreasKey& key);

UndoResult undoEvent(const AssignAreasKey& key, UndoCase& undo);
void takeBeforeUndo(const AssignAreasKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const AssignAreasKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const AssignAreasKey& key, const LayoutModel& layout);

} // namespace crosmel
