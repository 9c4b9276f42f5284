#pragma once

#include "layout/RedoRecord.h"
#include "layout/UndoKey.h"

#include <cstdint>
#include <QString>
#include <variant>
#include <vector>

namespace crosmel {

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

    // Grows with every change the history records: an event added, undone or redone, and a
    // change without an event. Whoever tells of edits compares it with the value it last told.
    std::int64_t revision() const { return revision_; }

private:
    enum class Document { Layout, Route };
    static bool belongsTo(const UndoEvent& event, Document document);
    // The serial of the document's top event (the base counts for both), 0 when none.
    std::int64_t topSerialOf(Document document) const;
    void dropOldest();

    std::vector<UndoEvent> eventList_;
    std::vector<RedoEntry> redoList_;
    std::int64_t lastSerial_ = 0;
    std::int64_t revision_ = 0;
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
