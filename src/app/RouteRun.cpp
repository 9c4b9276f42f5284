/*
 * Executes a route line by line on the caller's engine and reports the executed steps, the
 * messages and, if it stops early, the step and reason. The engine carries its state from line to
 * line, and stopping leaves it as the last call left it.
 */
#include "app/RouteRun.h"

#include "app/StringTable.h"

namespace crosmel {

QString MissingMaskText(const QString& maskName) {
    return Text(3037) + u' ' + maskName + Text(3038);
}

RouteRunReport RunRoute(StepEngine& engine, const QStringList& route, bool skipMissingMasks) {
    RouteRunReport report;
    for (qsizetype k = 0; k < route.size(); ++k) {
        const int step = static_cast<int>(k) + 1;
        // The engine calls back during executeLine when a mask is missing, so a skipped mask's
        // message comes before any other message of that step.
        const StepResult result = engine.executeLine(route[k], [&](const QString& maskName) {
            if (!skipMissingMasks)
                return MissingMaskAnswer::Stop;
            report.messages.push_back({step, MissingMaskText(maskName)});
            return MissingMaskAnswer::SkipMask;
        });
        switch (result.outcome) {
        case StepResult::Outcome::Executed:
            ++report.stepsExecuted;
            if (result.throughSubstitution)
                report.messages.push_back({step, ThroughSubstitutionText});
            break;
        case StepResult::Outcome::StoppedAtMissingMask:
            report.stoppedAt = step;
            report.error =
                QStringLiteral("Step %1 (MASK) is not executed: the mask %2 is not in the layout.")
                    .arg(step)
                    .arg(result.maskName);
            return report;
        case StepResult::Outcome::NotExecutable:
            // This outcome must come with an error set, as it is dereferenced unchecked.
            report.stoppedAt = step;
            report.error = StepErrorText(*result.error, step);
            return report;
        }
    }
    return report;
}

} // namespace crosmel
