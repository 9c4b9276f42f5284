#pragma once

#include "layout/RedoRecord.h"
#include "route/RouteEditing.h"

#include <cstdint>
#include <memory>
#include <QString>
#include <variant>
#include <vector>

namespace crosmel {

enum class UndoEventType : std::int32_t {
    StartPolygon = 0,
    AddPoint = 1,
    ClosePolygon = 2,
    Base = 3,
    DeleteArea = 4,
    // 5 is not used.
    DeleteMask = 6,
    AssignAreas = 7,
    RenameArea = 8,
    RenameMask = 9,
    Transposition = 10,
    ResizeArea = 11,
    PasteAreas = 12,
    MaskColor = 13,
    RouteEdit = 14,
    ImportLayout = 15,
};

// The keys below hold copies of what the undo of their event type needs. Every key but the
// base event's starts with the area that becomes current when its event is undone (`zero`
// where that is always area 0).

struct ViewSnapshot {
    float ViewScale = 1.0f;
    float OffsetX = 0.0f;
    float ViewWidth = 0.0f;
    float OffsetY = 0.0f;
    float ViewHeight = 0.0f;
};

struct BaseKey {
    static constexpr UndoEventType type = UndoEventType::Base;
    QString text;
};

struct StartPolygonKey {
    static constexpr UndoEventType type = UndoEventType::StartPolygon;
    std::int16_t area = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct AddPointKey {
    static constexpr UndoEventType type = UndoEventType::AddPoint;
    std::int16_t area = 0;
    float x = 0.0f;
    float y = 0.0f;
    float previousX = 0.0f;
    float previousY = 0.0f;
};

struct ClosePolygonKey {
    static constexpr UndoEventType type = UndoEventType::ClosePolygon;
    std::int16_t area = 0;
    float lastX = 0.0f;
    float lastY = 0.0f;
    float firstX = 0.0f;
    float firstY = 0.0f;
    ViewSnapshot view;
};

struct DeleteAreaKey {
    static constexpr UndoEventType type = UndoEventType::DeleteArea;
    std::int16_t area = 0;
    QString name;
    std::int16_t maskIndex = 0;
    std::vector<float> points;
    // Where the area stood in the copy buffer, so that the undo puts it back there.
    std::vector<std::int16_t> bufferPositions;
};

struct DeleteMaskKey {
    static constexpr UndoEventType type = UndoEventType::DeleteMask;
    std::int16_t zero = 0;
    std::int16_t mask = 0;
    QString name;
    // The areas that belonged to the mask, in area order. They are named by index because
    // area names may repeat (pasted groups).
    std::vector<std::int16_t> areas;
    // The mask's own colour, so that the undo gives it back.
    std::int32_t color = 0;
};

struct AssignAreasKey {
    static constexpr UndoEventType type = UndoEventType::AssignAreas;
    std::int16_t zero = 0;
    // Pairs: area index, then the mask index the area had before the dialog.
    std::vector<std::int16_t> pairs;
};

struct RenameAreaKey {
    static constexpr UndoEventType type = UndoEventType::RenameArea;
    std::int16_t area = 0;
    QString newName;
    QString oldName;
};

struct RenameMaskKey {
    static constexpr UndoEventType type = UndoEventType::RenameMask;
    std::int16_t area = 0;
    QString newName;
    QString oldName;
};

struct TranspositionKey {
    static constexpr UndoEventType type = UndoEventType::Transposition;
    std::int16_t area = 0;
};

struct ResizeAreaKey {
    static constexpr UndoEventType type = UndoEventType::ResizeArea;
    std::int16_t area = 0;
    std::int16_t maskIndex = 0;
    QString name;
    std::vector<float> points;
};

struct PasteAreasKey {
    static constexpr UndoEventType type = UndoEventType::PasteAreas;
    std::int16_t area = 0;
    std::int16_t areaCountBefore = 0;
    std::vector<std::int16_t> buffer;
};

struct MaskColorKey {
    static constexpr UndoEventType type = UndoEventType::MaskColor;
    std::int16_t area = 0;
    std::int16_t mask = 0;
    std::int32_t color = 0;
};

// Route edits share the one history with the layout's events, in the order they were made.
struct RouteEditKey {
    static constexpr UndoEventType type = UndoEventType::RouteEdit;
    RouteEdit edit;
};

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

using UndoKey =
    std::variant<StartPolygonKey, AddPointKey, ClosePolygonKey, BaseKey, DeleteAreaKey,
                 DeleteMaskKey, AssignAreasKey, RenameAreaKey, RenameMaskKey, TranspositionKey,
                 ResizeAreaKey, PasteAreasKey, MaskColorKey, RouteEditKey, ImportLayoutKey>;

class UndoEvent {
public:
    explicit UndoEvent(UndoKey key, std::int64_t serial = 0)
        : key(std::move(key)), serial(serial) {}

