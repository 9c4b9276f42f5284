#include "layout/History.h"

#include "layout/LayoutUndo.h"

namespace crosmel {

namespace {

// The model change of the event's doing, made again on the state its undo left.
void doAgain(LayoutModel& layout, const UndoKey& key, const RedoRecord& after, RouteList& route) {
    // The redo of the key's own type: a key type without one does not compile.
    std::visit([&](const auto& k) { redoEvent(k, after, layout, route); }, key);
    // The masks the undo of a mask deletion or an assignment took from the areas.
    giveAreaMasks(layout, after.areaMasks);
}

} // namespace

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
    std::visit([&](const auto& k) { takeBeforeUndo(k, layout, record); }, key);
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
    return result;
}

QString eventText(const UndoKey& key, const LayoutModel& layout) {
    return std::visit([&](const auto& k) { return menuText(k, layout); }, key);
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
