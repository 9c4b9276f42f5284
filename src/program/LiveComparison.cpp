/*
 * Compares the structure of a live run with a reference, which is either a route run again or a
 * stored structure. readLiveReference builds the reference once; compareLive then picks the path
 * by the kind held: a route is run at the request's own cut and step, a key is first checked for
 * the same cut and step. Where no comparison is possible the result has no columns but a text with
 * the reason. LiveComparisonState holds the current reference and which picture is shown.
 */
#include "program/LiveComparison.h"

#include "base/ShownText.h"
#include "program/BatchOptions.h"
#include "program/DocumentFiles.h"
#include "program/ReferenceJson.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <QFileInfo>

namespace crosmel {

namespace {

QString shownName(const QString& path) {
    return shownText(QFileInfo(path).fileName());
}

// A key's layers as a structure to draw: type letters and thicknesses, nothing else is kept.
SimColumns keyStructure(const ComparedColumns& columns) {
    SimColumns structure;
    // Both bounds are needed: columns beyond what the structure has are dropped, and structure
    // columns without a counterpart stay empty.
    for (std::size_t c = 0; c < columns.size() && c < structure.size(); ++c) {
        for (const ComparedLayer& layer : columns[c])
            structure[c].push_back(
                Layer{layer.thickness, 0.0f, 0.0f, structure.lookOf({}, layer.typeLetter), 0});
    }
    return structure;
}

// Where a key's first column stands along its cut, as a run there would put it.
float keyStart(const KeyReference& key) {
    // The first column's coordinate is y for a vertical cut and x otherwise; halves round to the
    // even neighbour in the default mode, 12.5 to 12.
    return std::nearbyint(key.cut.direction == CutDirection::Vertical ? key.cut.y : key.cut.x);
}

LiveComparison compared(const ComparedColumns& student, const ComparedColumns& reference,
                        float tolerance, SimColumns referenceStructure, float referenceStart) {
    const ColumnComparison columns = compareColumns(student, reference, tolerance);
    return {columns, comparisonSummary(columns, student, reference, tolerance),
            std::move(referenceStructure), referenceStart};
}

LiveComparison compareWithRoute(const QString& path, const RouteReference& route,
                                const LiveRequest& request, const SimColumns& student,
                                float tolerance) {
    // Only the layout, the lines and their read form come from the reference; cut, coefficient and
    // step are the request's, so both structures arise under like conditions.
    const LiveResult run = runLiveCut({route.layout, route.lines, request.cut,
                                       request.undergoCoefficient, request.until, route.readLines});
    if (const Fault* fault = std::get_if<Fault>(&run.report))
        return {std::nullopt,
                QStringLiteral("The reference %1: %2").arg(shownName(path), fault->text),
                {},
                run.pickedX()};
    const RouteRunReport& report = std::get<RouteRunReport>(run.report);
    // A stopped run is not compared, but the columns it has are still passed on for drawing.
    if (report.stoppedAt)
        return {std::nullopt,
                QStringLiteral("The reference %1 stopped at step %2: %3")
                    .arg(shownName(path))
                    .arg(*report.stoppedAt)
                    .arg(report.error),
                run.columns(), run.pickedX()};
    return compared(comparedColumns(student), comparedColumns(run.columns()), tolerance,
                    run.columns(), run.pickedX());
}

LiveComparison compareWithKey(const QString& path, const KeyReference& key,
                              const LiveRequest& request, const SimColumns& student,
                              float tolerance) {
    const int step = keyStep(key, request.route.size());
    // The cut is tested before the step, so when both differ only the cut is given as the reason.
    if (request.cut != key.cut)
        return {std::nullopt,
                QStringLiteral("%1 holds the structure at the cut %2 after step %3: it compares "
                               "only there, and the cut is at %4")
                    .arg(shownName(path), cutText(key.cut))
                    .arg(step)
                    .arg(cutText(request.cut)),
                keyStructure(key.columns), keyStart(key)};
    // step is already limited to the route's length: a key of step 12 against 10 lines compares at
    // 10, and a slider at 7 is refused.
    if (request.until != step)
        return {std::nullopt,
                QStringLiteral("%1 holds the structure after step %2: it compares only there, "
                               "and the slider is at step %3")
                    .arg(shownName(path))
                    .arg(step)
                    .arg(request.until),
                keyStructure(key.columns), keyStart(key)};
    return compared(comparedColumns(student), key.columns, tolerance, keyStructure(key.columns),
                    keyStart(key));
}

} // namespace

Result<LiveReference> readLiveReference(const QString& path) {
    if (isStructureReference(path)) {
        Result<ReferenceStructure> read = readReferenceJson(path);
        if (const Fault* fault = std::get_if<Fault>(&read))
            return *fault;
        ReferenceStructure& key = std::get<ReferenceStructure>(read);
        return LiveReference{path, KeyReference{{key.cutX, key.cutY, key.direction},
                                                key.stepsExecuted,
                                                std::move(key.columns)}};
    }
    try {
        auto layout = std::make_unique<LayoutModel>();
        const Result<OpenedDocuments> read = readDocuments(path, *layout);
        if (const Fault* fault = std::get_if<Fault>(&read))
            return *fault;
        const OpenedDocuments& documents = std::get<OpenedDocuments>(read);
        // readDocuments takes a pair without a route file as an empty route, so a layout alone is
        // turned away here.
        if (documents.routeLines.isEmpty())
            return Fault{QStringLiteral("%1 holds no route line to compare with")
                             .arg(shownPath(documents.files.SimFileName))};
        // The layout is converted and the lines are read once here; later runs share them through
        // the pointers instead of reading again.
        return LiveReference{path, RouteReference{std::make_shared<CutLayout>(std::move(*layout)),
                                                  documents.routeLines,
                                                  readLiveRoute(documents.routeLines)}};
    } catch (const std::bad_alloc&) {
        return Fault{QStringLiteral("%1 is too large to compare with").arg(shownPath(path))};
    }
}

int keyStep(const KeyReference& key, qsizetype routeLines) {
    const int end = static_cast<int>(routeLines);
    // Without a step the key gets the route's end: 10 lines give 10, while a stored step 4 stays
    // 4.
    return std::min(key.step.value_or(end), end);
}

std::optional<KeyPlace> keyPlace(const LiveReference& reference, qsizetype routeLines) {
    const auto* key = std::get_if<KeyReference>(&reference.source);
    if (!key)
        return std::nullopt;
    // Uses the same keyStep as compareWithKey, so a request at this place passes both of its
    // checks while the route keeps its length.
    return KeyPlace{key->cut, keyStep(*key, routeLines)};
}

LiveComparison compareLive(const LiveReference& reference, const LiveRequest& request,
                           const SimColumns& student, float tolerance) {
    if (const auto* route = std::get_if<RouteReference>(&reference.source))
        return compareWithRoute(reference.path, *route, request, student, tolerance);
    return compareWithKey(reference.path, std::get<KeyReference>(reference.source), request,
                          student, tolerance);
}

void LiveComparisonState::setReference(LiveReference reference) {
    // A new object replaces the pointer rather than changing the old reference, which a run still
    // holding it can finish with.
    reference_ = std::make_shared<const LiveReference>(std::move(reference));
    showsReference_ = false;
}

void LiveComparisonState::clear() {
    reference_.reset();
    // Must fall with the reference, as showsReference() returns the flag without looking at
    // reference_.
    showsReference_ = false;
}

} // namespace crosmel
