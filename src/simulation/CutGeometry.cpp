#include "simulation/CutGeometry.h"

#include "layout/Geometry.h"
#include "simulation/InParts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <ranges>

namespace crosmel {

namespace {

// Fewer areas are gone through faster on one thread than the others take to start.
constexpr int AreasPerPart = 1000;

struct Crossing {
    int mask;
    float x;
};

// The reach of an area that no cut meets, not even one at an infinite y.
constexpr AreaReach Nowhere{std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};

// How far the area reaches across y. A loop without branches over every vertex. A y that is no
// number is passed over: a crossing is only ever found on an edge that starts on the cut or
// whose ends lie on either side of it, and such vertices set the reach.
AreaReach reachOf(const AreaRecord& area) {
    const std::vector<float>& p = area.Points;
    const std::size_t n = p.size() / 2;
    AreaReach reach = Nowhere;
    for (std::size_t k = 0; k < n; ++k) {
        const float y = p[2 * k + 1];
        reach.low = std::min(reach.low, y);
        reach.high = std::max(reach.high, y);
    }
    return reach;
}

// False when every vertex lies on one side of the cut, so that no edge crosses it or starts on
// it (also for a cut at a y that is no number, which nothing crosses).
bool reachesCut(const AreaReach& reach, float cutY) {
    return reach.low <= cutY && cutY <= reach.high;
}

// Appends the crossings of one area's outline with the cut, in outline order.
void collectAreaCrossings(const AreaRecord& area, float cutY, std::vector<Crossing>& found) {
    const std::vector<float>& p = area.Points;
    const std::size_t n = p.size() / 2;
    if (n < 2)
        return;
    const auto x = [&p](std::size_t k) { return p[2 * k]; };
    const auto y = [&p](std::size_t k) { return p[2 * k + 1]; };
    const std::int32_t roundedCut = roundToInt32(cutY);
    // A crossing that is no number could never be met by a column.
    const auto add = [&](float crossing) {
        if (std::isfinite(crossing))
            found.push_back({area.MaskIndex, crossing});
    };

    // Whether the outline last ran towards larger y; the closing edge decides where it starts.
    bool lastUp = y(n - 1) > y(n - 2);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const float y1 = y(k), y2 = y(k + 1);
        // An edge wholly above or below the cut adds nothing and leaves lastUp as it is.
        if ((y1 < cutY && y2 < cutY) || (y1 > cutY && y2 > cutY))
            continue;
        const float x1 = x(k), x2 = x(k + 1);
        const std::int32_t rx1 = roundToInt32(x1), ry1 = roundToInt32(y1);
        const std::int32_t rx2 = roundToInt32(x2), ry2 = roundToInt32(y2);
        if (!SegmentsTouch(rx1, ry1, rx2, ry2, rx1, roundedCut, rx2, roundedCut))
            continue;
        if (y1 == y2)
            continue; // horizontal, also along the cut: the vertex leaving the cut decides
        if (cutY == y1) {
            // Counted only where the outline goes on in the direction it came from.
            if ((y2 > y1 && lastUp) || (y2 < y1 && !lastUp))
                add(x1);
        } else if (cutY == y2) {
            lastUp = y2 > y1;
        } else if ((y1 < cutY && cutY < y2) || (y2 < cutY && cutY < y1)) {
            const long double at =
                static_cast<long double>(x1) + (static_cast<long double>(cutY) - y1) *
                                                   (static_cast<long double>(x2) - x1) /
                                                   (static_cast<long double>(y2) - y1);
            add(static_cast<float>(at));
        }
    }
}

// Keeps one entry of every run of equal entries of odd length and none of a run of even length.
void cancelEqualRuns(std::vector<float>& list) {
    std::size_t kept = 0;
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = start + 1;
        while (end < list.size() && list[end] == list[start])
            ++end;
        if ((end - start) % 2 == 1)
            list[kept++] = list[start];
        start = end;
    }
    list.resize(kept);
}

} // namespace

AreaReaches areaReaches(const LayoutModel& layout) {
    AreaReaches reaches(static_cast<std::size_t>(std::max<int>(layout.AreaCount, 0)));
    const int parts = layout.AreaCount >= AreasPerPart ? defaultParts() : 1;
    inParts(parts, layout.AreaCount, [&](int first, int end, int) {
        for (int a = first; a < end; ++a) {
            const AreaRecord& area = layout.Areas[static_cast<std::size_t>(a)];
            // An area whose MaskIndex names no mask takes part in no list: it reaches no cut.
            reaches[static_cast<std::size_t>(a)] =
                area.MaskIndex >= 0 && area.MaskIndex < layout.MaskCount ? reachOf(area)
                                                                         : AreaReach{Nowhere};
        }
    });
    return reaches;
}

MaskCrossings BuildMaskCrossings(const LayoutModel& layout, float cutY) {
    if (layout.MaskCount <= 0)
        return {};
    return BuildMaskCrossings(layout, areaReaches(layout), cutY);
}

MaskCrossings BuildMaskCrossings(const LayoutModel& layout, const AreaReaches& reaches,
                                 float cutY) {
    if (layout.MaskCount <= 0)
        return {};
    std::vector<int> reaching;
    for (int a = 0; a < layout.AreaCount; ++a) {
        if (reachesCut(reaches[static_cast<std::size_t>(a)], cutY))
            reaching.push_back(a);
    }
    // Where many areas reach the cut they are gone through in parts side by side; the
    // crossings are then joined in the order of the areas, as one pass over them would find
    // them.
    const int count = static_cast<int>(reaching.size());
    const int parts = count >= AreasPerPart ? defaultParts() : 1;
    std::vector<std::vector<Crossing>> foundInPart(static_cast<std::size_t>(parts));
    inParts(parts, count, [&](int first, int end, int part) {
        std::vector<Crossing>& found = foundInPart[static_cast<std::size_t>(part)];
        for (int k = first; k < end; ++k) {
            const auto a = static_cast<std::size_t>(reaching[static_cast<std::size_t>(k)]);
            collectAreaCrossings(layout.Areas[a], cutY, found);
        }
    });
    std::vector<Crossing> found = std::move(foundInPart.front());
    for (std::size_t part = 1; part < foundInPart.size(); ++part)
        found.insert(found.end(), foundInPart[part].begin(), foundInPart[part].end());

    // Each list must read as if every crossing had been inserted before the first entry >= it,
    // which puts later crossings first among equal values (0 and -0 differ in sign only): a
    // stable sort of the reversed collection gives exactly that, in n log n.
    std::ranges::reverse(found);
    std::ranges::stable_sort(found, [](const Crossing& a, const Crossing& b) {
        return a.mask != b.mask ? a.mask < b.mask : a.x < b.x;
    });
    MaskCrossings crossings(static_cast<std::size_t>(layout.MaskCount) + 1);
    for (const Crossing& c : found)
        crossings[static_cast<std::size_t>(c.mask)].push_back(c.x);
    for (std::vector<float>& list : crossings)
        cancelEqualRuns(list);
    return crossings;
}

} // namespace crosmel
