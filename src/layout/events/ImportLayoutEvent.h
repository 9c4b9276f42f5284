#pragma once

#include "layout/events/EventFunctions.h"
#include "layout/LayoutModel.h"

#include <cstdint>
#include <memory>
#include <QString>
#include <vector>

namespace crosmel {

// The masks and areas in use of a whole layout.
struct LayoutContents {
    std::vector<AreaRecord> areas;
    std::vector<MaskRecord> masks;
};
LayoutContents layoutContentsOf(const LayoutModel& layout);
// Makes the layout hold exactly these masks and areas.
void putLayoutContents(const LayoutContents& contents, LayoutModel& layout);

// A layout that replaced the whole layout (an import): the layouts before and after, shared
// so that copies of the event stay cheap, and the file it came from.
struct ImportLayoutKey {
    static constexpr UndoEventType type = UndoEventType::ImportLayout;
    std::int16_t zero = 0;
    std::shared_ptr<const LayoutContents> before;
    std::shared_ptr<const LayoutContents> after;
    QString fileName;
};

// Brings back the layout an import replaced, with area 0 and mask 0 current.
UndoResult undoImportLayout(LayoutEdit& edit, const EditorModes& modes, const ImportLayoutKey& key);

UndoResult undoEvent(const ImportLayoutKey& key, UndoCase& undo);
void takeBeforeUndo(const ImportLayoutKey& key, const LayoutModel& layout, RedoRecord& record);
void redoEvent(const ImportLayoutKey& key, const RedoRecord& after, LayoutModel& layout,
               RouteList& route);
QString menuText(const ImportLayoutKey& key, const LayoutModel& layout);

} // namespace crosmel
