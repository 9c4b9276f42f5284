/*
 * Compares, empties and settles whole layouts. The counts decide which records matter, so the
 * comparison and the emptying walk only the records below them.
 */
#include "layout/LayoutModel.h"

#include <algorithm>

namespace crosmel {

bool sameContents(const LayoutModel& a, const LayoutModel& b) {
    if (a.AreaCount != b.AreaCount || a.MaskCount != b.MaskCount)
        return false;
    // Vertices must match exactly and in order, so the same polygon started at another vertex
    // counts as different.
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

void emptyLayout(LayoutModel& layout) {
    layout.CurrentMask = 0;
    layout.CurrentArea = 0;
    // The loops need the old counts, which are therefore zeroed only afterwards; the table size
    // caps them.
    for (int i = 0; i < std::min<int>(layout.AreaCount, MaxAreas); ++i) {
        AreaRecord& area = layout.Areas[i];
        area.MaskIndex = 0;
        area.Name.clear();
        // One element makes upperBound() 0, the mark of a record without vertices.
        area.Points = {0.0f};
    }
    for (int i = 0; i < std::min<int>(layout.MaskCount, MaxMasks); ++i)
        layout.Masks[i].Name.clear();
    layout.MaskCount = 0;
    layout.AreaCount = 0;
    layout.GraphDataPresent = false;
}

void settleLoadedLayout(LayoutModel& layout) {
    // Needs AreaCount already set by the loading; the current indices become 0 even when the
    // tables are empty.
    layout.GraphDataPresent = layout.AreaCount != 0;
    layout.CurrentArea = 0;
    layout.CurrentMask = 0;
}

} // namespace crosmel
