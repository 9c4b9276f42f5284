#include "layout/LayoutUndo.h"

#include "layout/AreaBuffer.h"
#include "layout/AreaCommands.h"
#include "layout/LayoutNames.h"

#include <type_traits>

namespace crosmel {

namespace {

// The undo of an event that only needs the canvas to be quiet.
bool quiet(const EditorModes& modes) {
    return !modes.drawingPolygon;
}

} // namespace

void takeCurrentAreaFromKey(LayoutModel& layout, const UndoKey& key) {
    std::visit(
        [&layout](const auto& k) {
            using Key = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<Key, BaseKey> || std::is_same_v<Key, RouteEditKey>)
                return;
            else if constexpr (requires { k.area; })
                layout.CurrentArea = k.area;
            else
                layout.CurrentArea = k.zero;
        },
        key);
}

void settleAfterUndo(LayoutModel& layout, const Stack& undo) {
    if (undo.atSavedState())
        layout.ChangeGraphData = false;
    if (atBaseEvent(undo) && layout.AreaCount == 0)
        layout.GraphDataPresent = false;
}

void showCurrentArea(LayoutModel& layout, Indicators& indicators) {
    indicators.areaText = layout.Areas[layout.CurrentArea].Name;
    indicators.area.value = layout.CurrentArea;
    takeMaskOfArea(layout, layout.CurrentArea);
    showCurrentMask(layout, indicators);
}

UndoResult undoDeleteArea(LayoutEdit& edit, const DeleteAreaKey& key) {
    LayoutModel& layout = edit.layout;
    const int i = key.area;
    if (layout.AreaCount >= MaxAreas)
        return {};
    for (int j = layout.AreaCount; j > i; --j)
        layout.Areas[j] = layout.Areas[j - 1];
    layout.Areas[i] = AreaRecord{key.points, key.name, key.maskIndex};
    areaBufferAreaInserted(edit.AreaBuffer, i, key.bufferPositions);

    edit.undo.Delete();
    ++layout.AreaCount;
    Indicators& indicators = edit.indicators;
    indicators.area.maximum += 1;
    indicators.area.value = i;
    if (layout.AreaCount >= 2)
        indicators.area.enabled = true;
    // The layout holds an area again, also when the deleted one was the last.
    layout.GraphDataPresent = true;
    layout.ChangeGraphData = true;
    return {.undone = true, .selectArea = true};
}

UndoResult undoDeleteMask(LayoutEdit& edit, const EditorModes& modes, const DeleteMaskKey& key) {
    LayoutModel& layout = edit.layout;
    const int k = key.mask;
    // Every path that adds a mask keeps the table within its capacity.
    if (!quiet(modes) || layout.MaskCount >= MaxMasks)
        return {};
    layout.CurrentMask = key.mask;
    for (int j = layout.MaskCount; j > k; --j)
        layout.Masks[j] = layout.Masks[j - 1];
    layout.Masks[k] = MaskRecord{key.name, key.color};
    for (int i = 0; i < layout.AreaCount; ++i) {
        if (layout.Areas[i].MaskIndex >= k)
            ++layout.Areas[i].MaskIndex;
    }
    for (std::int16_t area : key.areas) {
        if (area < layout.AreaCount)
            layout.Areas[area].MaskIndex = key.mask;
    }

    edit.undo.Delete();
    ++layout.MaskCount;
    Indicators& indicators = edit.indicators;
    indicators.mask.maximum += 1;
    indicators.mask.value = k;
    if (layout.MaskCount >= 2)
        indicators.mask.enabled = true;
    // The key made area 0 current; the area box and the canvas follow, so that the areas
    // given back their mask are no longer shown without one.
    if (layout.AreaCount > 0) {
        indicators.area.value = layout.CurrentArea;
        indicators.areaText = layout.Areas[layout.CurrentArea].Name;
    }
    layout.ChangeGraphData = true;
    return {.undone = true, .selectMask = true, .repaint = true};
}

