/*
 * Swaps the whole layout for the one held in the key, in either direction. The undo writes back
 * the contents from before the import and then resets the current area, the current mask, the
 * indicators and the copy buffer to match. The redo writes the contents from after it, so nothing
 * has to be recorded before the undo.
 */
#include "layout/events/ImportLayoutEvent.h"

#include "layout/AreaBuffer.h"
#include "layout/LayoutUndo.h"

namespace crosmel {

LayoutContents layoutContentsOf(const LayoutModel& layout) {
    LayoutContents contents;
    for (int i = 0; i < layout.AreaCount; ++i)
        contents.areas.push_back(layout.Areas[i]);
    for (int i = 0; i < layout.MaskCount; ++i)
        contents.masks.push_back(layout.Masks[i]);
    return contents;
}

// Records above the new counts stay in the tables but are no longer in use: going from 5 areas to
// 2 leaves indexes 2 to 4 as they were.
void putLayoutContents(const LayoutContents& contents, LayoutModel& layout) {
    for (std::size_t i = 0; i < contents.areas.size(); ++i)
        layout.Areas[i] = contents.areas[i];
    for (std::size_t i = 0; i < contents.masks.size(); ++i)
        layout.Masks[i] = contents.masks[i];
    layout.AreaCount = static_cast<std::int16_t>(contents.areas.size());
    layout.MaskCount = static_cast<std::int16_t>(contents.masks.size());
}

UndoResult undoImportLayout(LayoutEdit& edit, const EditorModes& modes,
                            const ImportLayoutKey& key) {
    LayoutModel& layout = edit.layout;
    // Without the earlier contents the undo is refused before anything changes, and the event
    // stays on the stack.
    if (!canvasQuiet(modes) || !key.before)
        return {};
    // Comes first because the lines below read the restored counts and names.
    putLayoutContents(*key.before, layout);
    layout.CurrentArea = 0;
    layout.CurrentMask = 0;
    layout.GraphDataPresent = layout.AreaCount != 0;
    Indicators& indicators = edit.indicators;
    // One area gives 0 and a disabled selector, two give 1 and an enabled one, and an empty layout
    // gives -1.
    const int lastArea = layout.AreaCount - 1;
    indicators.area = Selector{0, lastArea, lastArea > 0};
    indicators.mask = Selector{0, layout.MaskCount - 1, true};
    indicators.areaText = layout.AreaCount > 0 ? layout.Areas[0].Name : QString();
    indicators.maskText = layout.MaskCount > 0 ? layout.Masks[0].Name : QString();
    // The copy buffer named areas of the imported layout.
    edit.AreaBuffer = {AreaBufferEmpty};
    edit.undo.Delete();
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
