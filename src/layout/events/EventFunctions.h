#pragma once

#include "layout/UndoEventType.h"

class QString;

namespace crosmel {

class DrawingSteps;
struct CanvasView;
struct EditorModes;
struct LayoutEdit;
struct LayoutModel;
struct RedoRecord;
struct RouteList;
struct UndoCase;
struct UndoResult;

// Each event's file declares, beside its key `Key`, the four functions the history calls for
// it (overloads on the key's type; a key without one of them does not compile):
//
//   UndoResult undoEvent(const Key&, UndoCase&);
//       takes the event back and removes it from the stack, or refuses and changes nothing;
//   void takeBeforeUndo(const Key&, const LayoutModel&, RedoRecord&);
//       adds to the record, taken just before the undo, what only this event's undo takes away;
//   void redoEvent(const Key&, const RedoRecord& after, LayoutModel&, RouteList&);
//       makes the event's change again on the state its undo left;
//   QString menuText(const Key&, const LayoutModel&);
//       what the event did, for the Undo and Redo entries ("close area Gate").

} // namespace crosmel
