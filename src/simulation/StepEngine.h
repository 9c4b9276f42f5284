#pragma once

#include "layout/LayoutModel.h"
#include "simulation/CutGeometry.h"
#include "simulation/LayerRecord.h"
#include "simulation/SimColumns.h"
#include "simulation/StepLine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace crosmel {

// A walk along a mask runs this many columns past the window's first one, so that edges just
// right of the window can fade back into it.
inline constexpr int WalkEnd = 100000;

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

    const SimColumns& columns() const { return columns_; }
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

private:
    void execute(const StepLine& step);
    // False when the step could make a column taller than MaxStructureHeight; otherwise the
    // step's growth is counted.
    bool roomToGrow(const StepLine& step);
    // How often a DOPE step may dope one column at most: once where the mask opens it or at
    // its edge, and once in the fade of every edge of the walk.
    int dopingsPerColumn() const;
    // The column operations with the look of r already found and, for a deposit, the
    // thickness given apart from r.
    void depositLayer(int c, float thickness, const LayerRecord& r, std::uint32_t look);
    void removeThickness(int c, float thickness);
    void dopeColumn(int c, const LayerRecord& r, std::uint32_t look);
    // True when the layer agrees with r of the given thickness and look as SameLayer says.
    bool sameAsLayer(const Layer& layer, float thickness, const LayerRecord& r,
                     std::uint32_t look) const;
    // False when the handler stops at a missing mask.
    bool selectMask(const StepLine& step, const MissingMaskHandler& onMissingMask);
    void MaskWalk(StepOperation operation, const LayerRecord& r);
    void edgeActions(StepOperation operation, int i, bool state, const LayerRecord& r);
    void actOnColumn(StepOperation operation, int c, const LayerRecord& r);
    template <typename Apply> void fade(int i, bool state, float t, Apply apply);
    bool fadeReachesWindow(int i, float t) const;

    // The crossings of each mask as columns of the window: x - pickedX, rounded.
    std::vector<std::vector<std::int64_t>> crossingColumns_;
    QStringList maskNames_;
    std::int32_t pickedX_;
    float coefficient_;
    SimColumns columns_;
    double heightBound_ = 0.0;   // no column is taller
    std::uint32_t stepLook_ = 0; // the look of the layers the current step adds

    std::int16_t currentSimMask_ = -1;
    bool negative_ = false;
    bool substitutionShown_ = false; // a column was emptied in this step
    bool structureReady_ = false;
};

} // namespace crosmel
