/*
 * Takes back the top event of the undo stack. undoTopEvent first rules out a stack at its base
 * event, then offers the event to undoRouteEdit, and only if that declines takes the layout path:
 * a record for redo, the current area from the key, then undoLayoutEvent, which picks the case by
 * the key's type. The result decides what follows: a fault returns at once, a refusal restores the
 * current area, and a success hands the record to keepForRedo.
 */
#include "canvas/UndoCommand.h"

#include "base/Overloaded.h"
#include "layout/History.h"

namespace crosmel {

namespace {

// One case per key type; a key type without a case does not compile.
UndoResult undoLayoutEvent(PolygonEditor& editor, LayoutEdit& edit, const UndoView& view,
                           const UndoKey& key) {
    LayoutModel& layout = edit.layout;
    const EditorModes modes = editor.modes();
    return std::visit(
        Overloaded{
            [](const BaseKey&) -> UndoResult { return {.nothingToUndo = true}; },
            [](const RouteEditKey&) -> UndoResult { return {}; },
            [&](const StartPolygonKey& k) -> UndoResult {
                return undoStartPolygon(editor, edit, k);
            },
            [&](const AddPointKey& k) -> UndoResult { return undoAddPoint(editor, edit, k); },
            [&](const ClosePolygonKey& k) -> UndoResult {
                // undoTopEvent calls takeCurrentAreaFromKey before this test. A negative area
                // leaves here before the view is touched, so the zoom stays as it was.
                if (layout.CurrentArea < 0)
                    return {};
                // The scale is set and the zoom entry chosen before undoClosePolygon gets the
                // view, so that the case works at the zoom stored in the key.
                view.view.ViewScale = k.view.ViewScale;
                view.chooseZoom(k.view.ViewScale);
                return undoClosePolygon(editor, edit, view.view, k);
            },
            [&](const DeleteAreaKey& k) -> UndoResult { return undoDeleteArea(edit, k); },
            [&](const DeleteMaskKey& k) -> UndoResult { return undoDeleteMask(edit, modes, k); },
            [&](const AssignAreasKey& k) -> UndoResult { return undoAssignAreas(edit, modes, k); },
            [&](const RenameAreaKey& k) -> UndoResult { return undoRenameArea(edit, modes, k); },
            [&](const RenameMaskKey& k) -> UndoResult { return undoRenameMask(edit, modes, k); },
            [&](const TranspositionKey&) -> UndoResult { return undoTransposition(edit, modes); },
            [&](const ResizeAreaKey& k) -> UndoResult { return undoResizeArea(edit, modes, k); },
            [&](const PasteAreasKey& k) -> UndoResult { return undoPasteAreas(edit, modes, k); },
            [&](const MaskColorKey& k) -> UndoResult { return undoMaskColor(edit, modes, k); },
            [&](const ImportLayoutKey& k) -> UndoResult {
                return undoImportLayout(edit, modes, k);
            },
        },
        key);
}

} // namespace

UndoResult undoTopEvent(PolygonEditor& editor, LayoutEdit& edit, RouteList& route,
                        const UndoView& view) {
    LayoutModel& layout = edit.layout;
    UndoResult result{.nothingToUndo = true};
    if (atBaseEvent(edit.undo)) {
        // Nothing to take back.
    } else if (undoRouteEdit(edit.undo, route)) {
        result = {.undone = true, .routeChanged = true};
    } else {
        // A copy: the case removes the event from the stack.
        const UndoEvent top = *edit.undo.Item();
        // Recorded before takeCurrentAreaFromKey and the case change the layout, so that redo gets
        // the state from before the undo.
        RedoRecord before = recordBeforeUndo(edit, editor.drawingState(), view.state(), top.key);
        const std::int16_t currentArea = layout.CurrentArea;
        takeCurrentAreaFromKey(layout, top.key);
        result = undoLayoutEvent(editor, edit, view, top.key);
        // After an inconsistency of the stack the program ends.
        if (result.fault != UndoResult::Fault::None)
            return result;
        // A refused undo changes nothing: the next click still goes to the area being drawn.
        if (!result.undone)
            layout.CurrentArea = currentArea;
        else
            keepForRedo(edit.undo, top, std::move(before), edit, view.state());
    }
    // Reached after a refusal, a route edit and an empty undo as well; only a fault leaves
    // earlier.
    settleAfterUndo(layout, edit.undo);
    return result;
}

} // namespace crosmel
