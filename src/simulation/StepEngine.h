#pragma once

#include "layout/LayoutModel.h"
#include "simulation/ColumnWork.h"
#include "simulation/CutGeometry.h"
#include "simulation/LayerRecord.h"
#include "simulation/SimColumns.h"
#include "simulation/StepLine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include <span>
#include <utility>
#include <vector>

namespace crosmel {

inline const QString ThroughSubstitutionText =
    QStringLiteral("Last command made through substitution");
inline const QString ThroughSubstitutionTitle = QStringLiteral("Error");

// What to do with a MASK line whose mask is not in the layout: go on without a mask, or stop
// with the line left to be executed again.
enum class MissingMaskAnswer { SkipMask, Stop };
using MissingMaskHandler = std::function<MissingMaskAnswer(const QString& maskName)>;

struct StepResult {
    enum class Outcome { Executed, StoppedAtMissingMask, NotExecutable };
    Outcome outcome = Outcome::Executed;
    QString maskName;               // StoppedAtMissingMask: the name that was not found
    std::optional<StepError> error; // NotExecutable: why
    // A column was etched or doped through to nothing; the user is told once per step.
    bool throughSubstitution = false;
    // Executed: the line names no operation and changed nothing; the keyword it has instead.
    std::optional<QString> unknownKeyword;
    // Executed: the mask the line names is missing and the handler skipped it.
    std::optional<QString> skippedMask;
};

// What rebuilds the structure after any line of a run: the column work of every line, and
// copies of the structure taken every few steps of work, from which the rest is done again.
// Each copy holds of a column only the layers that changed since the copy before, on top of the
// layers it keeps of that one, so that the copies together hold about as many layers as the
// run made or changed.
class StepHistory {
public:
    // How many lines were kept.
    int lines() const { return std::max(static_cast<int>(workBefore_.size()) - 1, 0); }
    // The bytes the history holds.
    std::size_t bytes() const;

    static constexpr std::size_t MaxCopies = 64;

private:
    friend class StepEngine;
    // Forgets what was kept, keeping the memory of the copies for those of the next run.
    void restart(std::size_t spacing);
    // Makes room for `copies` copies of columns worked on in `parts` parts.
    void makeCopies(std::size_t copies, int parts);
    struct Copy {
        std::array<std::uint32_t, ColumnCount> kept{};  // layers kept of the copy before
        std::array<std::uint32_t, ColumnCount> begin{}; // the column's own layers in its part's
        std::array<std::uint32_t, ColumnCount> count{};
        std::vector<std::vector<Layer>> layers; // by part of the columns
    };
    // Takes copy `copy` of the columns first .. end - 1, worked on as part `part`.
    void take(std::size_t copy, const SimColumns& columns, int first, int end, int part);
    // The layers of a column as it stood at a copy, from its layer `from` up: pieces of the
    // copies' memory, the top one first.
    struct Pieces {
        struct Piece {
            const Layer* first;
            const Layer* end;
        };
        std::array<Piece, MaxCopies> list;
        std::size_t count = 0;
        std::uint32_t from = 0;
    };
    // Finds the pieces of the column as it stood at copy `copy` from its layer `from` up, and
    // asks memory for them, so that they come while the column before is built.
    void findPieces(std::size_t copy, std::size_t column, std::uint32_t from, Pieces& pieces) const;
    // Builds the column from them; its layers below their `from` are already those of that
    // copy, and it has at least that many.
    static void build(const Pieces& pieces, LayerStack& stack);
    // How many of each column's lowest layers copies a and b (counted from 1; 0 is the empty
    // structure) have in common.
    void inCommon(std::size_t a, std::size_t b,
                  std::array<std::uint32_t, ColumnCount>& common) const;

    std::vector<ColumnStep> work_;
    std::vector<std::size_t> workBefore_; // the steps of work before each line, and after all
    std::size_t spacing_ = 16;            // steps of work between copies
    std::vector<Copy> copies_;            // copy k: after (k + 1) * spacing_ steps
    std::vector<Copy> spare_;             // copies of a run before, emptied
    // Of each column, the lowest layer changed since the last copy, and the part it is in.
    std::array<std::uint32_t, ColumnCount> lowest_{};
    std::array<std::uint8_t, ColumnCount> partOf_{};
};

// A structure rebuilt from a history, and what it stands on, so that the next rebuild only
// redoes the layers that differ.
struct RebuiltStructure {
    SimColumns columns;     // with the looks of the run's columns
    std::size_t copies = 0; // the copies of the history it was built from; 0 for none
    // Of each column, how many of its lowest layers are still those of that copy.
    std::array<std::uint32_t, ColumnCount> valid{};
    // Of each column, its height after every HeightStride layers (the thicknesses summed from
    // the bottom up), right for its `summed` lowest layers, which have not changed since; the
    // structure keeps each column's height from these, so that its picture need not add up
    // every layer again.
    std::array<std::vector<float>, ColumnCount> sums{};
    std::array<std::uint32_t, ColumnCount> summed{};
};

// Executes route lines on the 600 columns of the cut. Substrate, oxidation and deposition add
// a layer to every column, etching removes material from the top, doping replaces the top by a
// doped layer. After a MASK line the next ETCH or DOPE acts only where the mask opens the cut,
// fading out sideways at every mask edge along a parabola set by the coefficient.
class StepEngine {
public:
    // pickedX is taken to the nearest whole layout unit, so that the columns meet the
    // whole-numbered crossings wherever the point was picked.
    StepEngine(const LayoutModel& layout, MaskCrossings crossings, float pickedX,
               float undergoCoefficient);

