#include "simulation/StepEngine.h"

#include "base/TrimSpaces.h"
#include "layout/Geometry.h"
#include "simulation/ColumnHeights.h"
#include "simulation/InParts.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace crosmel {

namespace {

bool deposits(StepOperation operation) {
    return operation != StepOperation::ETCH && operation != StepOperation::MASK;
}

} // namespace

std::size_t StepHistory::bytes() const {
    std::size_t total = sizeof *this + work_.capacity() * sizeof(ColumnStep) +
                        workBefore_.capacity() * sizeof(std::size_t);
    for (const Copy& copy : copies_) {
        total += sizeof copy;
        for (const std::vector<Layer>& layers : copy.layers)
            total += sizeof layers + layers.capacity() * sizeof(Layer);
    }
    return total;
}

void StepHistory::restart(std::size_t spacing) {
    work_.clear();
    workBefore_.clear();
    // Copy k of the next run takes the memory of copy k of this one, which held about as much.
    spare_ = std::exchange(copies_, {});
    for (Copy& copy : spare_) {
        for (std::vector<Layer>& layers : copy.layers)
            layers.clear();
    }
    copies_.reserve(spare_.size());
    spacing_ = spacing;
    lowest_ = {};
    partOf_ = {};
}

void StepHistory::makeCopies(std::size_t copies, int parts) {
    while (copies_.size() < copies) {
        const std::size_t k = copies_.size();
        if (k < spare_.size())
            copies_.push_back(std::move(spare_[k]));
        else
            copies_.emplace_back();
    }
    for (Copy& copy : copies_)
        copy.layers.resize(static_cast<std::size_t>(parts));
}

void StepHistory::take(std::size_t copy, const SimColumns& columns, int first, int end, int part) {
    Copy& taken = copies_[copy];
    std::vector<Layer>& own = taken.layers[static_cast<std::size_t>(part)];
    std::size_t changed = 0;
    for (int c = first; c < end; ++c) {
        const LayerStack& stack = columns[static_cast<std::size_t>(c)];
        changed += stack.size() -
                   std::min<std::size_t>(lowest_[static_cast<std::size_t>(c)], stack.size());
    }
    own.reserve(own.size() + changed);
    for (int c = first; c < end; ++c) {
        const auto column = static_cast<std::size_t>(c);
        const LayerStack& stack = columns[column];
        const auto size = static_cast<std::uint32_t>(stack.size());
        const std::uint32_t kept = std::min(lowest_[column], size);
        taken.kept[column] = kept;
        taken.begin[column] = static_cast<std::uint32_t>(own.size());
        taken.count[column] = size - kept;
        own.insert(own.end(), stack.begin() + kept, stack.end());
        lowest_[column] = size;
        partOf_[column] = static_cast<std::uint8_t>(part);
    }
}

void StepHistory::findPieces(std::size_t copy, std::size_t column, std::uint32_t from,
                             Pieces& pieces) const {
    const Copy& last = copies_[copy];
    std::uint32_t needed = last.kept[column] + last.count[column];
    from = std::min(from, needed);
    pieces.from = from;
    // The layers above what a copy kept of the one before are its own; the first keeps none.
    // The pieces are found from the top down and then put on the column from the bottom up.
    std::size_t count = 0;
    for (std::size_t k = copy + 1; needed > from && k > 0; --k) {
        const Copy& taken = copies_[k - 1];
        const std::uint32_t kept = taken.kept[column];
        if (kept >= needed)
            continue;
        const std::uint32_t lowest = std::max(kept, from);
        const Layer* own = taken.layers[partOf_[column]].data() + taken.begin[column];
        pieces.list[count++] = {own + (lowest - kept), own + (needed - kept)};
        // The pieces lie apart in the copies' memory: each is asked for now, so that they come
        // from memory together rather than one after another as they are put on.
        const auto length = static_cast<std::size_t>(needed - lowest);
        for (std::size_t at = 0; at < length; at += 64 / sizeof(Layer))
            __builtin_prefetch(own + (lowest - kept) + at);
        needed = kept;
    }
    pieces.count = count;
}

void StepHistory::build(const Pieces& pieces, LayerStack& stack) {
    stack.resize(pieces.from);
    for (std::size_t k = pieces.count; k > 0; --k)
        stack.insert(stack.end(), pieces.list[k - 1].first, pieces.list[k - 1].end);
}

void StepHistory::inCommon(std::size_t a, std::size_t b,
                           std::array<std::uint32_t, ColumnCount>& common) const {
    if (a == 0 || b == 0) {
        common.fill(a == b ? std::numeric_limits<std::uint32_t>::max() : 0);
        return;
    }
    // Each copy keeps its lowest layers of the one before; between a and b the fewest kept,
    // taken copy by copy over all columns.
    common.fill(std::numeric_limits<std::uint32_t>::max());
    for (std::size_t k = std::min(a, b) + 1; k <= std::max(a, b); ++k) {
        const std::array<std::uint32_t, ColumnCount>& kept = copies_[k - 1].kept;
        for (std::size_t c = 0; c < ColumnCount; ++c)
            common[c] = std::min(common[c], kept[c]);
    }
}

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
        maskNames_.append(trimSpaces(layout.Masks[static_cast<std::size_t>(m)].Name));
}

