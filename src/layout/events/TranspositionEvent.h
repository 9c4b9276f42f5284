/*
 * Declares the key of a transposition and its undo and redo functions.
 */
#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>

namespace crosmel {

struct TranspositionKey {
    static constexpr UndoEventType type = UndoEventType::Transposition;
    // Neither the undo nor the redo reads it, since a transposition works on the layout as a
    // whole.
    std::int16_t area = 0;
};

// Transposes the areas back: a transposition is its own undo.
UndoResult undoTransposition(LayoutEdit& edit, const EditorModes& modes);

UndoResult undoEvent(const TranspositionKey& key, UndoCase& undo);
void takeBeforeUndo(const TranspositionKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const TranspositionKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const TranspositionKey& key, const LayoutModel& layout);

} // namespace crosmel
