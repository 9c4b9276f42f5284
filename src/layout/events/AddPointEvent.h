/*
 * Describes one added vertex for the history, by its own point and the previous one, with the
 * functions that undo, redo and name it.
 */
#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>

namespace crosmel {

struct AddPointKey {
    static constexpr UndoEventType type = UndoEventType::AddPoint;
    // Made the current area before the undo runs, so undoAddPoint works on the layout's current
    // area instead of reading this.
    std::int16_t area = 0;
    float x = 0.0f;
    float y = 0.0f;
    float previousX = 0.0f;
    float previousY = 0.0f;
};

// Removes the last vertex of the polygon being drawn.
UndoResult undoAddPoint(DrawingSteps& editor, LayoutEdit& edit, const AddPointKey& key);

UndoResult undoEvent(const AddPointKey& key, UndoCase& undo);
void takeBeforeUndo(const AddPointKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const AddPointKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const AddPointKey& key, const LayoutModel& layout);

} // namespace crosmel
