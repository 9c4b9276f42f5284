/*
 * Declares the key of a paste event, which holds the area count and copy buffer from before the
 * paste, and its undo and redo functions.
 */
#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>
#include <vector>

namespace crosmel {

struct PasteAreasKey {
    static constexpr UndoEventType type = UndoEventType::PasteAreas;
    std::int16_t area = 0;
    std::int16_t areaCountBefore = 0;
    // A full copy of the buffer's entries, because the undo replaces the whole AreaBuffer with it.
    std::vector<std::int16_t> buffer;
};

// Takes the pasted areas away and gives the copy buffer back its entries.
UndoResult undoPasteAreas(LayoutEdit& edit, const EditorModes& modes, const PasteAreasKey& key);

UndoResult undoEvent(const PasteAreasKey& key, UndoCase& undo);
void takeBeforeUndo(const PasteAreasKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const PasteAreasKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const PasteAreasKey& key, const LayoutModel& layout);

} // namespace crosmel
