#pragma once

#include "route/RouteStep.h"
#include "simulation/SimColumns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace crosmel {

// A walk along a mask runs this many columns past the window's first one, so that edges just
// right of the window can fade back into it.
inline constexpr int WalkEnd = 100000;

// The crossings of each mask as columns of the window: x - pickedX, rounded.
using CrossingColumns = std::vector<std::vector<std::int64_t>>;

// What one step does to the columns, with all that the route and the layout decide settled
// before any column is touched: the look of the layers it adds, the mask it walks along and
// its polarity. Every column's work then depends on nothing but the column.
struct ColumnStep {
    StepOperation operation = StepOperation::SUBS;
    float thickness = 0.0f;
    float concentration = 0.0f;
    float delta = 0.0f;
    std::uint32_t look = 0;       // SUBS, OXID, DEPO, DOPE: the look of the layers it adds
    std::uint32_t resistLook = 0; // MASK: the look of the photoresist it exposes
    std::int16_t mask = -1;       // ETCH, DOPE, MASK: the mask walked along; -1 every column
    bool negative = false;        // the polarity of the walk
};

// The thickness acted on at column m for a mask edge at column i (state: the mask is open
// right of the edge), or nothing beyond the fade.
std::optional<float> lateralThickness(int m, int i, float t, bool state, float coefficient);

// Does the work of steps on the columns first .. end - 1 of a structure and on no other, so
// that the columns of one structure can be worked on side by side: every column goes through
// the same operations in the same order as when all columns are worked on at once.
class ColumnWork {
public:
    ColumnWork(SimColumns& columns, const CrossingColumns& crossings, float coefficient, int first,
               int end);

    // From now on every change lowers the column's entry to the lowest layer it changes.
    void markChanges(std::array<std::uint32_t, ColumnCount>& lowest) { lowest_ = &lowest; }

    // True when a column of the range was etched or doped through to nothing.
    bool apply(const ColumnStep& step);

    // The column operations; columns outside the range are left alone. removeThickness says
    // whether it emptied the column.
    void depositLayer(int c, float thickness, const ColumnStep& step);
    bool removeThickness(int c, float t);
    void dopeColumn(int c, const ColumnStep& step);
    void exposeColumn(int c, std::uint32_t resistLook);

private:
    bool inRange(int c) const { return c >= first_ && c < end_; }
    void changed(int c, std::size_t layer) {
        if (lowest_) {
            std::uint32_t& lowest = (*lowest_)[static_cast<std::size_t>(c)];
            lowest = std::min(lowest, static_cast<std::uint32_t>(layer));
        }
    }
    void actOnColumns(const ColumnStep& step, int from, int to);
    void actOnColumn(const ColumnStep& step, int c);
    void maskWalk(const ColumnStep& step);
    void edgeActions(const ColumnStep& step, int i, bool state);
    template <typename Apply> void fade(int i, bool state, float t, Apply apply);
    bool fadeReaches(int i, float t, int farthest) const;

    SimColumns& columns_;
    const CrossingColumns& crossings_;
    float coefficient_;
    int first_;
    int end_;
    bool emptied_ = false;
    std::array<std::uint32_t, ColumnCount>* lowest_ = nullptr;
};

} // namespace crosmel
