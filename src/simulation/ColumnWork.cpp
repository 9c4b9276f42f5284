#include "simulation/ColumnWork.h"

#include <algorithm>

namespace crosmel {

namespace {

// A layer agrees with the step's as SameLayer says: one look stands for each pair of title and
// type letter, so comparing the looks compares both.
bool sameAsStep(const Layer& layer, float thickness, const ColumnStep& step) {
    return layer.look == step.look && layer.Thickness == thickness &&
           layer.Concentration == step.concentration && layer.Delta == step.delta;
}

} // namespace

std::optional<float> lateralThickness(int m, int i, float t, bool state, float coefficient) {
    const bool valid = state ? (0 <= m && m < i) : (i < m && m < WalkEnd);
    if (!valid)
        return std::nullopt;
    const float total = 40.0f * t;
    const double distance = static_cast<double>(m) - i;
    const double v = (total - static_cast<double>(coefficient) * distance * distance) / 40.0;
    if (!(v >= 0.0))
        return std::nullopt;
    // Beside the edge no more is acted on than at the edge itself, also where 40 t overflows
    // or the coefficient is not above 0; so the value always fits a float.
    return static_cast<float>(std::min(v, static_cast<double>(t)));
}

ColumnWork::ColumnWork(SimColumns& columns, const CrossingColumns& crossings, float coefficient,
                       int first, int end)
    : columns_(columns), crossings_(crossings), coefficient_(coefficient),
      first_(std::max(first, 0)), end_(std::min(end, ColumnCount)) {}

bool ColumnWork::apply(const ColumnStep& step) {
    emptied_ = false;
    switch (step.operation) {
    case StepOperation::SUBS:
    case StepOperation::DEPO:
    case StepOperation::OXID:
        for (int c = first_; c < end_; ++c)
            depositLayer(c, step.thickness, step);
        break;
    case StepOperation::ETCH:
    case StepOperation::DOPE:
    case StepOperation::MASK:
        if (step.mask < 0)
            actOnColumns(step, first_, end_);
        else
            maskWalk(step);
        break;
    }
    return emptied_;
}

void ColumnWork::depositLayer(int c, float thickness, const ColumnStep& step) {
    if (!inRange(c))
        return;
    LayerStack& stack = columns_[static_cast<std::size_t>(c)];
    if (!stack.empty() && sameAsStep(stack.back(), thickness, step)) {
        changed(c, stack.size() - 1);
        stack.back().Thickness += thickness;
        return;
    }
    changed(c, stack.size());
    stack.push_back(Layer{thickness, step.concentration, step.delta, step.look, 0});
}

bool ColumnWork::removeThickness(int c, float t) {
    if (!inRange(c))
        return false;
    LayerStack& stack = columns_[static_cast<std::size_t>(c)];
    float sum = 0.0f;
    std::size_t reached = stack.size(); // the lowest layer added to the sum
    while (reached > 0 && sum <= t) {
        --reached;
        sum += stack[reached].Thickness;
    }
    changed(c, sum > t ? reached : 0);
    if (sum > t) {
        stack[reached].Thickness = sum - t;
        stack.resize(reached + 1);
        return false;
    }
    stack.clear();
    emptied_ = true;
    return true;
}

void ColumnWork::dopeColumn(int c, const ColumnStep& step) {
    if (!inRange(c))
        return;
    const LayerStack& stack = columns_[static_cast<std::size_t>(c)];
    if (!stack.empty() && sameAsStep(stack.back(), step.thickness, step))
        return;
    removeThickness(c, step.thickness);
    depositLayer(c, step.thickness + step.delta, step);
}

void ColumnWork::exposeColumn(int c, std::uint32_t resistLook) {
    if (!inRange(c))
        return;
    LayerStack& stack = columns_[static_cast<std::size_t>(c)];
    if (!stack.empty() && stack.back().look == resistLook) {
        changed(c, stack.size() - 1);
        stack.back().Exposed = true;
    }
}

void ColumnWork::actOnColumns(const ColumnStep& step, int from, int to) {
    for (int c = std::max(from, first_); c < std::min(to, end_); ++c)
        actOnColumn(step, c);
}

void ColumnWork::actOnColumn(const ColumnStep& step, int c) {
    switch (step.operation) {
    case StepOperation::ETCH:
        removeThickness(c, step.thickness);
        break;
    case StepOperation::DOPE:
        dopeColumn(c, step);
        break;
    case StepOperation::MASK:
        exposeColumn(c, step.resistLook);
        break;
    default:
        break;
    }
}

void ColumnWork::maskWalk(const ColumnStep& step) {
    const std::size_t mask = static_cast<std::size_t>(step.mask);
    const std::vector<std::int64_t> noCrossings;
    const std::vector<std::int64_t>& list =
        mask < crossings_.size() ? crossings_[mask] : noCrossings;
    const std::size_t n = list.size();

    bool state = step.negative;
    std::size_t j = 0;
    // Crossings left of the window are passed without edge effects.
    while (j < n && list[j] < 0) {
        state = !state;
        ++j;
    }
    for (int i = 0; i <= WalkEnd;) {
        // Every crossing at this column toggles the state; an even number of them cancels out.
        bool edge = false;
        while (j < n && list[j] == i) {
            edge = !edge;
            ++j;
        }
        if (edge) {
            state = !state;
            edgeActions(step, i, state);
        }
        if (state)
            actOnColumn(step, i);
        if (i + 1 < ColumnCount) {
            // Up to the next crossing in the window every column keeps the state.
            const int next =
                j < n && list[j] < ColumnCount ? static_cast<int>(list[j]) : ColumnCount;
            if (state)
                actOnColumns(step, i + 1, next);
            if (next < ColumnCount) {
                i = next;
                continue;
            }
        }
        // Right of the window only the fade of an opening edge can still change a column. The
        // fades of later edges reach no farther back than that of the next one.
        if (step.operation == StepOperation::MASK || j == n)
            break;
        const std::int64_t next = list[j];
        if (next > WalkEnd)
            break;
        const int nextEdge = static_cast<int>(next);
        const bool reaches = fadeReaches(nextEdge, step.thickness, ColumnCount - 1) ||
                             (step.operation == StepOperation::DOPE &&
                              fadeReaches(nextEdge, step.thickness + step.delta, ColumnCount - 1));
        if (!reaches)
            break;
        i = nextEdge;
    }
}

void ColumnWork::edgeActions(const ColumnStep& step, int i, bool state) {
    if (step.operation == StepOperation::MASK)
        return;
    // The sideways fade goes into the side the mask keeps closed; the edge column itself is
    // always acted on by the full amount.
    fade(i, state, step.thickness, [&](int m, float v) { removeThickness(m, v); });
    if (step.operation == StepOperation::DOPE) {
        fade(i, state, step.thickness + step.delta,
             [&](int m, float v) { depositLayer(m, v, step); });
    }
    if (!state)
        actOnColumn(step, i);
}

// Applies the fade of the edge at column i to the columns of the range it reaches, nearest
// first, up to the first column it does not reach.
template <typename Apply> void ColumnWork::fade(int i, bool state, float t, Apply apply) {
    if (state) {
        int m = i - 1;
        if (m >= end_) {
            if (!fadeReaches(i, t, end_ - 1))
                return;
            m = end_ - 1;
        }
        for (; m >= first_; --m) {
            const std::optional<float> v = lateralThickness(m, i, t, true, coefficient_);
            if (!v)
                break;
            apply(m, *v);
        }
    } else {
        int m = i + 1;
        if (m < first_) {
            if (!fadeReaches(i, t, first_))
                return;
            m = first_;
        }
        for (; m < end_; ++m) {
            const std::optional<float> v = lateralThickness(m, i, t, false, coefficient_);
            if (!v)
                break;
            apply(m, *v);
        }
    }
}

// Whether the fade of the edge at column i gets through to column `farthest`. The fade's
// thickness is a quadratic in the distance from the edge, so it holds on every column in
// between when it holds on the nearest and on the farthest one.
bool ColumnWork::fadeReaches(int i, float t, int farthest) const {
    const bool state = farthest < i;
    const int nearest = state ? i - 1 : i + 1;
    return lateralThickness(nearest, i, t, state, coefficient_) &&
           lateralThickness(farthest, i, t, state, coefficient_);
}

} // namespace crosmel
