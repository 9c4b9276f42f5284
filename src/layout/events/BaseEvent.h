#pragma once

#include "layout/events/EventFunctions.h"

#include <cstdint>
#include <QString>

namespace crosmel {

// The bottom event, which stands for the documents as they were loaded.
struct BaseKey {
    static constexpr UndoEventType type = UndoEventType::Base;
    QString text;
};

UndoResult undoEvent(const BaseKey& key, UndoCase& undo);
void takeBeforeUndo(const BaseKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const BaseKey& key, const RedoRecord& after, LayoutModel& layout, RouteList& route);
QString menuText(const BaseKey& key, const LayoutModel& layout);

} // namespace crosmel
