#include "layout/UndoStack.h"

namespace crosmel {

uUndoEventType UndoEvent::EventType() const {
    return std::visit([](const auto& k) { return k.type; }, key);
}

UndoEvent& Stack::Add(UndoKey key) {
    EventList.emplace_back(std::move(key), ++lastSerial_);
    return EventList.back();
}

const UndoEvent* Stack::Item() const {
    return EventList.empty() ? nullptr : &EventList.back();
}

void Stack::Delete() {
    if (!EventList.empty())
        EventList.pop_back();
}

std::vector<QString> Stack::CollectionKeys() const {
    std::vector<QString> keys;
    keys.reserve(EventList.size());
    for (std::size_t i = 1; i <= EventList.size(); ++i)
        keys.push_back(QString::number(i));
    return keys;
}

void Stack::markSaved() {
    savedSerial_ = EventList.empty() ? 0 : EventList.back().serial;
}

void Stack::changedWithoutEvent() {
    savedSerial_ = 0;
}

bool Stack::atSavedState() const {
    return !EventList.empty() && savedSerial_ != 0 && EventList.back().serial == savedSerial_;
}

Stack NewUndoStack() {
    Stack stack;
    stack.Add(BaseKey{BaseEventText});
    stack.markSaved();
    return stack;
}

bool AtBaseEvent(const Stack& stack) {
    const UndoEvent* top = stack.Item();
    return top == nullptr || top->EventType() == uBase;
}

} // namespace crosmel
