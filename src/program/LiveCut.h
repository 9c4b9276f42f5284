#pragma once

#include "base/Result.h"
#include "layout/CutLine.h"
#include "simulation/CutLayout.h"
#include "simulation/RouteRun.h"
#include "simulation/StepEngine.h"

#include <memory>
#include <optional>
#include <QStringList>
#include <vector>

namespace crosmel {

// What the live cross-section runs: the route's first `until` lines over the cut, on a copy of
// the layout taken when it last changed; the lines read already when the route was read once
// for many runs, else they are read for the run.
struct LiveRequest {
    std::shared_ptr<CutLayout> layout;
    QStringList route;
    CutLine cut;
    float undergoCoefficient = 0.5f;
    int until = 0;
    std::shared_ptr<const std::vector<ReadStepLine>> readRoute; // every line of route, read

    // The same layout copy, route, cut, coefficient and step: the same structure.
    bool operator==(const LiveRequest&) const = default;
};

// The route read for the live cut.
std::shared_ptr<const std::vector<ReadStepLine>> readLiveRoute(const QStringList& route);

struct LiveResult {
    CutLine cut;
    int until = 0;
    std::optional<StepEngine> engine; // nothing when the run was given up
    StepHistory history;              // rebuilds the structure after each line run
    // What the run reported, or why it was given up.
    Result<RouteRunReport> report;
    std::optional<RebuiltStructure> rebuilt; // the last structure structureAt rebuilt

    // The structure the run built; empty when it was given up.
    const SimColumns& columns() const;
    // The structure after the route's first `step` lines, or after the last line run when the
    // run ended before: the run's, or one rebuilt from the history, which stays valid until the
    // next call.
    const SimColumns& structureAt(int step);
    float pickedX() const { return engine ? engine->pickedX() : 0.0f; }
    // How many parts the picture of the structure at `step` is measured and drawn in: the
    // run's own structure, built in parts, in parts too; a rebuilt one, built on the calling
    // thread, there.
    int pictureParts(int step) const;
    // The line at which the run stopped; none after a run to the end or one given up.
    std::optional<int> stoppedAt() const;
};

// The header over the live picture with the slider at `step`: "After step 5 of 28: " and the
// line, or "Stopped at step 2 of 28: " and the line when the run shown stopped at that step.
QString liveStepText(int step, const QStringList& route, std::optional<int> stoppedAt);

// The memory of an earlier result's structure and history, for a run to build its own in
// instead of allocating and filling fresh memory on every re-run.
struct LiveRoom {
    SimColumns columns;
    StepHistory history;
};

// Gives up the result for its memory.
LiveRoom roomOf(LiveResult&& result);

// Runs the request from empty columns as Run does, with missing masks skipped and listed, and
// keeps what rebuilds the structure after each line; a line that cannot be executed stops the
// run. The structure and the history are built in the room given, whatever it held. A run that
// runs out of memory is given up and says so. Changes neither the route nor the layout.
LiveResult runLiveCut(const LiveRequest& request, LiveRoom room = {});

} // namespace crosmel
