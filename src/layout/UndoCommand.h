#pragma once

#include "layout/DrawingSteps.h"
#include "layout/UndoCase.h"
#include "route/RouteEditing.h"

namespace crosmel {

// The Undo command: takes back the top event of the one history with the undo case of its
// type, keeping it for redo, or reports that there is nothing to undo. A route edit gives the
// route its lines before the edit. For a layout event the first key element is the current
// area; a case that refuses changes nothing, not even the current area. Afterwards the layout
// counts as unchanged when it is back at its saved state.
UndoResult undoTopEvent(DrawingSteps& editor, LayoutEdit& edit, RouteList& route,
                        const UndoView& view);

} // namespace crosmel
