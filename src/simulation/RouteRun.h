#pragma once

#include "simulation/StepEngine.h"

#include <optional>
#include <QStringList>
#include <span>
#include <vector>

namespace crosmel {

// A warning the window would have shown during a step, or a note on a line that did nothing
// although the user may have meant it to.
struct StepMessage {
    enum class Kind { Warning, Note };
    int step = 0; // counted from 1
    QString text; // a note names its line itself
    Kind kind = Kind::Warning;
};

// The message as a list of them shows it: a warning after its step, a note as it is.
QString shownMessage(const StepMessage& message);

// How a run of a whole route ended.
struct RouteRunReport {
    int stepsExecuted = 0;
    std::optional<int> stoppedAt;      // the step (counted from 1) that stopped the run
    QString error;                     // why it stopped
    std::vector<StepMessage> messages; // in order
};

// The texts of the box that asks what to do about a mask that is not in the layout: the one
// before the mask's name ("Mask:") and the one after it.
struct MissingMaskTexts {
    QString before;
    QString after;
};

// The box's text for the mask: before, a blank, the name, after.
QString missingMaskText(const QString& maskName, const MissingMaskTexts& texts);

// Executes every line of the route in order, as the simulation window's Run does. A missing
// mask stops the run, or is skipped as Retry does when skipMissingMasks is set (with the box's
// text as a message); a line that cannot be executed stops the run. A line that names no
// operation is counted as executed, changes nothing, and is noted. The structure is left as it
// stood before the stopping step.
RouteRunReport runRoute(StepEngine& engine, const QStringList& route, bool skipMissingMasks,
                        const MissingMaskTexts& texts);
// The same for a route already read, with the columns split into `parts` worked on side by
// side, and what rebuilds the structure after each line kept in the history when one is given.
RouteRunReport runRoute(StepEngine& engine, std::span<const ReadStepLine> route,
                        bool skipMissingMasks, const MissingMaskTexts& texts, int parts,
                        StepHistory* history = nullptr);

} // namespace crosmel
