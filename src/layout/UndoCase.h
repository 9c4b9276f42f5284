#pragma once

#include "layout/CanvasView.h"
#include "layout/DrawingSteps.h"
#include "layout/LayoutEdit.h"
#include "route/RouteEditing.h"

#include <functional>

namespace crosmel {

// What the window still does after an undo case has changed the model and the indicators.
struct UndoResult {
    // The two inconsistencies of the drawing events, after which the program ends.
    enum class Fault { None, AddPointWithoutPolygon, PolygonEditingFailed };

    bool nothingToUndo = false; // the base event is on top
    bool undone = false;        // the event was taken back and removed from the stack
    bool routeChanged = false;  // the event was a route edit: show the route again
    bool selectArea = false;    // then run the area selector handling
    bool selectMask = false;    // then run the mask selector handling
    bool repaint = false;       // clear and paint the canvas
    Fault fault = Fault::None;
};

// The canvas view, and the window's part in the Undo command: the view with its scroll bars
// as they are, and the choice of the zoom list entry of a view scale as the user would make
// it, which zooms the view (the undo of a closing).
struct UndoView {
    CanvasView& view;
    std::function<ViewState()> state;
    std::function<void(float viewScale)> chooseZoom;
};

// What an event's undo works on: the layout with its indicators, stack and area buffer, the
// canvas modes it waits out, the editor's drawing steps, the view and the route.
struct UndoCase {
    LayoutEdit& edit;
    EditorModes modes;
    DrawingSteps& drawing;
    const UndoView& view;
    RouteList& route;
};

} // namespace crosmel
