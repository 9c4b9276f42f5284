#pragma once

#include "layout/LayoutModel.h"
#include "layout/UndoStack.h"

#include <cstdint>
#include <vector>

namespace crosmel {

// The masks that one Assign areas dialog gives the areas. It starts from the masks the layout
// gives them and changes only its own copy; the layout changes when it is applied.
class AreaAssignment {
public:
    explicit AreaAssignment(const LayoutModel& layout);

    // The areas of a mask, in index order.
    std::vector<std::int16_t> areasOfMask(int mask) const;
    // The areas that belong to none of the masks, in index order: those without a mask and
    // those whose mask index names no mask.
    std::vector<std::int16_t> areasWithoutMask() const;

    // Takes the area away from its mask (it is left without one).
    void takeFromMask(int area);
    // Gives the area the mask.
    void giveMask(int area, int mask);

    // Gives the layout's areas these masks. It pushes one UndoEventType::AssignAreas event when
    // an area that had a mask now has another, and records a change without an event when only
    // areas that had no mask got one.
    void apply(LayoutModel& layout, Stack& undo) const;

private:
    bool isMask(int mask) const;

    std::vector<std::int16_t> maskIndex_;
    int maskCount_;
};

} // namespace crosmel