    // Reads one route line and executes it. A MASK line whose mask is missing asks the handler.
    // A line that cannot be read, or names no operation, changes nothing.
    StepResult executeLine(const QString& line, const MissingMaskHandler& onMissingMask);
    // Executes read lines in order as executeLine does them one after another, with the same
    // structure and results, up to and including the first line that is not executed. The
    // columns are split into `parts` that are worked on side by side; the handler is asked in
    // the calling thread. With a history, it keeps what rebuilds the structure after each line.
    std::vector<StepResult> executeLines(std::span<const ReadStepLine> lines,
                                         const MissingMaskHandler& onMissingMask, int parts,
                                         StepHistory* history = nullptr);

    const SimColumns& columns() const { return columns_; }
    // Empties the columns into the memory of `used`, a structure of an earlier run, which gets
    // this one's memory: the lines are then run without allocating columns anew.
    void reuseColumnsOf(SimColumns& used) { columns_.reuseColumnsOf(used); }
    // The structure, taken out of the engine; the engine's columns are left empty.
    SimColumns takeColumns() { return std::exchange(columns_, {}); }
    float pickedX() const { return static_cast<float>(pickedX_); }
    std::int16_t currentSimMask() const { return currentSimMask_; }
    bool negative() const { return negative_; }
    bool structureReady() const { return structureReady_; }

    // Column operations; columns outside 0..599 are ignored.
    void DepositLayer(int c, const LayerRecord& r);
    void RemoveThickness(int c, const LayerRecord& r);
    void DopeColumn(int c, const LayerRecord& r);
    void ExposeColumn(int c, const LayerRecord& r);

    // The thickness acted on at column m for a mask edge at column i (state: the mask is open
    // right of the edge), or nothing beyond the fade.
    std::optional<float> LateralThickness(int m, int i, float t, bool state) const;

    // The structure after the first `lines` lines of the run the history was kept for, built
    // in `into`, which holds the looks of this engine's columns, from what it held before.
    void rebuild(const StepHistory& history, int lines, RebuiltStructure& into, int parts) const;

private:
    // Keeps the heights of the rebuilt columns first .. end - 1, adding up only the layers
    // that changed since they were last summed.
    static void keepHeights(RebuiltStructure& into, int first, int end);
    // Reads the line's control (mask, polarity, looks, the room to grow) and gives the column
    // work it asks for, if any; `flush` first does the work given so far where the structure
    // must be measured.
    StepResult planLine(const ReadStepLine& read, const MissingMaskHandler& onMissingMask,
                        std::optional<ColumnStep>& work, const std::function<void()>& flush);
    std::optional<ColumnStep> plan(const StepLine& step);
    // False when the step could make a column taller than MaxStructureHeight; otherwise the
    // step's growth is counted.
    bool roomToGrow(const StepLine& step, const std::function<void()>& flush);
    // How often a DOPE step may dope one column at most: once where the mask opens it or at
    // its edge, and once in the fade of every edge of the walk.
    int dopingsPerColumn() const;
    // False when the handler stops at a missing mask.
    bool selectMask(const StepLine& step, const MissingMaskHandler& onMissingMask);
    ColumnWork wholeWindow() { return {columns_, crossingColumns_, coefficient_, 0, ColumnCount}; }

    // The crossings of each mask as columns of the window: x - pickedX, rounded.
    CrossingColumns crossingColumns_;
    QStringList maskNames_; // without surrounding blanks, as a MASK line's name is compared
    std::int32_t pickedX_;
    float coefficient_;
    SimColumns columns_;
    double heightBound_ = 0.0; // no column is taller

    std::int16_t currentSimMask_ = -1;
    bool negative_ = false;
    bool structureReady_ = false;
};

} // namespace crosmel
