#include "layout/LayoutModel.h"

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
    for (int i = 0; i < a.AreaCount; ++i) {
        if (!sameArea(a.Areas[i], b.Areas[i]))
            return false;
    }
    for (int i = 0; i < a.MaskCount; ++i) {
        if (!sameMask(a.Masks[i], b.Masks[i]))
            return false;
    }
    return true;
}

} // namespace crosmel
