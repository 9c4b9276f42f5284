#pragma once

#include "layout/LayoutEdit.h"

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

// Every undo begins by making the event's first key element the current area.
void takeCurrentAreaFromKey(LayoutModel& layout, const UndoKey& key);
// After an undo: the layout counts as unchanged when it is back at its saved state, and an
// empty layout at the base event is no longer present.
void settleAfterUndo(LayoutModel& layout, const Stack& undo);

// The Area box and its selector show the current area; its mask, when it has one, becomes the
// current mask, and the Mask box and its selector show the current mask.
void showCurrentArea(LayoutModel& layout, Indicators& indicators);

// The undo cases of the events that do not belong to the polygon editor. Each takes the top
// event's key; a case whose condition fails changes nothing and leaves the event on the stack.
UndoResult undoDeleteArea(LayoutEdit& edit, const DeleteAreaKey& key);
// Brings back the layout an import replaced, with area 0 and mask 0 current.
UndoResult undoImportLayout(LayoutEdit& edit, const EditorModes& modes, const ImportLayoutKey& key);
UndoResult undoDeleteMask(LayoutEdit& edit, const EditorModes& modes, const DeleteMaskKey& key);
UndoResult undoAssignAreas(LayoutEdit& edit, const EditorModes& modes, const AssignAreasKey& key);
UndoResult undoRenameArea(LayoutEdit& edit, const EditorModes& modes, const RenameAreaKey& key);
UndoResult undoRenameMask(LayoutEdit& edit, const EditorModes& modes, const RenameMaskKey& key);
UndoResult undoTransposition(LayoutEdit& edit, const EditorModes& modes);
UndoResult undoResizeArea(LayoutEdit& edit, const EditorModes& modes, const ResizeAreaKey& key);
UndoResult undoPasteAreas(LayoutEdit& edit, const EditorModes& modes, const PasteAreasKey& key);
UndoResult undoMaskColor(LayoutEdit& edit, const EditorModes& modes, const MaskColorKey& key);

} // namespace crosmel
