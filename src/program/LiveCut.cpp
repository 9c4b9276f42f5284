/*
 * Runs the first lines of a route over a cut and keeps the engine, the step history and the report
 * in one result, so that the structure after an earlier step can be rebuilt without a new run. The
 * memory circulates: roomOf takes the columns and history out of a finished result, and runLiveCut
 * builds the next one in them. structureAt and pictureParts split the steps by the same test,
 * history.lines(), and must stay in agreement.
 */
#include "program/LiveCut.h"

#include "program/StringTable.h"
#include "simulation/CrossSection.h"
#include "simulation/InParts.h"

#include <algorithm>
#include <new>

namespace crosmel {

QString liveStepText(int step, const QStringList& route, std::optional<int> stoppedAt) {
    const QString form = stoppedAt == step ? QStringLiteral("Stopped at step %1 of %2")
                                           : QStringLiteral("After step %1 of %2");
    QString text = form.arg(step).arg(route.size());
    // Step 0 has no line of its own, so the text ends after "After step 0 of 28"; step 5 quotes
    // route[4].
    if (step > 0 && step <= route.size())
        text += QStringLiteral(": ") + route[step - 1];
    return text;
}

const SimColumns& LiveResult::columns() const {
    // A static object, since the caller gets a reference that must outlive the call even without
    // an engine.
    static const SimColumns none;
    return engine ? engine->columns() : none;
}

const SimColumns& LiveResult::structureAt(int step) {
    // With 12 lines in the history, step 12 or 20 gives the engine's own columns and step 11 a
    // rebuilt structure.
    if (!engine || step >= history.lines())
        return columns();
    // Made on the first rebuild and overwritten by later ones, which is why a returned reference
    // lasts only until the next call.
    if (!rebuilt)
        rebuilt.emplace(RebuiltStructure{engine->columns().withSameLooks()});
    // A few structures a second as the slider moves: the columns are rebuilt in one part.
    engine->rebuild(history, step, *rebuilt, 1);
    return rebuilt->columns;
}

int LiveResult::pictureParts(int step) const {
    return engine && step >= history.lines() ? crosmel::pictureParts(columns()) : 1;
}

std::shared_ptr<const std::vector<ReadStepLine>> readLiveRoute(const QStringList& route) {
    return std::make_shared<const std::vector<ReadStepLine>>(readStepLines(route));
}

std::optional<int> LiveResult::stoppedAt() const {
    const RouteRunReport* run = std::get_if<RouteRunReport>(&report);
    return run ? run->stoppedAt : std::nullopt;
}

LiveRoom roomOf(LiveResult&& result) {
    LiveRoom room;
    if (result.engine)
        room.columns = result.engine->takeColumns();
    room.history = std::move(result.history);
    return room;
}

LiveResult runLiveCut(const LiveRequest& request, LiveRoom room) {
    LiveResult result{request.cut, request.until, std::nullopt, {}, RouteRunReport{}, std::nullopt};
    // An until of 40 on a route of 28 lines runs 28, and a negative one runs none.
    const qsizetype lines = std::clamp<qsizetype>(request.until, 0, request.route.size());
    try {
        const std::vector<ReadStepLine> readHere = request.readRoute
                                                       ? std::vector<ReadStepLine>()
                                                       : readStepLines(request.route.first(lines));
        // The span owns nothing: its lines live in readHere or in the request, and both outlast
        // the run.
        const std::span<const ReadStepLine> read =
            request.readRoute ? std::span<const ReadStepLine>(*request.readRoute)
                                    .first(static_cast<std::size_t>(lines))
                              : std::span<const ReadStepLine>(readHere);
        // Making the engine may take much memory too: a vertical cut swaps a copy of the layout.
        result.engine.emplace(request.layout->engine(request.cut, request.undergoCoefficient));
        result.engine->reuseColumnsOf(room.columns);
        result.history = std::move(room.history);
        result.report = runRoute(*result.engine, read, true, missingMaskTableTexts(),
                                 columnPartsFor(lines), &result.history);
    } catch (const std::bad_alloc&) {
        // Giving up needs no memory: the structure built so far goes, and none is made anew.
        result.engine.reset();
        result.history = {};
        result.report = Fault{OutOfMemoryText};
    }
    return result;
}

} // namespace crosmel