StepResult StepEngine::executeLine(const QString& line, const MissingMaskHandler& onMissingMask) {
    const ReadStepLine read = readStepLine(line);
    return std::move(executeLines({&read, 1}, onMissingMask, 1).front());
}

std::vector<StepResult> StepEngine::executeLines(std::span<const ReadStepLine> lines,
                                                 const MissingMaskHandler& onMissingMask, int parts,
                                                 StepHistory* history) {
    std::vector<StepResult> results;
    results.reserve(lines.size());
    if (history) {
        // A few dozen copies at most (a line is one step of work at most); a longer route
        // does more again from each.
        history->restart(std::max<std::size_t>(16, (lines.size() + StepHistory::MaxCopies - 1) /
                                                       StepHistory::MaxCopies));
        history->workBefore_.push_back(0);
    }
    // The control of the lines is read first, in order; their column work is then done over
    // the parts side by side, each part doing all of it on its own columns.
    std::vector<ColumnStep> pending;
    std::vector<std::size_t> pendingResult; // the line each step of work belongs to
    std::size_t done = 0;                   // steps of work done before the pending ones
    const auto flush = [&] {
        if (pending.empty())
            return;
        const std::size_t count = pending.size();
        std::vector<char> emptied(static_cast<std::size_t>(parts) * count, 0);
        if (history)
            history->makeCopies((done + count) / history->spacing_, parts);
        inParts(parts, ColumnCount, [&](int first, int end, int part) {
            ColumnWork work(columns_, crossingColumns_, coefficient_, first, end);
            if (history)
                work.markChanges(history->lowest_);
            for (std::size_t k = 0; k < count; ++k) {
                emptied[static_cast<std::size_t>(part) * count + k] = work.apply(pending[k]);
                if (history && (done + k + 1) % history->spacing_ == 0)
                    history->take((done + k + 1) / history->spacing_ - 1, columns_, first, end,
                                  part);
            }
        });
        for (std::size_t k = 0; k < count; ++k) {
            for (int part = 0; part < parts; ++part) {
                if (emptied[static_cast<std::size_t>(part) * count + k])
                    results[pendingResult[k]].throughSubstitution = true;
            }
        }
        if (history)
            history->work_.insert(history->work_.end(), pending.begin(), pending.end());
        done += count;
        pending.clear();
        pendingResult.clear();
    };
    parts = std::clamp(parts, 1, ColumnCount);
    for (const ReadStepLine& line : lines) {
        std::optional<ColumnStep> work;
        results.push_back(planLine(line, onMissingMask, work, flush));
        if (work) {
            pending.push_back(*work);
            pendingResult.push_back(results.size() - 1);
        }
        if (results.back().outcome != StepResult::Outcome::Executed)
            break;
        if (history)
            history->workBefore_.push_back(done + pending.size());
    }
    flush();
    // What a run before had more than this one is not kept.
    if (history)
        history->spare_ = {};
    return results;
}

StepResult StepEngine::planLine(const ReadStepLine& read, const MissingMaskHandler& onMissingMask,
                                std::optional<ColumnStep>& work,
                                const std::function<void()>& flush) {
    StepResult result;
    const StepError* error = std::get_if<StepError>(&read);
    std::optional<StepError> tooTall;
    if (!error && !roomToGrow(std::get<StepLine>(read), flush)) {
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
            if (step.operation == StepOperation::MASK && currentSimMask_ < 0)
                result.skippedMask = step.maskName;
            work = plan(step);
        }
    }
    structureReady_ = true;
    return result;
}

bool StepEngine::roomToGrow(const StepLine& step, const std::function<void()>& flush) {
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
        flush();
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
        if (maskNames_[m] == name)
            found = static_cast<std::int16_t>(m); // the last mask of that name wins
    }
    if (found < 0 && onMissingMask(step.maskName) == MissingMaskAnswer::Stop)
        return false;
    currentSimMask_ = found;
    negative_ = step.polarity != u"POSI";
    return true;
}

std::optional<ColumnStep> StepEngine::plan(const StepLine& step) {
    if (!step.operation)
        return std::nullopt;
    const StepOperation operation = *step.operation;
    const LayerRecord& r = step.record;
    ColumnStep work{operation, r.Thickness, r.Concentration, r.Delta};
    // Every layer a step adds has the step's look: it is found once, not for each column.
    if (deposits(operation))
        work.look = columns_.lookOf(r.Title, r.TypeLetter);
    switch (operation) {
    case StepOperation::SUBS:
    case StepOperation::DEPO:
        break;
    case StepOperation::OXID:
        currentSimMask_ = -1;
        break;
    case StepOperation::ETCH:
    case StepOperation::DOPE:
        work.mask = currentSimMask_;
        work.negative = negative_;
        currentSimMask_ = -1;
        break;
    case StepOperation::MASK: {
        if (currentSimMask_ < 0)
            return std::nullopt;
        // Only the top layer of that look is exposed; no layer has had it, none is.
        const std::optional<std::uint32_t> resist =
            columns_.findLook(r.ResistTitle, QStringLiteral("F"));
        if (!resist)
            return std::nullopt;
        work.resistLook = *resist;
        work.mask = currentSimMask_;
        work.negative = negative_;
        break;
    }
    }
    return work;
}

