#include "program/LiveCut.h"

#include "program/StringTable.h"

#include <algorithm>
#include <new>

namespace crosmel {

QString liveStepText(int step, const QStringList& route, std::optional<int> stoppedAt) {
    const QString form = stoppedAt == step ? QStringLiteral("Stopped at step %1 of %2")
                                           : QStringLiteral("After step %1 of %2");
    QString text = form.arg(step).arg(route.size());
    if (step > 0 && step <= route.size())
        text += QStringLiteral(": ") + route[step - 1];
    return text;
}

const SimColumns& LiveResult::columns() const {
    static const SimColumns none;
    return engine ? engine->columns() : none;
}

std::optional<int> LiveResult::stoppedAt() const {
    const RouteRunReport* run = std::get_if<RouteRunReport>(&report);
    return run ? run->stoppedAt : std::nullopt;
}

LiveResult runLiveCut(const LiveRequest& request) {
    LiveResult result{request.cut, request.until, std::nullopt, RouteRunReport{}};
    const qsizetype lines = std::clamp<qsizetype>(request.until, 0, request.route.size());
    try {
        // Making the engine may take much memory too: a vertical cut swaps a copy of the layout.
        result.engine.emplace(request.layout->engine(request.cut, request.undergoCoefficient));
        result.report =
            runRoute(*result.engine, request.route.first(lines), true, missingMaskTableTexts());
    } catch (const std::bad_alloc&) {
        // Giving up needs no memory: the structure built so far goes, and none is made anew.
        result.engine.reset();
        result.report = Fault{OutOfMemoryText};
    }
    return result;
}

} // namespace crosmel
