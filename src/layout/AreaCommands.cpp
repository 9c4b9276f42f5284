/*
 * Carries out the commands that delete, rename, transpose and prepare to resize areas. Each
 * command first checks that it applies, and a refusal leaves everything as it was. Otherwise it
 * puts its key on the undo stack before the model changes, because the edit would overwrite the
 * state the key copies. The helpers that work on the table alone leave the history untouched.
 */
#include "layout/AreaCommands.h"

#include "layout/AreaBuffer.h"
#include "layout/LayoutNames.h"

#include <algorithm>
#include <utility>

namespace crosmel {

int shownArea(const LayoutModel& layout, const QString& areaText) {
    // Pasted areas may share a name; the current area is the one shown.
    return indexOfName(layout.Areas, layout.AreaCount, layout.CurrentArea, areaText);
}

bool DeleteArea(LayoutEdit& edit, bool drawingPolygon) {
    LayoutModel& layout = edit.layout;
    Indicators& indicators = edit.indicators;
    if (layout.AreaCount == 0 || layout.MaskCount == 0 || drawingPolygon)
        return false;
    const int i = shownArea(layout, indicators.areaText);
    if (i < 0)
        return false;

    AreaRecord& deleted = layout.Areas[i];
    DeleteAreaKey key{static_cast<std::int16_t>(i), deleted.Name, deleted.MaskIndex, deleted.Points,
                      areaBufferAreaRemoved(edit.AreaBuffer, i)};
    edit.undo.Add(std::move(key));
    if (layout.AreaCount == 1) {
        layout.GraphDataPresent = false;
        indicators.area.enabled = false;
    }
    // Runs while AreaCount still holds the old count, which bounds the shift and tells the only
    // area apart.
    removeAreaRecord(layout, i);

    layout.CurrentArea = static_cast<std::int16_t>(std::max(0, layout.CurrentArea - 1));
    indicators.area.value = std::max(0, indicators.area.value - 1);
    indicators.area.maximum -= 1;
    --layout.AreaCount;
    // Read after the shift and the new CurrentArea, so the text names the area now at that index.
    indicators.areaText = layout.AreaCount == 0 ? QString() : layout.Areas[layout.CurrentArea].Name;
    return true;
}

void removeAreaRecord(LayoutModel& layout, int i) {
    if (layout.AreaCount == 1)
        layout.Areas[i].Points = {0.0f};
    else {
        // Going upwards, each record is copied before it is overwritten: with 4 areas and i = 1,
        // record 2 moves to 1, then 3 to 2.
        for (int j = i + 1; j < layout.AreaCount; ++j)
            layout.Areas[j - 1] = layout.Areas[j];
    }
}

bool renameArea(LayoutEdit& edit, int area, const QString& name) {
    LayoutModel& layout = edit.layout;
    if (area < 0 || area >= layout.AreaCount || layout.Areas[area].Name == name)
        return false;
    edit.undo.Add(RenameAreaKey{layout.CurrentArea, name, layout.Areas[area].Name});
    layout.Areas[area].Name = name;
    return true;
}

void transposeAreas(LayoutModel& layout) {
    for (int i = 0; i < layout.AreaCount; ++i) {
        std::vector<float>& points = layout.Areas[i].Points;
        // A record without vertices holds one number, so the loop skips it; the closing copy is
        // swapped too, which keeps a closed polygon closed.
        for (std::size_t j = 0; j + 1 < points.size(); j += 2)
            std::swap(points[j], points[j + 1]);
    }
}

bool transposition(LayoutEdit& edit, bool drawingPolygon) {
    LayoutModel& layout = edit.layout;
    if (layout.AreaCount == 0 || drawingPolygon)
        return false;
    // Swapping twice restores the vertices, so the key carries none.
    edit.undo.Add(TranspositionKey{layout.CurrentArea});
    transposeAreas(layout);
    return true;
}

bool beginResizeArea(LayoutEdit& edit) {
    LayoutModel& layout = edit.layout;
    if (layout.AreaCount == 0 || layout.CurrentArea < 0 || layout.CurrentArea >= layout.AreaCount)
        return false;
    const AreaRecord& area = layout.Areas[layout.CurrentArea];
    edit.undo.Add(ResizeAreaKey{layout.CurrentArea, area.MaskIndex, area.Name, area.Points});
    return true;
}

} // namespace crosmel
