#include "layout/History.h"

#include "base/Overloaded.h"
#include "base/TrimSpaces.h"
#include "layout/AreaCommands.h"
#include "layout/LayoutNames.h"
#include "layout/MaskCommands.h"

#include <algorithm>

namespace crosmel {

namespace {

bool isArea(int area) {
    return area >= 0 && area < MaxAreas;
}

bool isMask(int mask) {
    return mask >= 0 && mask < MaxMasks;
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

// Takes the records in use from `first` up to `end` as they are.
void takeAreas(const LayoutModel& layout, int first, int end, RedoRecord& record) {
    end = std::min<int>(end, layout.AreaCount);
    if (first < 0 || first >= end)
        return;
    record.firstArea = static_cast<std::int16_t>(first);
    record.areas.assign(layout.Areas.begin() + first, layout.Areas.begin() + end);
}

void giveAreas(LayoutModel& layout, const RedoRecord& after) {
    std::copy(after.areas.begin(), after.areas.end(), layout.Areas.begin() + after.firstArea);
}

void giveAreaMasks(LayoutModel& layout, const std::vector<std::int16_t>& pairs) {
    for (std::size_t p = 0; p + 1 < pairs.size(); p += 2)
        layout.Areas[pairs[p]].MaskIndex = pairs[p + 1];
}

std::vector<std::int16_t> areasOfPairs(const std::vector<std::int16_t>& pairs) {
    std::vector<std::int16_t> areas;
    for (std::size_t p = 0; p + 1 < pairs.size(); p += 2)
        areas.push_back(pairs[p]);
    return areas;
}

// The model change of the event's doing, made again on the state its undo left.
void doAgain(LayoutModel& layout, const UndoKey& key, const RedoRecord& after, RouteList& route) {
    std::visit(Overloaded{
                   [&](const StartPolygonKey&) { giveAreas(layout, after); },
                   [&](const AddPointKey&) { giveAreas(layout, after); },
                   [&](const ClosePolygonKey&) { giveAreas(layout, after); },
                   [](const BaseKey&) {},
                   [&](const DeleteAreaKey& k) { removeAreaRecord(layout, k.area); },
                   [&](const DeleteMaskKey& k) { removeMaskRecord(layout, k.mask); },
                   [](const AssignAreasKey&) {},
                   [&](const RenameAreaKey& k) {
                       if (after.renamed >= 0)
                           layout.Areas[after.renamed].Name = k.newName;
                   },
                   [&](const RenameMaskKey& k) {
                       if (after.renamed >= 0)
                           layout.Masks[after.renamed].Name = k.newName;
                   },
                   [&](const TranspositionKey&) { transposeAreas(layout); },
                   [&](const ResizeAreaKey&) { giveAreas(layout, after); },
                   [&](const PasteAreasKey&) { giveAreas(layout, after); },
                   [&](const MaskColorKey& k) {
                       if (after.mask)
                           layout.Masks[k.mask] = *after.mask;
                   },
                   [&](const RouteEditKey& k) { route = k.edit.after; },
                   [&](const ImportLayoutKey& k) {
                       if (k.after)
                           putLayoutContents(*k.after, layout);
                   },
               },
               key);
    // The masks the undo of a mask deletion or an assignment took from the areas.
    giveAreaMasks(layout, after.areaMasks);
}

} // namespace

bool undoRouteEdit(Stack& undo, RouteList& route) {
    const UndoEvent* top = undo.Item();
    if (top == nullptr || top->EventType() != UndoEventType::RouteEdit)
        return false;
    const UndoEvent event = *top;
    route = std::get<RouteEditKey>(event.key).edit.before;
    undo.Delete();
    undo.keepForRedo(event, RedoRecord{});
    return true;
}

RedoRecord recordBeforeUndo(const LayoutEdit& edit, const DrawingState& drawing,
                            const ViewState& view, const UndoKey& key) {
    const LayoutModel& layout = edit.layout;
    RedoRecord record{layout.CurrentArea,
                      layout.CurrentMask,
                      layout.AreaCount,
                      layout.MaskCount,
                      layout.GraphDataPresent,
                      edit.indicators,
                      drawing,
                      edit.AreaBuffer,
                      view};
    std::visit(
        Overloaded{
            // The drawing events and a resize change one area.
            [&](const StartPolygonKey& k) { takeAreas(layout, k.area, k.area + 1, record); },
            [&](const AddPointKey& k) { takeAreas(layout, k.area, k.area + 1, record); },
            [&](const ClosePolygonKey& k) { takeAreas(layout, k.area, k.area + 1, record); },
            [&](const ResizeAreaKey& k) { takeAreas(layout, k.area, k.area + 1, record); },
            [&](const PasteAreasKey& k) {
                takeAreas(layout, k.areaCountBefore, layout.AreaCount, record);
            },
            [&](const MaskColorKey& k) {
                if (isMask(k.mask))
                    record.mask = layout.Masks[k.mask];
            },
            [&](const DeleteMaskKey& k) { takeAreaMasks(layout, k.areas, record.areaMasks); },
            [&](const AssignAreasKey& k) {
                takeAreaMasks(layout, areasOfPairs(k.pairs), record.areaMasks);
            },
            [&](const RenameAreaKey& k) {
                record.renamed = indexOfName(layout.Areas, layout.AreaCount, -1, k.newName);
            },
            [&](const RenameMaskKey& k) {
                record.renamed = indexOfName(layout.Masks, layout.MaskCount, -1, k.newName);
            },
            [](const auto&) {},
        },
        key);
    return record;
}

void keepForRedo(Stack& undo, UndoEvent event, RedoRecord before, const LayoutEdit& edit,
                 const ViewState& view) {
    // What the undo left as it was is not put back: a redo restores only what it took away.
    if (before.areaBuffer == edit.AreaBuffer)
        before.areaBuffer.reset();
    if (before.view == view)
        before.view.reset();
    undo.keepForRedo(std::move(event), std::move(before));
}

RedoResult redoLast(LayoutEdit& edit, RouteList& route) {
    const Stack::RedoEntry* entry = edit.undo.redoItem();
    if (entry == nullptr)
        return {};
    const UndoKey& key = entry->event.key;
    const RedoRecord& after = entry->after;
    LayoutModel& layout = edit.layout;
    RedoResult result{.redone = true};
    doAgain(layout, key, after, route);
    if (std::holds_alternative<RouteEditKey>(key)) {
        result.routeChanged = true;
    } else {
        layout.CurrentArea = after.currentArea;
        layout.CurrentMask = after.currentMask;
        layout.AreaCount = after.areaCount;
        layout.MaskCount = after.maskCount;
        layout.GraphDataPresent = after.graphDataPresent;
        edit.indicators = after.indicators;
        result.drawing = after.drawing;
        if (after.areaBuffer)
            edit.AreaBuffer = *after.areaBuffer;
        result.view = after.view;
        result.layoutChanged = true;
    }
    edit.undo.Redo();
    if (result.layoutChanged)
        layout.ChangeGraphData = !edit.undo.atSavedState();
    return result;
}

QString eventText(const UndoKey& key, const LayoutModel& layout) {
    const auto areaName = [&layout](int area) {
        return isArea(area) ? layout.Areas[area].Name : QString();
    };
    const auto maskName = [&layout](int mask) {
        return isMask(mask) ? layout.Masks[mask].Name : QString();
    };
    const auto named = [](const char* what, const QString& name) {
        return QStringLiteral("%1 %2").arg(QLatin1String(what), name).trimmed();
    };
    return std::visit(
        Overloaded{
            [](const StartPolygonKey&) { return QStringLiteral("start area"); },
            [](const AddPointKey&) { return QStringLiteral("add vertex"); },
            [&](const ClosePolygonKey& k) { return named("close area", areaName(k.area)); },
            [](const BaseKey&) { return QString(); },
            [&](const DeleteAreaKey& k) { return named("delete area", k.name); },
            [&](const DeleteMaskKey& k) { return named("delete mask", k.name); },
            [](const AssignAreasKey&) { return QStringLiteral("assign areas"); },
            [&](const RenameAreaKey& k) {
                return QStringLiteral("rename area %1 to %2").arg(k.oldName, k.newName);
            },
            [&](const RenameMaskKey& k) {
                // A mask read from a file keeps the padding of its name.
                return QStringLiteral("rename mask %1 to %2")
                    .arg(trimSpaces(k.oldName), trimSpaces(k.newName));
            },
            [](const TranspositionKey&) { return QStringLiteral("transposition"); },
            [&](const ResizeAreaKey& k) { return named("resize area", k.name); },
            [](const PasteAreasKey&) { return QStringLiteral("paste areas"); },
            [&](const MaskColorKey& k) { return named("mask color", maskName(k.mask)); },
            [](const RouteEditKey& k) { return routeEditText(k.edit); },
            [&](const ImportLayoutKey& k) { return named("import GDSII", k.fileName); },
        },
        key);
}

QString undoEntryText(const Stack& undo, const LayoutModel& layout) {
    const QString undoText = QStringLiteral("Undo");
    if (atBaseEvent(undo))
        return undoText;
    return undoText + QLatin1Char(' ') + eventText(undo.Item()->key, layout);
}

QString redoEntryText(const Stack& undo, const LayoutModel& layout) {
    const QString redoText = QStringLiteral("Redo");
    const Stack::RedoEntry* entry = undo.redoItem();
    if (entry == nullptr)
        return redoText;
    return redoText + QLatin1Char(' ') + eventText(entry->event.key, layout);
}

} // namespace crosmel
