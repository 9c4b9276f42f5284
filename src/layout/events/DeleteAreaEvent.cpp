/*
 * Puts a deleted area back at its old index with the points, name and mask kept in the key, and
 * moves the later areas up by one. The redo needs only that index to remove the area again, so
 * nothing is recorded before the undo.
 */
#include "layout/events/DeleteAreaEvent.h"

#include "layout/AreaBuffer.h"
#include "layout/AreaCommands.h"
#include "layout/LayoutUndo.h"

namespace crosmel {

UndoResult undoDeleteArea(LayoutEdit& edit, const DeleteAreaKey& key) {
    LayoutModel& layout = edit.layout;
    const int i = key.area;
    if (layout.AreaCount >= MaxAreas)
        return {};
    // Runs from the top down so that no record is overwritten before it is copied: with 4 areas
    // and index 1, 3 goes to 4, 2 to 3, then 1 to 2.
    for (int j = layout.AreaCount; j > i; --j)
        layout.Areas[j] = layout.Areas[j - 1];
    layout.Areas[i] = AreaRecord{key.points, key.name, key.maskIndex};
    areaBufferAreaInserted(edit.AreaBuffer, i, key.bufferPositions);

    edit.undo.Delete();
    // Raised only after the shift, which counts from the old number of areas.
    ++layout.AreaCount;
    Indicators& indicators = edit.indicators;
    indicators.area.maximum += 1;
    indicators.area.value = i;
    if (layout.AreaCount >= 2)
        indicators.area.enabled = true;
    // The layout holds an area again, also when the deleted one was the last.
    layout.GraphDataPresent = true;
    return {.undone = true, .selectArea = true};
}

UndoResult undoEvent(const DeleteAreaKey& key, UndoCase& undo) {
    return undoDeleteArea(undo.edit, key);
}

void takeBeforeUndo(const DeleteAreaKey&, const LayoutModel&, RedoRecord&) {}

void redoEvent(const DeleteAreaKey& key, const RedoRecord&, LayoutModel& layout, RouteList&) {
    removeAreaRecord(layout, key.area);
}

QString menuText(const DeleteAreaKey& key, const LayoutModel&) {
    return namedEventText("delete area", key.name);
}

} // namespace crosmel