void StepEngine::rebuild(const StepHistory& history, int lines, RebuiltStructure& into,
                         int parts) const {
    const std::size_t steps =
        history.workBefore_.empty()
            ? 0
            : history.workBefore_[static_cast<std::size_t>(std::clamp(lines, 0, history.lines()))];
    const std::size_t copies = std::min(steps / history.spacing_, history.copies_.size());
    std::array<std::uint32_t, ColumnCount> common;
    history.inCommon(into.copies, copies, common);
    inParts(parts, ColumnCount, [&](int first, int end, int) {
        // The pieces of a column are found, and asked for, while the column before is built.
        std::array<StepHistory::Pieces, 2> pieces;
        const auto find = [&](int c) {
            const auto column = static_cast<std::size_t>(c);
            StepHistory::Pieces& found = pieces[static_cast<std::size_t>(c - first) % 2];
            found.from = std::min(into.valid[column], common[column]);
            found.count = 0;
            if (copies > 0)
                history.findPieces(copies - 1, column, found.from, found);
        };
        if (first < end)
            find(first);
        for (int c = first; c < end; ++c) {
            const auto column = static_cast<std::size_t>(c);
            if (c + 1 < end)
                find(c + 1);
            const StepHistory::Pieces& found = pieces[static_cast<std::size_t>(c - first) % 2];
            LayerStack& stack = into.columns[column];
            if (copies > 0)
                StepHistory::build(found, stack);
            else
                stack.clear();
            const auto size = static_cast<std::uint32_t>(stack.size());
            into.valid[column] = size;
            into.summed[column] = std::min({into.summed[column], found.from, size});
        }
        ColumnWork work(into.columns, crossingColumns_, coefficient_, first, end);
        work.markChanges(into.valid);
        for (std::size_t k = copies * history.spacing_; k < steps; ++k)
            work.apply(history.work_[k]);
        keepHeights(into, first, end);
    });
    into.copies = copies;
}

void StepEngine::keepHeights(RebuiltStructure& into, int first, int end) {
    // The layers summed before and changed since are summed again from the last height kept
    // below them.
    const SimColumns& built = into.columns;
    for (int c = first; c < end; c += static_cast<int>(HeightsTogether)) {
        const int lanes = std::min(static_cast<int>(HeightsTogether), end - c);
        std::array<const Layer*, HeightsTogether> layers{};
        std::array<std::uint32_t, HeightsTogether> counts{};
        std::array<float, HeightsTogether> heights{};
        std::array<float*, HeightsTogether> sums{};
        for (int j = 0; j < lanes; ++j) {
            const auto column = static_cast<std::size_t>(c + j);
            const LayerStack& stack = built[column];
            std::vector<float>& columnSums = into.sums[column];
            columnSums.resize(stack.size() / HeightStride);
            const std::uint32_t from = std::min(into.summed[column], into.valid[column]);
            const std::uint32_t start = from - from % HeightStride;
            layers[j] = stack.data() + start;
            counts[j] = static_cast<std::uint32_t>(stack.size()) - start;
            heights[j] = start > 0 ? columnSums[start / HeightStride - 1] : 0.0f;
            sums[j] = columnSums.data() + start / HeightStride;
            into.summed[column] = static_cast<std::uint32_t>(stack.size());
        }
        addThicknesses(layers, counts, heights,
                       [&sums](std::size_t lane, std::uint32_t added, float height) {
                           sums[lane][added / HeightStride - 1] = height;
                       });
        for (int j = 0; j < lanes; ++j)
            into.columns.keepHeight(static_cast<std::size_t>(c + j),
                                    heights[static_cast<std::size_t>(j)]);
    }
}

void StepEngine::DepositLayer(int c, const LayerRecord& r) {
    ColumnStep step{StepOperation::DEPO, r.Thickness, r.Concentration, r.Delta};
    step.look = columns_.lookOf(r.Title, r.TypeLetter);
    wholeWindow().depositLayer(c, r.Thickness, step);
}

void StepEngine::RemoveThickness(int c, const LayerRecord& r) {
    wholeWindow().removeThickness(c, r.Thickness);
}

void StepEngine::DopeColumn(int c, const LayerRecord& r) {
    ColumnStep step{StepOperation::DOPE, r.Thickness, r.Concentration, r.Delta};
    step.look = columns_.lookOf(r.Title, r.TypeLetter);
    wholeWindow().dopeColumn(c, step);
}

void StepEngine::ExposeColumn(int c, const LayerRecord& r) {
    if (const std::optional<std::uint32_t> resist =
            columns_.findLook(r.ResistTitle, QStringLiteral("F")))
        wholeWindow().exposeColumn(c, *resist);
}

std::optional<float> StepEngine::LateralThickness(int m, int i, float t, bool state) const {
    return lateralThickness(m, i, t, state, coefficient_);
}

} // namespace crosmel
