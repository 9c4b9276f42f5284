#include "simulation/RouteRun.h"

namespace crosmel {

QString missingMaskText(const QString& maskName, const MissingMaskTexts& texts) {
    return texts.before + u' ' + maskName + texts.after;
}

RouteRunReport runRoute(StepEngine& engine, const QStringList& route, bool skipMissingMasks,
                        const MissingMaskTexts& texts) {
    RouteRunReport report;
    for (qsizetype k = 0; k < route.size(); ++k) {
        const int step = static_cast<int>(k) + 1;
        const StepResult result = engine.executeLine(route[k], [&](const QString& maskName) {
            if (!skipMissingMasks)
                return MissingMaskAnswer::Stop;
            report.messages.push_back({step, missingMaskText(maskName, texts)});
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
            report.stoppedAt = step;
            report.error = stepErrorText(*result.error, step);
            return report;
        }
    }
    return report;
}

} // namespace crosmel
