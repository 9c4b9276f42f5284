/*
 * Takes back the three steps of drawing a polygon: adding a vertex, starting and closing. Each
 * function first checks that the current area has a fitting number of coordinates, and returns
 * before changing anything if it has not. Otherwise it has the editor undo its step, deletes the
 * undo event, brings the indicators in line with the model and marks the graph data as changed.
 */
#include "canvas/DrawingUndo.h"

#include "canvas/Scaling.h"
#include "layout/AreaBuffer.h"
#include "layout/Geometry.h"

#include <algorithm>

namespace crosmel {

namespace {

// The index of the last coordinate: three vertices and the closing copy are four x, y pairs, so
// indices 0 to 7.
constexpr int MinClosedUpperBound = 7;

// The indicators while a polygon is being drawn: its name can be typed (what the Area box
// holds is kept), the selector rests, and the mask shown is the one the closing will give it.
void showDrawnArea(LayoutModel& layout, Indicators& indicators) {
    indicators.area.enabled = false;
    indicators.areaTextEnabled = true;
    takeMaskOfArea(layout, layout.CurrentArea);
    showCurrentMask(layout, indicators);
}

} // namespace

UndoResult undoAddPoint(PolygonEditor& editor, LayoutEdit& edit, const AddPointKey& key) {
    LayoutModel& layout = edit.layout;
    // One vertex has an upper bound of 1 and two have 3, so at least two are needed here; the
    // first vertex is taken back by undoStartPolygon.
    if (!editor.drawingPolygon() || layout.Areas[layout.CurrentArea].upperBound() <= 2)
        return {.fault = UndoResult::Fault::AddPointWithoutPolygon};
    editor.takeBackVertex(key.x, key.y, key.previousX, key.previousY);
    edit.undo.Delete();
    showDrawnArea(layout, edit.indicators);
    layout.ChangeGraphData = true;
    return {.undone = true};
}

UndoResult undoStartPolygon(PolygonEditor& editor, LayoutEdit& edit, const StartPolygonKey& key) {
    LayoutModel& layout = edit.layout;
    const AreaRecord& area = layout.Areas[layout.CurrentArea];
    if (area.upperBound() == 0)
        return {.fault = UndoResult::Fault::PolygonEditingFailed};
    // Neither undone nor a fault: the area has more than its first vertex, or no drawing is under
    // way, and the event stays.
    if (area.upperBound() != 1 || !editor.drawingPolygon())
        return {};

    edit.undo.Delete();
    editor.takeBackStart(key.x, key.y);

    Indicators& indicators = edit.indicators;
    // Area 0 has no predecessor, so the index stays at 0 and only the flag tells that the layout
    // is empty.
    if (layout.CurrentArea == 0) {
        layout.GraphDataPresent = false;
    } else {
        --layout.CurrentArea;
        takeMaskOfArea(layout, layout.CurrentArea);
    }
    showCurrentMask(layout, indicators);
    indicators.area.maximum -= 1;
    indicators.areaTextEnabled = false;
    // The maximum is the highest area index, so removing the only area takes it from 0 to -1.
    if (indicators.area.maximum == -1) {
        indicators.area.enabled = false;
        indicators.areaText.clear();
    } else {
        indicators.area.enabled = true;
        // CurrentArea has already stepped back, so this is the name of the area before the removed
        // one.
        indicators.areaText = layout.Areas[layout.CurrentArea].Name;
    }
    layout.AreaCount = static_cast<std::int16_t>(std::max(0, layout.AreaCount - 1));
    areaBufferKeepBelow(edit.AreaBuffer, layout.AreaCount);
    editor.paint();
    layout.ChangeGraphData = true;
    return {.undone = true};
}

int zoomEntryOf(float viewScale) {
    // Rounding matters because scales such as 0.7 are not exact as floats: 0.7 gives slightly less
    // than 6, which truncation would turn into entry 5.
    return roundToInt32(static_cast<double>(viewScale) * 10.0 - 1.0);
}

UndoResult undoClosePolygon(PolygonEditor& editor, LayoutEdit& edit, CanvasView& view,
                            const ClosePolygonKey& key) {
    LayoutModel& layout = edit.layout;
    // Tested first, as a negative index must not reach Areas below.
    if (layout.CurrentArea < 0)
        return {};
    // A closed polygon has three vertices or more and the closing copy.
    if (layout.Areas[layout.CurrentArea].upperBound() < MinClosedUpperBound)
        return {.fault = UndoResult::Fault::PolygonEditingFailed};
    // ViewScale is left as the caller set it; without the zoom entry selected beforehand, the old
    // offsets would meet the wrong scale.
    view.OffsetX = key.view.OffsetX;
    view.ViewWidth = key.view.ViewWidth;
    view.OffsetY = key.view.OffsetY;
    view.ViewHeight = key.view.ViewHeight;
    editor.reopenArea(key.lastX, key.lastY, key.firstX, key.firstY);
    edit.undo.Delete();
    // The reopened area shows the name its closing gave it.
    edit.indicators.areaText = layout.Areas[layout.CurrentArea].Name;
    showDrawnArea(layout, edit.indicators);
    layout.ChangeGraphData = true;
    return {.undone = true};
}

} // namespace crosmel
