#include "layout/LayoutModel.h"

#include <algorithm>

namespace crosmel {

bool sameContents(const LayoutModel& a, const LayoutModel& b) {
    if (a.AreaCount != b.AreaCount || a.MaskCount != b.MaskCount)
        return false;
    const auto sameArea = [](const AreaRecord& x, const AreaRecord& y) {
        return x.MaskIndex == y.MaskIndex && x.Points == y.Points && x.Name == y.Name;
    };
    const auto sameMask = [](const MaskRecord& x, const MaskRecord& y) {
        return x.Color == y.Color && x.Name == y.Name;
    };
    return std::equal(a.Areas.begin(), a.Areas.begin() + std::max<int>(a.AreaCount, 0),
                      b.Areas.begin(), sameArea) &&
           std::equal(a.Masks.begin(), a.Masks.begin() + std::max<int>(a.MaskCount, 0),
                      b.Masks.begin(), sameMask);
}

} // namespace crosmel
