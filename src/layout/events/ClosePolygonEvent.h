#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>

namespace crosmel {

// The view of the moment a polygon was closed.
struct ViewSnapshot {
    float ViewScale = 1.0f;
    float OffsetX = 0.0f;
    float ViewWidth = 0.0f;
    float OffsetY = 0.0f;
    float ViewHeight = 0.0f;
};

struct ClosePolygonKey {
    static constexpr UndoEventType type = UndoEventType::ClosePolygon;
    std::int16_t area = 0;
    float lastX = 0.0f;
    float lastY = 0.0f;
    float firstX = 0.0f;
    float firstY = 0.0f;
    ViewSnapshot view;
};

// Reopens a closed polygon with the view of the moment it was closed. The window has already
// selected the snapshot's zoom entry; this puts back the offsets and sizes and the drawing
// state. An area too short to have been closed is a fault of the polygon editing.
UndoResult undoClosePolygon(DrawingSteps& editor, LayoutEdit& edit, CanvasView& view,
                            const ClosePolygonKey& key);

UndoResult undoEvent(const ClosePolygonKey& key, UndoCase& undo);
void takeBeforeUndo(const ClosePolygonKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const ClosePolygonKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const ClosePolygonKey& key, const LayoutModel& layout);

} // namespace crosmel
