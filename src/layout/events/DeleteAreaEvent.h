#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>
#include <QString>
#include <vector>

namespace crosmel {

struct DeleteAreaKey {
    static constexpr UndoEventType type = UndoEventType::DeleteArea;
    std::int16_t area = 0;
    QString name;
    std::int16_t maskIndex = 0;
    std::vector<float> points;
    // Where the area stood in the copy buffer, so that the undo puts it back there.
    std::vector<std::int16_t> bufferPositions;
};

// Puts the deleted area back at its index and in the copy buffer.
UndoResult undoDeleteArea(LayoutEdit& edit, const DeleteAreaKey& key);

UndoResult undoEvent(const DeleteAreaKey& key, UndoCase& undo);
void takeBeforeUndo(const DeleteAreaKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const DeleteAreaKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const DeleteAreaKey& key, const LayoutModel& layout);

} // namespace crosmel
