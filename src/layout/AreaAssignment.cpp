#include "layout/AreaAssignment.h"

namespace crosmel {

namespace {

// The indices of the areas whose mask index passes the test.
template <typename Test>
std::vector<std::int16_t> areasWhoseMask(const LayoutModel& layout, Test test) {
    std::vector<std::int16_t> areas;
    for (int i = 0; i < layout.AreaCount; ++i) {
        if (test(layout.Areas[i].MaskIndex))
            areas.push_back(static_cast<std::int16_t>(i));
    }
    return areas;
}

} // namespace

AreaAssignment::AreaAssignment(LayoutModel& layout)
    : layout_(layout), savedMaskIndex_(static_cast<std::size_t>(layout.AreaCount)) {}

std::vector<std::int16_t> AreaAssignment::areasOfMask(int mask) const {
    return areasWhoseMask(layout_, [mask](int index) { return index == mask; });
}

std::vector<std::int16_t> AreaAssignment::areasWithoutMask() const {
    return areasWhoseMask(layout_, [this](int index) { return !isMask(index); });
}

bool AreaAssignment::isMask(int mask) const {
    return mask >= 0 && mask < layout_.MaskCount;
}

void AreaAssignment::remember(int area) {
    std::optional<std::int16_t>& saved = savedMaskIndex_[area];
    if (!saved)
        saved = layout_.Areas[area].MaskIndex;
}

void AreaAssignment::takeFromMask(int area) {
    if (finished_ || area < 0 || area >= layout_.AreaCount)
        return;
    remember(area);
    layout_.Areas[area].MaskIndex = NoMask;
}

void AreaAssignment::giveMask(int area, int mask) {
    if (finished_ || area < 0 || area >= layout_.AreaCount || !isMask(mask))
        return;
    remember(area);
    layout_.Areas[area].MaskIndex = static_cast<std::int16_t>(mask);
    // Back where it was: nothing to revert or record.
    if (savedMaskIndex_[area] == mask)
        savedMaskIndex_[area].reset();
}

void AreaAssignment::finish(bool keepChanges, Stack& undo) {
    if (finished_)
        return;
    finished_ = true;
    AssignAreasKey key;
    bool unrecorded = false;
    for (std::size_t area = 0; area < savedMaskIndex_.size(); ++area) {
        const std::optional<std::int16_t>& saved = savedMaskIndex_[area];
        if (!saved)
            continue;
        if (!keepChanges) {
            layout_.Areas[area].MaskIndex = *saved;
        } else if (isMask(*saved)) {
            key.pairs.push_back(static_cast<std::int16_t>(area));
            key.pairs.push_back(*saved);
        } else {
            // Areas that had no mask have nothing to get back; those of a deleted mask get
            // theirs back from the undo of the deletion.
            unrecorded = unrecorded || layout_.Areas[area].MaskIndex != *saved;
        }
    }
    // A dialog cancelled, or left with every area where it was, changes nothing.
    if (!key.pairs.empty() || unrecorded)
        layout_.ChangeGraphData = true;
    if (!key.pairs.empty())
        undo.Add(std::move(key));
    if (unrecorded)
        undo.changedWithoutEvent();
}

} // namespace crosmel
