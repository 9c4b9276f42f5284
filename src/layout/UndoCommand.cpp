#include "layout/UndoCommand.h"

#include "layout/History.h"
#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoTopEvent(DrawingSteps& editor, LayoutEdit& edit, RouteList& route,
                        const UndoView& view) {
    LayoutModel& layout = edit.layout;
    UndoResult result{.nothingToUndo = true};
    if (!atBaseEvent(edit.undo)) {
        // A copy: the case removes the event from the stack.
        const UndoEvent top = *edit.undo.Item();
        RedoRecord before = recordBeforeUndo(edit, editor.drawingState(), view.state(), top.key);
        const std::int16_t currentArea = layout.CurrentArea;
        takeCurrentAreaFromKey(layout, top.key);
        UndoCase undoCase{edit, editor.modes(), editor, view, route};
        // The undo of the key's own type: a key type without one does not compile.
        result = std::visit([&](const auto& k) { return undoEvent(k, undoCase); }, top.key);
        // After an inconsistency of the stack the program ends.
        if (result.fault != UndoResult::Fault::None)
            return result;
        // A refused undo changes nothing: the next click still goes to the area being drawn.
        if (!result.undone)
            layout.CurrentArea = currentArea;
        else
            keepForRedo(edit.undo, top, std::move(before), edit, view.state());
    }
    settleAfterUndo(layout, edit.undo);
    return result;
}

} // namespace crosmel
