#include "layout/AreaAssignment.h"

#include <algorithm>

namespace crosmel {

namespace {

// The indices of the areas whose mask index passes the test.
template <typename Test>
std::vector<std::int16_t> areasWhoseMask(const std::vector<std::int16_t>& maskIndex, Test test) {
    std::vector<std::int16_t> areas;
    for (std::size_t i = 0; i < maskIndex.size(); ++i) {
        if (test(maskIndex[i]))
            areas.push_back(static_cast<std::int16_t>(i));
    }
    return areas;
}

} // namespace

AreaAssignment::AreaAssignment(const LayoutModel& layout) : maskCount_(layout.MaskCount) {
    maskIndex_.reserve(static_cast<std::size_t>(layout.AreaCount));
    for (int i = 0; i < layout.AreaCount; ++i)
        maskIndex_.push_back(layout.Areas[i].MaskIndex);
}

std::vector<std::int16_t> AreaAssignment::areasOfMask(int mask) const {
    return areasWhoseMask(maskIndex_, [mask](int index) { return index == mask; });
}

std::vector<std::int16_t> AreaAssignment::areasWithoutMask() const {
    return areasWhoseMask(maskIndex_, [this](int index) { return !isMask(index); });
}

bool AreaAssignment::isMask(int mask) const {
    return mask >= 0 && mask < maskCount_;
}

void AreaAssignment::takeFromMask(int area) {
    if (area < 0 || area >= static_cast<int>(maskIndex_.size()))
        return;
    maskIndex_[area] = NoMask;
}

void AreaAssignment::giveMask(int area, int mask) {
    if (area < 0 || area >= static_cast<int>(maskIndex_.size()) || !isMask(mask))
        return;
    maskIndex_[area] = static_cast<std::int16_t>(mask);
}

void AreaAssignment::apply(LayoutModel& layout, Stack& undo) const {
    AssignAreasKey key;
    bool unrecorded = false;
    const std::size_t areas =
        std::min(maskIndex_.size(), static_cast<std::size_t>(layout.AreaCount));
    for (std::size_t area = 0; area < areas; ++area) {
        std::int16_t& mask = layout.Areas[area].MaskIndex;
        if (mask == maskIndex_[area])
            continue;
        if (isMask(mask)) {
            key.pairs.push_back(static_cast<std::int16_t>(area));
            key.pairs.push_back(mask);
        } else {
            // Areas that had no mask have nothing to get back; those of a deleted mask get
            // theirs back from the undo of the deletion.
            unrecorded = true;
        }
        mask = maskIndex_[area];
    }
    // Every area left where it was changes nothing.
    if (!key.pairs.empty())
        undo.Add(std::move(key));
    if (unrecorded)
        undo.changedWithoutEvent();
}

} // namespace crosmel
