/*
 * Declares the key of a mask colour event and the functions that undo, redo and name it, which the
 * key's type selects by overloading.
 */
#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>

namespace crosmel {

struct MaskColorKey {
    static constexpr UndoEventType type = UndoEventType::MaskColor;
    std::int16_t area = 0;
    std::int16_t mask = 0;
    // The colour before the change; the new one reaches the redo only through the RedoRecord.
    std::int32_t color = 0;
};

// Gives the mask its colour from before the colour dialog.
UndoResult undoMaskColor(LayoutEdit& edit, const EditorModes& modes, const MaskColorKey& key);

UndoResult undoEvent(const MaskColorKey& key, UndoCase& undo);
void takeBeforeUndo(const MaskColorKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const MaskColorKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const MaskColorKey& key, const LayoutModel& layout);

} // namespace crosmel
