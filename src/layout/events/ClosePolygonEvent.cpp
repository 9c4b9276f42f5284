/*
 * Reopens a closed polygon for drawing, in the view it was closed in. The undo first restores the
 * zoom, then the offsets and sizes, and last the drawing state and indicators; the redo gives back
 * the closed area from the record.
 */
#include "layout/events/ClosePolygonEvent.h"

#include "layout/LayoutUndo.h"

namespace crosmel {

namespace {

// The last index of the coordinates: three vertices and the closing copy are 4 points, or 8
// numbers, with indexes 0 to 7.
constexpr int MinClosedUpperBound = 7;

} // namespace

UndoResult undoClosePolygon(DrawingSteps& editor, LayoutEdit& edit, CanvasView& view,
                            const ClosePolygonKey& key) {
    LayoutModel& layout = edit.layout;
    if (layout.CurrentArea < 0)
        return {};
    // A closed polygon has three vertices or more and the closing copy.
    if (layout.Areas[layout.CurrentArea].upperBound() < MinClosedUpperBound)
        return {.fault = UndoResult::Fault::PolygonEditingFailed};
    view.OffsetX = key.view.OffsetX;
    view.ViewWidth = key.view.ViewWidth;
    view.OffsetY = key.view.OffsetY;
    view.ViewHeight = key.view.ViewHeight;
    editor.reopenArea(key.lastX, key.lastY, key.firstX, key.firstY);
    edit.undo.Delete();
    // The reopened area shows the name its closing gave it.
    edit.indicators.areaText = layout.Areas[layout.CurrentArea].Name;
    showDrawnArea(layout, edit.indicators);
    return {.undone = true};
}

UndoResult undoEvent(const ClosePolygonKey& key, UndoCase& undo) {
    // Checked before the zoom as well, so that a refused undo leaves the view alone.
    if (undo.edit.layout.CurrentArea < 0)
        return {};
    undo.view.view.ViewScale = key.view.ViewScale;
    // Choosing the zoom entry zooms the view, so the saved offsets and sizes are put back only
    // after it.
    undo.view.chooseZoom(key.view.ViewScale);
    return undoClosePolygon(undo.drawing, undo.edit, undo.view.view, key);
}

// A drawing event changes one area.
void takeBeforeUndo(const ClosePolygonKey& key, const LayoutModel& layout, RedoRecord& record) {
    takeAreas(layout, key.area, key.area + 1, record);
}

void redoEvent(const ClosePolygonKey&, const RedoRecord& after, LayoutModel& layout, RouteList&) {
    giveAreas(layout, after);
}

QString menuText(const ClosePolygonKey& key, const LayoutModel& layout) {
    return namedEventText("close area", areaNameOf(layout, key.area));
}

} // namespace crosmel
