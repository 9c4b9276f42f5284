/*
 * Declares the key of the event that starts a polygon, with the functions that undo, redo and name
 * it.
 */
#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>

namespace crosmel {

struct StartPolygonKey {
    static constexpr UndoEventType type = UndoEventType::StartPolygon;
    std::int16_t area = 0;
    // The position of the first vertex, handed to takeBackStart when the start is undone.
    float x = 0.0f;
    float y = 0.0f;
};

// Removes a polygon that has only its first vertex.
UndoResult undoStartPolygon(DrawingSteps& editor, LayoutEdit& edit, const StartPolygonKey& key);

UndoResult undoEvent(const StartPolygonKey& key, UndoCase& undo);
void takeBeforeUndo(const StartPolygonKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const StartPolygonKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const StartPolygonKey& key, const LayoutModel& layout);

} // namespace crosmel
