#include "layout/DrawingUndo.h"

#include "layout/AreaBuffer.h"
#include "layout/CanvasColors.h"
#include "layout/Geometry.h"
#include "layout/Scaling.h"

#include <algorithm>

namespace crosmel {

namespace {

constexpr int MinClosedUpperBound = 7;

// The indicators while a polygon is being drawn: its name can be typed (what the Area box
// holds is kept), the selector rests, and the mask shown is the one the closing will give it.
void showDrawnArea(LayoutModel& layout, Indicators& indicators) {
    indicators.area.enabled = false;
    indicators.areaTextEnabled = true;
    TakeMaskOfArea(layout, layout.CurrentArea);
    ShowCurrentMask(layout, indicators);
}

} // namespace

UndoResult UndoAddPoint(PolygonEditor& editor, LayoutEdit& edit, const CanvasView& view,
                        DrawingSurface& canvas, const AddPointKey& key) {
    LayoutModel& layout = edit.layout;
    AreaRecord& area = layout.Areas[layout.CurrentArea];
    if (!editor.blnDrawingPolygon || area.upperBound() <= 2)
        return {.fault = UndoResult::Fault::AddPointWithoutPolygon};
    // The rubber band leaves first: erasing the edge over it would break the exclusive-or
    // drawing that removes it, and leave its pixels on the canvas. It starts again at the
    // vertex that is now the last.
    canvas.setPenMode(DrawingSurface::PenMode::Xor);
    DrawLayoutLine(editor.RubberX[0], editor.RubberY[0], editor.RubberX[1], editor.RubberY[1],
                   RubberBandColor, view, canvas);
    canvas.setPenMode(DrawingSurface::PenMode::Copy);
    DrawLayoutLine(key.x, key.y, key.previousX, key.previousY, canvas.background(), view, canvas);
    editor.RubberX[0] = editor.RubberX[1] = key.previousX;
    editor.RubberY[0] = editor.RubberY[1] = key.previousY;
    area.Points.resize(area.Points.size() - 2);
    editor.LastPointIndex = static_cast<std::int16_t>(editor.LastPointIndex - 2);
    edit.undo.Delete();
    showDrawnArea(layout, edit.indicators);
    layout.ChangeGraphData = true;
    return {.undone = true};
}

UndoResult UndoStartPolygon(PolygonEditor& editor, LayoutEdit& edit, const CanvasView& view,
                            DrawingSurface& canvas, const StartPolygonKey& key) {
    LayoutModel& layout = edit.layout;
    AreaRecord& area = layout.Areas[layout.CurrentArea];
    if (area.upperBound() == 0)
        return {.fault = UndoResult::Fault::PolygonEditingFailed};
    if (area.upperBound() != 1 || !editor.blnDrawingPolygon)
        return {};

    DrawLayoutPoint(key.x, key.y, canvas.background(), view, canvas);
    edit.undo.Delete();
    area.Points = {0.0f};
    canvas.setPenMode(DrawingSurface::PenMode::Xor);
    DrawLayoutLine(editor.RubberX[0], editor.RubberY[0], editor.RubberX[1], editor.RubberY[1],
                   canvas.background(), view, canvas);
    canvas.setPenMode(DrawingSurface::PenMode::Copy);
    editor.blnDrawingPolygon = false;

    Indicators& indicators = edit.indicators;
    if (layout.CurrentArea == 0) {
        layout.GraphDataPresent = false;
    } else {
        --layout.CurrentArea;
        TakeMaskOfArea(layout, layout.CurrentArea);
    }
    ShowCurrentMask(layout, indicators);
    indicators.area.maximum -= 1;
    indicators.areaTextEnabled = false;
    if (indicators.area.maximum == -1) {
        indicators.area.enabled = false;
        indicators.areaText.clear();
    } else {
        indicators.area.enabled = true;
        indicators.areaText = layout.Areas[layout.CurrentArea].Name;
    }
    layout.AreaCount = static_cast<std::int16_t>(std::max(0, layout.AreaCount - 1));
    AreaBufferKeepBelow(edit.AreaBuffer, layout.AreaCount);
    editor.Picture1Paint();
    layout.ChangeGraphData = true;
    return {.undone = true};
}

int ZoomEntryOf(float viewScale) {
    return RoundToInt32(static_cast<double>(viewScale) * 10.0 - 1.0);
}

UndoResult UndoClosePolygon(PolygonEditor& editor, LayoutEdit& edit, CanvasView& view,
                            DrawingSurface& canvas, const ClosePolygonKey& key) {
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
    editor.Picture1Paint();
    DrawLayoutLine(key.lastX, key.lastY, key.firstX, key.firstY, canvas.background(), view, canvas);
    editor.RubberX[0] = editor.RubberX[1] = key.lastX;
    editor.RubberY[0] = editor.RubberY[1] = key.lastY;

    AreaRecord& area = layout.Areas[layout.CurrentArea];
    editor.LastPointIndex = static_cast<std::int16_t>(area.upperBound() - 3);
    editor.blnDrawingPolygon = true;
    area.Points.resize(static_cast<std::size_t>(editor.LastPointIndex + 2));
    edit.undo.Delete();
    // The reopened area shows the name its closing gave it.
    edit.indicators.areaText = area.Name;
    showDrawnArea(layout, edit.indicators);
    layout.ChangeGraphData = true;
    return {.undone = true};
}

} // namespace crosmel
