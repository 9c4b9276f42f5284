#include "simulation/StepEngine.h"

#include "base/TrimSpaces.h"
#include "layout/Geometry.h"

#include <algorithm>
#include <cstddef>

namespace crosmel {

namespace {

bool inWindow(int c) {
    return c >= 0 && c < ColumnCount;
}

bool deposits(StepOperation operation) {
    return operation != StepOperation::ETCH && operation != StepOperation::MASK;
}

} // namespace

StepEngine::StepEngine(const LayoutModel& layout, MaskCrossings crossings, float pickedX,
                       float undergoCoefficient)
    : pickedX_(roundToInt32(pickedX)), coefficient_(undergoCoefficient) {
    // A walk meets the crossings as columns of the window, so they are taken there once.
    crossingColumns_.reserve(crossings.size());
    for (const std::vector<float>& list : crossings) {
        std::vector<std::int64_t>& columns = crossingColumns_.emplace_back();
        columns.reserve(list.size());
        for (const float crossing : list)
            columns.push_back(static_cast<std::int64_t>(roundToInt32(crossing)) - pickedX_);
    }
    for (int m = 0; m < layout.MaskCount; ++m)
        maskNames_.append(layout.Masks[static_cast<std::size_t>(m)].Name);
}

StepResult StepEngine::executeLine(const QString& line, const MissingMaskHandler& onMissingMask) {
    substitutionShown_ = false;
    StepResult result;
    const std::variant<StepLine, StepError> read = readStepLine(line);
    const StepError* error = std::get_if<StepError>(&read);
    std::optional<StepError> tooTall;
    if (!error && !roomToGrow(std::get<StepLine>(read))) {
        const StepLine& step = std::get<StepLine>(read);
        tooTall = StepError{operationKeyword(*step.operation), step.growthField,
                            StepError::Problem::TooTall, step.growthText};
        error = &*tooTall;
    }
    if (error) {
        result.outcome = StepResult::Outcome::NotExecutable;
        result.error = *error;
    } else {
        const StepLine& step = std::get<StepLine>(read);
        if (step.operation == StepOperation::MASK && !selectMask(step, onMissingMask)) {
            result.outcome = StepResult::Outcome::StoppedAtMissingMask;
            result.maskName = step.maskName;
        } else {
            if (!step.operation)
                result.unknownKeyword = step.keyword;
            execute(step);
        }
    }
    structureReady_ = true;
    result.throughSubstitution = substitutionShown_;
    return result;
}

bool StepEngine::roomToGrow(const StepLine& step) {
    if (step.growthField.isEmpty())
        return true;
    const LayerRecord& r = step.record;
    // Each time a DOPE step dopes a column, in full or in the fade of an edge, it removes at
    // least what it deposits less delta, or else the whole column, which is then no taller
    // than depth + delta: the step adds at most the depth and a delta per doping of a column.
    const double growth =
        step.operation == StepOperation::DOPE
            ? double(r.Thickness) + dopingsPerColumn() * std::max(0.0, double(r.Delta))
            : double(r.Thickness);
    if (heightBound_ + growth > MaxStructureHeight) {
        // The bound only grows; near the limit the structure is measured.
        heightBound_ = 0.0;
        for (const LayerStack& stack : columns_) {
            double height = 0.0;
            for (const Layer& layer : stack)
                height += layer.Thickness;
            heightBound_ = std::max(heightBound_, height);
        }
        if (heightBound_ + growth > MaxStructureHeight)
            return false;
    }
    heightBound_ += growth;
    return true;
}

int StepEngine::dopingsPerColumn() const {
    if (currentSimMask_ < 0)
        return 1;
    const std::size_t mask = static_cast<std::size_t>(currentSimMask_);
    if (mask >= crossingColumns_.size())
        return 1;
    // Edges left of the window or past the end of the walk have no effect.
    const auto acts = [](std::int64_t column) { return column >= 0 && column <= WalkEnd; };
    const std::vector<std::int64_t>& list = crossingColumns_[mask];
    return 1 + static_cast<int>(std::count_if(list.begin(), list.end(), acts));
}

bool StepEngine::selectMask(const StepLine& step, const MissingMaskHandler& onMissingMask) {
    const QString name = trimSpaces(step.maskName);
    std::int16_t found = -1;
    for (qsizetype m = 0; m < maskNames_.size(); ++m) {
        if (trimSpaces(maskNames_[m]) == name)
            found = static_cast<std::int16_t>(m); // the last mask of that name wins
    }
    if (found < 0 && onMissingMask(step.maskName) == MissingMaskAnswer::Stop)
        return false;
    currentSimMask_ = found;
    negative_ = step.polarity != u"POSI";
    return true;
}

void StepEngine::execute(const StepLine& step) {
    if (!step.operation)
        return;
    const StepOperation operation = *step.operation;
    const LayerRecord& r = step.record;
    // Every layer a step adds has the step's look: it is found once, not for each column.
    if (deposits(operation))
        stepLook_ = columns_.lookOf(r.Title, r.TypeLetter);
    switch (operation) {
    case StepOperation::SUBS:
    case StepOperation::DEPO:
    case StepOperation::OXID:
        for (int c = 0; c < ColumnCount; ++c)
            depositLayer(c, r.Thickness, r, stepLook_);
        if (operation == StepOperation::OXID)
            currentSimMask_ = -1;
        break;
    case StepOperation::ETCH:
    case StepOperation::DOPE:
        if (currentSimMask_ < 0) {
            for (int c = 0; c < ColumnCount; ++c)
                actOnColumn(operation, c, r);
        } else {
            MaskWalk(operation, r);
        }
        currentSimMask_ = -1;
        break;
    case StepOperation::MASK:
        if (currentSimMask_ >= 0)
            MaskWalk(operation, r);
        break;
    }
}

void StepEngine::DepositLayer(int c, const LayerRecord& r) {
    depositLayer(c, r.Thickness, r, columns_.lookOf(r.Title, r.TypeLetter));
}

void StepEngine::depositLayer(int c, float thickness, const LayerRecord& r, std::uint32_t look) {
    if (!inWindow(c))
        return;
    LayerStack& stack = columns_[static_cast<std::size_t>(c)];
    if (!stack.empty() && sameAsLayer(stack.back(), thickness, r, look)) {
        stack.back().Thickness += thickness;
        return;
    }
    Layer layer{thickness, r.Concentration, r.Delta};
    layer.look = look;
    stack.push_back(layer);
}

void StepEngine::RemoveThickness(int c, const LayerRecord& r) {
    removeThickness(c, r.Thickness);
}

void StepEngine::removeThickness(int c, float t) {
    if (!inWindow(c))
        return;
    LayerStack& stack = columns_[static_cast<std::size_t>(c)];
    float sum = 0.0f;
    std::size_t reached = stack.size(); // the lowest layer added to the sum
    while (reached > 0 && sum <= t) {
        --reached;
        sum += stack[reached].Thickness;
    }
    if (sum > t) {
        stack[reached].Thickness = sum - t;
        stack.resize(reached + 1);
    } else {
        stack.clear();
        substitutionShown_ = true;
    }
}

void StepEngine::DopeColumn(int c, const LayerRecord& r) {
    dopeColumn(c, r, columns_.lookOf(r.Title, r.TypeLetter));
}

void StepEngine::dopeColumn(int c, const LayerRecord& r, std::uint32_t look) {
    if (!inWindow(c))
        return;
    const LayerStack& stack = columns_[static_cast<std::size_t>(c)];
    if (!stack.empty() && sameAsLayer(stack.back(), r.Thickness, r, look))
        return;
    removeThickness(c, r.Thickness);
    depositLayer(c, r.Thickness + r.Delta, r, look);
}

void StepEngine::ExposeColumn(int c, const LayerRecord& r) {
    if (!inWindow(c))
        return;
    LayerStack& stack = columns_[static_cast<std::size_t>(c)];
    if (!stack.empty() && columns_.typeLetter(stack.back()) == u"F" &&
        columns_.title(stack.back()) == r.ResistTitle)
        stack.back().Exposed = true;
}

// One look stands for each pair of title and type letter, so comparing the looks compares both.
bool StepEngine::sameAsLayer(const Layer& layer, float thickness, const LayerRecord& r,
                             std::uint32_t look) const {
    return layer.look == look && layer.Thickness == thickness &&
           layer.Concentration == r.Concentration && layer.Delta == r.Delta;
}

std::optional<float> StepEngine::LateralThickness(int m, int i, float t, bool state) const {
    const bool valid = state ? (0 <= m && m < i) : (i < m && m < WalkEnd);
    if (!valid)
        return std::nullopt;
    const float total = 40.0f * t;
    const double distance = static_cast<double>(m) - i;
    const double v = (total - static_cast<double>(coefficient_) * distance * distance) / 40.0;
    if (!(v >= 0.0))
        return std::nullopt;
    // Beside the edge no more is acted on than at the edge itself, also where 40 t overflows
    // or the coefficient is not above 0; so the value always fits a float.
    return static_cast<float>(std::min(v, static_cast<double>(t)));
}

void StepEngine::actOnColumn(StepOperation operation, int c, const LayerRecord& r) {
    switch (operation) {
    case StepOperation::ETCH:
        removeThickness(c, r.Thickness);
        break;
    case StepOperation::DOPE:
        dopeColumn(c, r, stepLook_);
        break;
    case StepOperation::MASK:
        ExposeColumn(c, r);
        break;
    default:
        break;
    }
}

void StepEngine::MaskWalk(StepOperation operation, const LayerRecord& r) {
    const std::size_t mask = static_cast<std::size_t>(currentSimMask_);
    const std::vector<std::int64_t> noCrossings;
    const std::vector<std::int64_t>& list =
        mask < crossingColumns_.size() ? crossingColumns_[mask] : noCrossings;
    const std::size_t n = list.size();
    const auto column = [&](std::size_t k) { return list[k]; };

    bool state = negative_;
    std::size_t j = 0;
    // Crossings left of the window are passed without edge effects.
    while (j < n && column(j) < 0) {
        state = !state;
        ++j;
    }
    for (int i = 0; i <= WalkEnd;) {
        // Every crossing at this column toggles the state; an even number of them cancels out.
        bool edge = false;
        while (j < n && column(j) == i) {
            edge = !edge;
            ++j;
        }
        if (edge) {
            state = !state;
            edgeActions(operation, i, state, r);
        }
        if (state)
            actOnColumn(operation, i, r);
        if (i + 1 < ColumnCount) {
            ++i;
            continue;
        }
        // Right of the window only the fade of an opening edge can still change a column. The
        // fades of later edges reach no farther back than that of the next one.
        if (operation == StepOperation::MASK || j == n)
            break;
        const std::int64_t next = column(j);
        if (next > WalkEnd)
            break;
        const int nextEdge = static_cast<int>(next);
        const bool reaches = fadeReachesWindow(nextEdge, r.Thickness) ||
                             (operation == StepOperation::DOPE &&
                              fadeReachesWindow(nextEdge, r.Thickness + r.Delta));
        if (!reaches)
            break;
        i = nextEdge;
    }
}

void StepEngine::edgeActions(StepOperation operation, int i, bool state, const LayerRecord& r) {
    if (operation == StepOperation::MASK)
        return;
    // The sideways fade goes into the side the mask keeps closed; the edge column itself is
    // always acted on by the full amount.
    fade(i, state, r.Thickness, [&](int m, float v) { removeThickness(m, v); });
    if (operation == StepOperation::DOPE) {
        fade(i, state, r.Thickness + r.Delta,
             [&](int m, float v) { depositLayer(m, v, r, stepLook_); });
    }
    if (!state)
        actOnColumn(operation, i, r);
}

// Applies the fade of the edge at column i to the columns it reaches, nearest first, up to the
// first column it does not reach. Columns outside the window change nothing and are skipped.
template <typename Apply> void StepEngine::fade(int i, bool state, float t, Apply apply) {
    if (state) {
        int m = i - 1;
        if (m >= ColumnCount) {
            if (!fadeReachesWindow(i, t))
                return;
            m = ColumnCount - 1;
        }
        for (; const std::optional<float> v = LateralThickness(m, i, t, true); --m)
            apply(m, *v);
    } else {
        for (int m = i + 1; m < ColumnCount; ++m) {
            const std::optional<float> v = LateralThickness(m, i, t, false);
            if (!v)
                break;
            apply(m, *v);
        }
    }
}

// Whether the leftward fade of an edge right of the window gets through to its last column.
// The fade's thickness is a quadratic in the distance from the edge, so it holds on every
// column in between when it holds on the nearest and on the last one.
bool StepEngine::fadeReachesWindow(int i, float t) const {
    return LateralThickness(i - 1, i, t, true) && LateralThickness(ColumnCount - 1, i, t, true);
}

} // namespace crosmel
