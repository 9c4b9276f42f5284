#pragma once

#include "base/Result.h"
#include "layout/CutLine.h"
#include "program/LiveCut.h"
#include "simulation/ColumnComparison.h"
#include "simulation/CutLayout.h"
#include "simulation/SimColumns.h"

#include <memory>
#include <optional>
#include <QString>
#include <QStringList>
#include <variant>

namespace crosmel {

// A route with its layout as the reference: run at whatever cut and step the live
// cross-section shows.
struct RouteReference {
    std::shared_ptr<CutLayout> layout;
    QStringList lines;
    std::shared_ptr<const std::vector<ReadStepLine>> readLines; // lines, read once
};

// A structure written by --json as the reference (an answer key): it holds one cut after one
// step, and compares only there.
struct KeyReference {
    CutLine cut;
    std::optional<int> step; // the route lines executed; nothing when the file does not say
    ComparedColumns columns;
};

// What the live cross-section is compared with, read whole before it is used.
struct LiveReference {
    QString path;
    std::variant<RouteReference, KeyReference> source;
};

// The reference at path: a name ending in .json is a structure file, anything else a route
// with its layout pair. The fault names the file and what is wrong; a pair without a route
// line is no reference.
Result<LiveReference> readLiveReference(const QString& path);

// The step at which a key compares with a route of routeLines lines: its own, or the route's
// end when the route is shorter or the key does not say.
int keyStep(const KeyReference& key, qsizetype routeLines);

// Where the live cross-section goes when a key is set as the reference: the key's cut and step
// (keyStep); nothing for a route, which follows the cut and step as they are.
struct KeyPlace {
    CutLine cut;
    int step = 0;
};
std::optional<KeyPlace> keyPlace(const LiveReference& reference, qsizetype routeLines);

// How the live structure compares with the reference at the cut and step it was run for.
struct LiveComparison {
    // The comparison; nothing where the reference cannot be compared (a key at another cut or
    // step, a reference route that stopped or was given up).
    std::optional<ColumnComparison> columns;
    // "412 of 600 columns match; first difference: column 212: layer 3 is O 0.5 here, O 0.6 in
    // the reference", "600 of 600 columns match", or why there is no comparison here.
    QString text;
    // The reference's structure, to be shown in place of the student's: a route's at the same
    // cut and step, a key's own (its layers without titles or concentrations).
    SimColumns reference;
    float referenceStart = 0.0f; // the position of its first column along its cut
};

// Compares the structure the live run of `request` built with the reference: a route is run at
// the request's cut, direction, coefficient and step, with missing masks skipped as the live
// run does; a key compares only at its own cut and step (keyStep). Changes neither.
LiveComparison compareLive(const LiveReference& reference, const LiveRequest& request,
                           const SimColumns& student, float tolerance);

// The comparison of the live cross-section: the reference while there is one, and whether the
// reference's picture is shown in place of the student's.
class LiveComparisonState {
public:
    // The reference, shared with the runs in flight; none while nothing is compared.
    const std::shared_ptr<const LiveReference>& reference() const { return reference_; }
    // A new reference replaces the one before; the student's picture is shown first.
    void setReference(LiveReference reference);
    // Ends the comparison; the student's picture is shown again.
    void clear();
    // The reference's picture is shown only while there is a reference.
    bool showsReference() const { return showsReference_; }
    void showReference(bool shown) { showsReference_ = shown && reference_; }

private:
    std::shared_ptr<const LiveReference> reference_;
    bool showsReference_ = false;
};

} // namespace crosmel
