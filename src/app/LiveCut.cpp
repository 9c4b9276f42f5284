/*
 * Runs the first lines of a route on an engine made for one cut, and words the line that tells how
 * far a run has got. runLiveCut copies the cut and step count of the request into its result.
 */
#include "app/LiveCut.h"

#include "app/StartUp.h"
#include "program/StringTable.h"

#include <algorithm>
#include <new>

namespace crosmel {

QString liveStepText(int step, const QStringList& route, std::optional<int> stoppedAt) {
    const QString form = stoppedAt == step ? QStringLiteral("Stopped at step %1 of %2")
                                           : QStringLiteral("After step %1 of %2");
    QString text = form.arg(step).arg(route.size());
    // Step 1 shows route[0]; step 0, or a step past the end, gets no route line.
    if (step > 0 && step <= route.size())
        text += QStringLiteral(": ") + route[step - 1];
    return text;
}

LiveResult runLiveCut(const LiveRequest& request) {
    LiveResult result{request.cut,
                      request.until,
                      request.layout->engine(request.cut, request.undergoCoefficient),
                      {},
                      {}};
    // With 5 lines, an until of 9 runs 5 and one of -2 runs none.
    const qsizetype lines = std::clamp<qsizetype>(request.until, 0, request.route.size());
    try {
        result.report =
            runRoute(result.engine, request.route.first(lines), true, missingMaskTableTexts());
    } catch (const std::bad_alloc&) {
        // The structure built so far is given up for an empty one, which needs little memory.
        result.engine = request.layout->engine(request.cut, request.undergoCoefficient);
        result.report = {};
        result.fault = OutOfMemoryText;
    }
    return result;
}

} // namespace crosmel
