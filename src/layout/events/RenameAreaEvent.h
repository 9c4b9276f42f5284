/*
 * Declares the key of an area renaming, which holds both names because the undo searches by one
 * and writes the other, and its undo and redo functions.
 */
#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>
#include <QString>

namespace crosmel {

struct RenameAreaKey {
    static constexpr UndoEventType type = UndoEventType::RenameArea;
    // Neither the undo nor the redo reads this index; they work from the names.
    std::int16_t area = 0;
    QString newName;
    QString oldName;
};

// Gives the area renamed to the new name its old name again.
UndoResult undoRenameArea(LayoutEdit& edit, const EditorModes& modes, const RenameAreaKey& key);

UndoResult undoEvent(const RenameAreaKey& key, UndoCase& undo);
void takeBeforeUndo(const RenameAreaKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const RenameAreaKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const RenameAreaKey& key, const LayoutModel& layout);

} // namespace crosmel
