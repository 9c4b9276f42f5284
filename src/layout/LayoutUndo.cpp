/*
 * Holds the steps that undo and redo of layout events have in common. An undo sets the current
 * area from the event's key, and the show functions then bring the current mask and the indicators
 * into line with it. For redo, the take functions copy records or mask indices out of the layout
 * and the matching give functions write them back to the same places. Mask assignments travel as
 * one flat list of area, mask, area, mask.
 */
#include "layout/LayoutUndo.h"

#include <algorithm>
#include <type_traits>

namespace crosmel {

void takeCurrentAreaFromKey(LayoutModel& layout, const UndoKey& key) {
    std::visit(
        [&layout](const auto& k) {
            using Key = std::decay_t<decltype(k)>;
            // These two keys name no area, so the current area stays as it is. The other key types
            // are sorted by whether they have an area member; one with neither area nor zero would
            // not compile.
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
    if (atBaseEvent(undo) && layout.AreaCount == 0)
        layout.GraphDataPresent = false;
}

// CurrentArea must already be a valid index, since it is used on the table unchecked. The area's
// mask is taken before the mask is shown, because the Mask box follows the current mask.
void showCurrentArea(LayoutModel& layout, Indicators& indicators) {
    indicators.areaText = layout.Areas[layout.CurrentArea].Name;
    indicators.area.value = layout.CurrentArea;
    takeMaskOfArea(layout, layout.CurrentArea);
    showCurrentMask(layout, indicators);
}

void showDrawnArea(LayoutModel& layout, Indicators& indicators) {
    indicators.area.enabled = false;
    indicators.areaTextEnabled = true;
    takeMaskOfArea(layout, layout.CurrentArea);
    showCurrentMask(layout, indicators);
}

bool canvasQuiet(const EditorModes& modes) {
    return !modes.drawingPolygon;
}

bool isAreaIndex(int area) {
    return area >= 0 && area < MaxAreas;
}

bool isMaskIndex(int mask) {
    return mask >= 0 && mask < MaxMasks;
}

QString areaNameOf(const LayoutModel& layout, int area) {
    return isAreaIndex(area) ? layout.Areas[area].Name : QString();
}

QString maskNameOfIndex(const LayoutModel& layout, int mask) {
    return isMaskIndex(mask) ? layout.Masks[mask].Name : QString();
}

QString namedEventText(const char* what, const QString& name) {
    return QStringLiteral("%1 %2").arg(QLatin1String(what), name).trimmed();
}

void takeAreas(const LayoutModel& layout, int first, int end, RedoRecord& record) {
    // The end is cut to the areas in use: with 5 areas, a request from 3 to 9 takes records 3 and
    // 4. An empty range returns before the record is touched.
    end = std::min<int>(end, layout.AreaCount);
    if (first < 0 || first >= end)
        return;
    record.firstArea = static_cast<std::int16_t>(first);
    record.areas.clear();
    for (int i = first; i < end; ++i)
        record.areas.push_back(layout.Areas[i]);
}

// Only the records are written; AreaCount is left to the caller.
void giveAreas(LayoutModel& layout, const RedoRecord& after) {
    for (std::size_t i = 0; i < after.areas.size(); ++i)
        layout.Areas[after.firstArea + i] = after.areas[i];
}

void takeAreaMasks(const LayoutModel& layout, const std::vector<std::int16_t>& areas,
                   std::vector<std::int16_t>& pairs) {
    for (const std::int16_t area : areas) {
        if (area >= 0 && area < layout.AreaCount) {
            pairs.push_back(area);
            pairs.push_back(layout.Areas[area].MaskIndex);
        }
    }
}

void giveAreaMasks(LayoutModel& layout, const std::vector<std::int16_t>& pairs) {
    // Testing p + 1 rather than subtracting from the unsigned size keeps an empty list from
    // wrapping round.
    for (std::size_t p = 0; p + 1 < pairs.size(); p += 2)
        layout.Areas[pairs[p]].MaskIndex = pairs[p + 1];
}

std::vector<std::int16_t> areasOfPairs(const std::vector<std::int16_t>& pairs) {
    std::vector<std::int16_t> areas;
    for (std::size_t p = 0; p + 1 < pairs.size(); p += 2)
        areas.push_back(pairs[p]);
    return areas;
}

} // namespace crosmel
