#pragma once

#include "layout/LayoutModel.h"
#include "layout/UndoStack.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace crosmel {

// The changes made in one Assign areas dialog. Areas move between masks at once; for every
// area it has changed, the dialog keeps the mask the area had before, so that it can revert
// the changes or record them for undo when it finishes.
class AreaAssignment {
public:
    explicit AreaAssignment(LayoutModel& layout);

    // The areas of a mask, in index order.
    std::vector<std::int16_t> areasOfMask(int mask) const;
    // The areas that belong to none of the masks, in index order: those without a mask and
    // those whose mask index names no mask.
    std::vector<std::int16_t> areasWithoutMask() const;

    // Takes the area away from its mask (it is left without one).
    void takeFromMask(int area);
    // Gives the area the mask.
    void giveMask(int area, int mask);

    // Ends the dialog, once: keeping pushes one UndoEventType::AssignAreas event when an area that
    // had a mask before the dialog now has another, and marks the layout changed when any area
    // has another mask; reverting gives every changed area its mask back.
    void finish(bool keepChanges, Stack& undo);
    bool finished() const { return finished_; }

private:
    bool isMask(int mask) const;
    void remember(int area);

    LayoutModel& layout_;
    std::vector<std::optional<std::int16_t>> savedMaskIndex_;
    bool finished_ = false;
};

} // namespace crosmel
