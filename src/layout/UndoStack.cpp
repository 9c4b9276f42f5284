/*
 * Keeps the undo history in a vector with the newest event at the back, and undone events in a
 * second vector for redo. Each push gets a fresh serial, and a document's saved state is
 * remembered as the serial of its topmost event at that moment. Being at the saved state is then a
 * comparison of two serials, which still works after undo and redo because an event keeps its
 * serial.
 */
#include "layout/UndoStack.h"

#include <algorithm>

namespace crosmel {

UndoEventType UndoEvent::EventType() const {
    return std::visit([](const auto& k) { return k.type; }, key);
}

UndoEvent& Stack::Add(UndoKey key) {
    ++revision_;
    redoList_.clear();
    eventList_.emplace_back(std::move(key), ++lastSerial_);
    // The extra one is the base event: 1001 entries are still allowed, and the push that makes
    // 1002 drops one.
    if (static_cast<int>(eventList_.size()) > MaxHistoryActions + 1)
        dropOldest();
    // Read after the drop, because erasing near the front moves the later events.
    return eventList_.back();
}

const UndoEvent* Stack::Item() const {
    return eventList_.empty() ? nullptr : &eventList_.back();
}

void Stack::Delete() {
    ++revision_;
    if (!eventList_.empty())
        eventList_.pop_back();
}

void Stack::keepForRedo(UndoEvent event, RedoRecord after) {
    redoList_.push_back(RedoEntry{std::move(event), std::move(after)});
}

const Stack::RedoEntry* Stack::redoItem() const {
    return redoList_.empty() ? nullptr : &redoList_.back();
}

void Stack::Redo() {
    if (redoList_.empty())
        return;
    ++revision_;
    // The event keeps its serial, so that the saved state comes back with it.
    eventList_.push_back(std::move(redoList_.back().event));
    redoList_.pop_back();
}

bool Stack::belongsTo(const UndoEvent& event, Document document) {
    if (event.EventType() == UndoEventType::Base)
        return true;
    return (event.EventType() == UndoEventType::RouteEdit) == (document == Document::Route);
}

// Looks down from the top past the other document's events: with a layout event 5 below a route
// edit 6, the layout gets 5 and the route 6.
std::int64_t Stack::topSerialOf(Document document) const {
    for (auto event = eventList_.rbegin(); event != eventList_.rend(); ++event) {
        if (belongsTo(*event, document))
            return event->serial;
    }
    return 0;
}

void Stack::dropOldest() {
    const bool base = eventList_.front().EventType() == UndoEventType::Base;
    const auto oldest = eventList_.begin() + (base ? 1 : 0);
    const std::int64_t baseSerial = base ? eventList_.front().serial : 0;
    for (const Document document : {Document::Layout, Document::Route}) {
        if (!belongsTo(*oldest, document))
            continue;
        // The base now stands for the state after the oldest event, and no undo reaches the
        // state before it.
        std::int64_t& saved = savedSerial(document);
        // With base serial 1 and oldest serial 2, a saved 2 becomes 1 and a saved 1 becomes 0.
        if (saved == oldest->serial)
            saved = baseSerial;
        else if (saved == baseSerial)
            saved = 0;
    }
    eventList_.erase(oldest);
}

void Stack::markSaved() {
    savedSerial(Document::Layout) = topSerialOf(Document::Layout);
}

void Stack::changedWithoutEvent() {
    ++revision_;
    // The route keeps its saved serial, but the redo list is shared and is emptied for both.
    savedSerial(Document::Layout) = 0;
    redoList_.clear();
}

bool Stack::atSavedState() const {
    return savedSerial(Document::Layout) != 0 &&
           topSerialOf(Document::Layout) == savedSerial(Document::Layout);
}

void Stack::markRouteSaved() {
    savedSerial(Document::Route) = topSerialOf(Document::Route);
}

void Stack::routeChangedWithoutEvent() {
    ++revision_;
    savedSerial(Document::Route) = 0;
    redoList_.clear();
}

bool Stack::routeAtSavedState() const {
    return savedSerial(Document::Route) != 0 &&
           topSerialOf(Document::Route) == savedSerial(Document::Route);
}

// The marks must follow the push: on an empty stack the top serial would be 0, which counts as no
// saved state.
Stack newUndoStack() {
    Stack stack;
    stack.Add(BaseKey{BaseEventText});
    stack.markSaved();
    stack.markRouteSaved();
    return stack;
}

bool atBaseEvent(const Stack& stack) {
    const UndoEvent* top = stack.Item();
    return top == nullptr || top->EventType() == UndoEventType::Base;
}

} // namespace crosmel
