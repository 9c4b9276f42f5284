#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>
#include <QString>
#include <vector>

namespace crosmel {

struct ResizeAreaKey {
    static constexpr UndoEventType type = UndoEventType::ResizeArea;
    std::int16_t area = 0;
    std::int16_t maskIndex = 0;
    QString name;
    std::vector<float> points;
};

// Gives the area the vertices, name and mask it had before the resize mode.
UndoResult undoResizeArea(LayoutEdit& edit, const EditorModes& modes, const ResizeAreaKey& key);

UndoResult undoEvent(const ResizeAreaKey& key, UndoCase& undo);
void takeBeforeUndo(const ResizeAreaKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const ResizeAreaKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const ResizeAreaKey& key, const LayoutModel& layout);

} // namespace crosmel