    UndoEventType EventType() const;

    UndoKey key;
    // Tells the events of one stack apart, also an event pushed where another was undone.
    std::int64_t serial;
};

// The history keeps at least this many actions above the base event; older ones fall off.
inline constexpr int MaxHistoryActions = 1000;

// The history of the documents' edits: the layout's events and the route's edits, in the
// order they were made. Events are stored under the collection keys "1", "2", ... in pushing
// order; the bottom one is the base event, which stands for the documents as they were loaded.
// The stack keeps at most MaxHistoryActions events above the base: a push beyond that drops
// the oldest, and the base then stands for the state after it.
//
// Events taken back by undo wait on a redo list until they are redone or a new change empties
// it. The stack also knows each document's saved state: its events on top when it was last
// loaded or saved. A change that pushes no event cannot be undone, so after one the saved
// state cannot come back by undoing.
class Stack {
public:
    // A new change: the redo list is emptied.
    UndoEvent& Add(UndoKey key);
    // The top event, or nullptr for a stack without events.
    const UndoEvent* Item() const;
    // Removes the top event; a stack without events stays empty.
    void Delete();
    std::int64_t TopNumber() const { return static_cast<std::int64_t>(eventList_.size()); }

    struct RedoEntry {
        UndoEvent event;
        RedoRecord after;
    };
    // An event that undo has removed, with what the undo took away.
    void keepForRedo(UndoEvent event, RedoRecord after);
    // The event the next redo puts back, or nullptr when there is none.
    const RedoEntry* redoItem() const;
    // Puts the next redo's event back on top, as it was before its undo.
    void Redo();

    // The layout has been saved as it is now.
    void markSaved();
    // The layout changed without an event.
    void changedWithoutEvent();
    // True when the layout is as it was last loaded or saved.
    bool atSavedState() const;
    // The same for the route.
    void markRouteSaved();
    void routeChangedWithoutEvent();
    bool routeAtSavedState() const;

private:
    enum class Document { Layout, Route };
    static bool belongsTo(const UndoEvent& event, Document document);
    // The serial of the document's top event (the base counts for both), 0 when none.
    std::int64_t topSerialOf(Document document) const;
    void dropOldest();

    std::vector<UndoEvent> eventList_;
    std::vector<RedoEntry> redoList_;
    std::int64_t lastSerial_ = 0;
    // Per document, the serial of its top event at the saved state; 0, which no event has,
    // once the saved state cannot come back.
    std::int64_t savedSerial_[2] = {0, 0};
    std::int64_t& savedSerial(Document document) {
        return savedSerial_[static_cast<std::size_t>(document)];
    }
    std::int64_t savedSerial(Document document) const {
        return savedSerial_[static_cast<std::size_t>(document)];
    }
};

inline const QString BaseEventText = QStringLiteral("Crosmel97");

// A new stack holding only its base event, which stands for the layout as it was loaded.
Stack newUndoStack();

// True when the top event is the base event (nothing to undo).
bool atBaseEvent(const Stack& stack);

} // namespace crosmel
