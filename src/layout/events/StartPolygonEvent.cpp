/*
 * Takes back the first vertex of a polygon, and with it the whole area. The undo checks the state
 * first, then steps back to the previous area, brings the indicators in line and lowers the area
 * count. The redo restores the copied area record.
 */
#include "layout/events/StartPolygonEvent.h"

#include "layout/AreaBuffer.h"
#include "layout/LayoutUndo.h"

#include <algorithm>

namespace crosmel {

UndoResult undoStartPolygon(DrawingSteps& editor, LayoutEdit& edit, const StartPolygonKey& key) {
    LayoutModel& layout = edit.layout;
    const AreaRecord& area = layout.Areas[layout.CurrentArea];
    if (area.upperBound() == 0)
        return {.fault = UndoResult::Fault::PolygonEditingFailed};
    // An upper bound of 1 means a single vertex, its x at 0 and its y at 1; with more points this
    // undo does nothing.
    if (area.upperBound() != 1 || !editor.drawingPolygon())
        return {};

    edit.undo.Delete();
    editor.takeBackStart(key.x, key.y);

    Indicators& indicators = edit.indicators;
    if (layout.CurrentArea == 0) {
        layout.GraphDataPresent = false;
    } else {
        // From area 2 this goes to area 1 and takes that area's mask; at area 0 there is no
        // previous one, so the index stays 0.
        --layout.CurrentArea;
        takeMaskOfArea(layout, layout.CurrentArea);
    }
    showCurrentMask(layout, indicators);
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
    // Must follow the new count, which is the limit for the entries kept.
    areaBufferKeepBelow(edit.AreaBuffer, layout.AreaCount);
    editor.paint();
    return {.undone = true};
}

UndoResult undoEvent(const StartPolygonKey& key, UndoCase& undo) {
    return undoStartPolygon(undo.drawing, undo.edit, key);
}

// A drawing event changes one area.
void takeBeforeUndo(const StartPolygonKey& key, const LayoutModel& layout, RedoRecord& record) {
    takeAreas(layout, key.area, key.area + 1, record);
}

void redoEvent(const StartPolygonKey&, const RedoRecord& after, LayoutModel& layout, RouteList&) {
    giveAreas(layout, after);
}

QString menuText(const StartPolygonKey&, const LayoutModel&) {
    return QStringLiteral("start area");
}

} // namespace crosmel
