#include "simulation/CutLayout.h"

#include "simulation/CutGeometry.h"

#include <utility>

namespace crosmel {

LayoutModel swappedLayout(const LayoutModel& layout) {
    LayoutModel swapped = layout;
    for (int a = 0; a < swapped.AreaCount; ++a) {
        std::vector<float>& points = swapped.Areas[static_cast<std::size_t>(a)].Points;
        for (std::size_t k = 0; k + 1 < points.size(); k += 2)
            std::swap(points[k], points[k + 1]);
    }
    return swapped;
}

StepEngine CutLayout::engine(const CutLine& cut, float undergoCoefficient) {
    if (cut.direction == CutDirection::Horizontal)
        return StepEngine(layout_, BuildMaskCrossings(layout_, cut.y), cut.x, undergoCoefficient);
    if (!swapped_)
        swapped_ = swappedLayout(layout_);
    return StepEngine(*swapped_, BuildMaskCrossings(*swapped_, cut.x), cut.y, undergoCoefficient);
}

std::shared_ptr<CutLayout> cutLayoutFor(const LayoutModel& layout,
                                        std::shared_ptr<CutLayout> last) {
    if (last && sameContents(last->layout(), layout))
        return last;
    return std::make_shared<CutLayout>(layout);
}

} // namespace crosmel
