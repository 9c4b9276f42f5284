#pragma once

#include "canvas/DrawingUndo.h"
#include "canvas/ViewZoom.h"
#include "route/RouteEditing.h"

#include <functional>

namespace crosmel {

// The canvas view, and the window's part in the Undo command: the view with its scroll bars
// as they are, and the choice of the zoom list entry of a view scale as the user would make
// it, which zooms the view (the undo of a closing).
struct UndoView {
    CanvasView& view;
    std::function<ViewState()> state;
    std::function<void(float viewScale)> chooseZoom;
};

// The Undo command: takes back the top event of the one history with the undo case of its
// type, keeping it for redo, or reports that there is nothing to undo. A route edit gives the
// route its lines before the edit. For a layout event the first key element is the current
// area; a case that refuses changes nothing, not even the current area. Afterwards the layout
// counts as unchanged when it is back at its saved state.
UndoResult undoTopEvent(PolygonEditor& editor, LayoutEdit& edit, RouteList& route,
                        const UndoView& view);

} // namespace crosmel
