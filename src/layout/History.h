#pragma once

#include "layout/LayoutEdit.h"
#include "layout/RedoRecord.h"
#include "route/RouteEditing.h"

#include <optional>
#include <QString>

namespace crosmel {

// The one history of the route's and the layout's edits lives on the undo stack. Undo is the
// Undo command's; this is the rest: the record an undo keeps for redo, redo of every event, and
// the texts of the Undo and Redo entries.

// What the undo of the top event may take away, taken just before it runs.
RedoRecord recordBeforeUndo(const LayoutEdit& edit, const DrawingState& drawing,
                            const ViewState& view, const UndoKey& key);
// After the undo has removed the event: keeps it for redo with what the undo took away.
void keepForRedo(Stack& undo, UndoEvent event, RedoRecord before, const LayoutEdit& edit,
                 const ViewState& view);

struct RedoResult {
    bool redone = false;
    bool routeChanged = false;
    bool layoutChanged = false;
    // For a layout event, the polygon editor's drawing state to put back.
    std::optional<DrawingState> drawing = std::nullopt;
    // The view to show again, when the undo had changed it.
    std::optional<ViewState> view = std::nullopt;
};

// Puts back the event that was last undone, exactly as it was before its undo, and puts it back
// on the stack.
RedoResult redoLast(LayoutEdit& edit, RouteList& route);

// What the event did: "delete line 4", "close area Gate".
QString eventText(const UndoKey& key, const LayoutModel& layout);
// The Edit menu's entries: "Undo delete line 4", "Redo close area Gate"; the bare command's
// name when there is nothing to take back or put back.
QString undoEntryText(const Stack& undo, const LayoutModel& layout);
QString redoEntryText(const Stack& undo, const LayoutModel& layout);

} // namespace crosmel
