/*
 * Declares the key of a mask renaming and the functions that undo, redo and name it.
 */
#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>
#include <QString>

namespace crosmel {

struct RenameMaskKey {
    static constexpr UndoEventType type = UndoEventType::RenameMask;
    std::int16_t area = 0;
    // Stored as given, without trimming, since the undo searches for exactly this text; only the
    // menu text trims it.
    QString newName;
    QString oldName;
};

// Gives the mask renamed to the new name its old name again.
UndoResult undoRenameMask(LayoutEdit& edit, const EditorModes& modes, const RenameMaskKey& key);

UndoResult undoEvent(const RenameMaskKey& key, UndoCase& undo);
void takeBeforeUndo(const RenameMaskKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const RenameMaskKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const RenameMaskKey& key, const LayoutModel& layout);

} // namespace crosmel