UndoResult undoAssignAreas(LayoutEdit& edit, const EditorModes& modes, const AssignAreasKey& key) {
    LayoutModel& layout = edit.layout;
    if (!quiet(modes))
        return {};
    for (std::size_t p = 0; p + 1 < key.pairs.size(); p += 2) {
        if (key.pairs[p] < layout.AreaCount)
            layout.Areas[key.pairs[p]].MaskIndex = key.pairs[p + 1];
    }
    edit.undo.Delete();
    layout.ChangeGraphData = true;
    return {.undone = true, .selectArea = true};
}

UndoResult undoRenameArea(LayoutEdit& edit, const EditorModes& modes, const RenameAreaKey& key) {
    LayoutModel& layout = edit.layout;
    if (!quiet(modes))
        return {};
    if (const int i = indexOfName(layout.Areas, layout.AreaCount, -1, key.newName); i >= 0) {
        layout.Areas[i].Name = key.oldName;
        if (edit.indicators.area.value == i)
            edit.indicators.areaText = key.oldName;
    }
    edit.undo.Delete();
    layout.ChangeGraphData = true;
    return {.undone = true};
}

UndoResult undoRenameMask(LayoutEdit& edit, const EditorModes& modes, const RenameMaskKey& key) {
    LayoutModel& layout = edit.layout;
    if (!quiet(modes))
        return {};
    if (const int i = indexOfName(layout.Masks, layout.MaskCount, -1, key.newName); i >= 0) {
        layout.Masks[i].Name = key.oldName;
        if (edit.indicators.mask.value == i)
            edit.indicators.maskText = key.oldName;
    }
    edit.undo.Delete();
    layout.ChangeGraphData = true;
    return {.undone = true};
}

UndoResult undoImportLayout(LayoutEdit& edit, const EditorModes& modes,
                            const ImportLayoutKey& key) {
    LayoutModel& layout = edit.layout;
    if (!quiet(modes) || !key.before)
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

UndoResult undoTransposition(LayoutEdit& edit, const EditorModes& modes) {
    LayoutModel& layout = edit.layout;
    if (!quiet(modes))
        return {};
    transposeAreas(layout);
    showCurrentArea(layout, edit.indicators);
    edit.undo.Delete();
    layout.ChangeGraphData = true;
    return {.undone = true, .repaint = true};
}

UndoResult undoResizeArea(LayoutEdit& edit, const EditorModes& modes, const ResizeAreaKey& key) {
    LayoutModel& layout = edit.layout;
    if (!quiet(modes) || modes.resizingArea)
        return {};
    showCurrentArea(layout, edit.indicators);
    AreaRecord& area = layout.Areas[layout.CurrentArea];
    area.MaskIndex = key.maskIndex;
    area.Name = key.name;
    area.Points = key.points;
    edit.undo.Delete();
    layout.ChangeGraphData = true;
    return {.undone = true, .repaint = true};
}

UndoResult undoPasteAreas(LayoutEdit& edit, const EditorModes& modes, const PasteAreasKey& key) {
    LayoutModel& layout = edit.layout;
    if (!quiet(modes) || modes.pickingPastePoint)
        return {};
    showCurrentArea(layout, edit.indicators);
    layout.AreaCount = key.areaCountBefore;
    edit.indicators.area.maximum = key.areaCountBefore - 1;
    edit.AreaBuffer = key.buffer;
    edit.undo.Delete();
    layout.ChangeGraphData = true;
    return {.undone = true, .repaint = true};
}

UndoResult undoMaskColor(LayoutEdit& edit, const EditorModes& modes, const MaskColorKey& key) {
    LayoutModel& layout = edit.layout;
    layout.ChangeGraphData = true;
    if (!quiet(modes))
        return {};
    Indicators& indicators = edit.indicators;
    showCurrentArea(layout, indicators);
    indicators.maskText = layout.Masks[key.mask].Name;
    indicators.mask.value = key.mask;
    layout.CurrentMask = key.mask;
    layout.Masks[key.mask].Color = key.color;
    edit.undo.Delete();
    return {.undone = true, .repaint = true};
}

} // namespace crosmel
