#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>
#include <QString>
#include <vector>

namespace crosmel {

struct DeleteMaskKey {
    static constexpr UndoEventType type = UndoEventType::DeleteMask;
    std::int16_t zero = 0;
    std::int16_t mask = 0;
    QString name;
    // The areas that belonged to the mask, in area order. They are named by index because
    // area names may repeat (pasted groups).
    std::vector<std::int16_t> areas;
    // The mask's own colour, so that the undo gives it back.
    std::int32_t color = 0;
};

// Puts the deleted mask back with its colour and gives it back its areas.
UndoResult undoDeleteMask(LayoutEdit& edit, const EditorModes& modes, const DeleteMaskKey& key);

UndoResult undoEvent(const DeleteMaskKey& key, UndoCase& undo);
void takeBeforeUndo(const DeleteMaskKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const DeleteMaskKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const DeleteMaskKey& key, const LayoutModel& layout);

} // namespace crosmel
