/*
 * Turns a layout and a cut line into a step engine: the direction picks the layout as given or its
 * swapped copy, and the crossings are built through that one.
 */
#include "simulation/CutLayout.h"

#include "simulation/CutGeometry.h"

#include <utility>

namespace crosmel {

LayoutModel swappedLayout(const LayoutModel& layout) {
    LayoutModel swapped = layout;
    for (int a = 0; a < swapped.AreaCount; ++a) {
        std::vector<float>& points = swapped.Areas[static_cast<std::size_t>(a)].Points;
        // Testing k + 1 leaves an unpaired last value alone and handles an empty list without
        // wrapping below zero.
        for (std::size_t k = 0; k + 1 < points.size(); k += 2)
            std::swap(points[k], points[k + 1]);
    }
    return swapped;
}

CutLayout::Prepared CutLayout::prepared(CutDirection direction) {
    // The references returned outlast this lock, because a member once filled is never reassigned.
    const std::lock_guard lock(preparing_);
    if (direction == CutDirection::Horizontal) {
        if (!reaches_)
            reaches_ = areaReaches(layout_);
        return {layout_, *reaches_};
    }
    if (!swapped_)
        swapped_ = swappedLayout(layout_);
    if (!swappedReaches_)
        swappedReaches_ = areaReaches(*swapped_);
    return {*swapped_, *swappedReaches_};
}

StepEngine CutLayout::engine(const CutLine& cut, float undergoCoefficient) {
    const Prepared through = prepared(cut.direction);
    const bool across = cut.direction == CutDirection::Horizontal;
    // A vertical cut with x = 5 and y = 20 crosses at 5 and starts at 20.
    return StepEngine(through.layout,
                      BuildMaskCrossings(through.layout, through.reaches, across ? cut.y : cut.x),
                      across ? cut.x : cut.y, undergoCoefficient);
}

std::shared_ptr<CutLayout> cutLayoutFor(const LayoutModel& layout,
                                        std::shared_ptr<CutLayout> last) {
    if (last && sameContents(last->layout(), layout))
        return last;
    return std::make_shared<CutLayout>(layout);
}

} // namespace crosmel
