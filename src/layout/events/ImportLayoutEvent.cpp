#include "layout/events/ImportLayoutEvent.h"

#include "layout/AreaBuffer.h"
#include "layout/LayoutUndo.h"

#include <algorithm>

namespace crosmel {

LayoutContents layoutContentsOf(const LayoutModel& layout) {
    return {{layout.Areas.begin(), layout.Areas.begin() + layout.AreaCount},
            {layout.Masks.begin(), layout.Masks.begin() + layout.MaskCount}};
}

void putLayoutContents(const LayoutContents& contents, LayoutModel& layout) {
    std::copy(contents.areas.begin(), contents.areas.end(), layout.Areas.begin());
    std::copy(contents.masks.begin(), contents.masks.end(), layout.Masks.begin());
    layout.AreaCount = static_cast<std::int16_t>(contents.areas.size());
    layout.MaskCount = static_cast<std::int16_t>(contents.masks.size());
}

UndoResult undoImportLayout(LayoutEdit& edit, const EditorModes& modes,
                            const ImportLayoutKey& key) {
    LayoutModel& layout = edit.layout;
    if (!canvasQuiet(modes) || !key.before)
        return {};
    putLayoutContents(*key.before, layout);
    layout.CurrentArea = 0;
    layout.CurrentMask = 0;
    layout.GraphDataPresent = layout.AreaCount != 0;
    Indicators& indicators = edit.indicators;
    const int lastArea = layout.AreaCount - 1;
    indicators.area = Selector{0, lastArea, lastArea > 0};
    indicators.mask = Selector{0, layout.MaskCount - 1, true};
    indicators.areaText = layout.AreaCount > 0 ? layout.Areas[0].Name : QString();
    indicators.maskText = layout.MaskCount > 0 ? layout.Masks[0].Name : QString();
    // The copy buffer named areas of the imported layout.
    edit.AreaBuffer = {AreaBufferEmpty};
    edit.undo.Delete();
    layout.ChangeGraphData = true;
    return {.undone = true, .repaint = true};
}

UndoResult undoEvent(const ImportLayoutKey& key, UndoCase& undo) {
    return undoImportLayout(undo.edit, undo.modes, key);
}

void takeBeforeUndo(const ImportLayoutKey&, const LayoutModel&, RedoRecord&) {}

void redoEvent(const ImportLayoutKey& key, const RedoRecord&, LayoutModel& layout, RouteList&) {
    if (key.after)
        putLayoutContents(*key.after, layout);
}

QString menuText(const ImportLayoutKey& key, const LayoutModel&) {
    return namedEventText("import GDSII", key.fileName);
}

} // namespace crosmel
