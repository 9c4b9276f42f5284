#include "simulation/RouteRun.h"

#include "base/ShownText.h"

namespace crosmel {

QString missingMaskText(const QString& maskName, const MissingMaskTexts& texts) {
    return texts.before + u' ' + maskName + texts.after;
}

QString shownMessage(const StepMessage& message) {
    if (message.kind == StepMessage::Kind::Note)
        return message.text;
    return QStringLiteral("Step %1: %2").arg(message.step).arg(message.text);
}

namespace {

QString noOperationNote(int step, const QString& keyword) {
    if (keyword.isEmpty())
        return QStringLiteral("line %1 holds no operation; it does nothing").arg(step);
    return QStringLiteral("line %1: %2 is not an operation; the line does nothing")
        .arg(step)
        .arg(keyword);
}

} // namespace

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
            if (result.unknownKeyword)
                report.messages.push_back(
                    {step, noOperationNote(step, *result.unknownKeyword), StepMessage::Kind::Note});
            if (result.throughSubstitution)
                report.messages.push_back({step, ThroughSubstitutionText});
            break;
        case StepResult::Outcome::StoppedAtMissingMask:
            report.stoppedAt = step;
            report.error =
                QStringLiteral("Step %1 (MASK) is not executed: the mask %2 is not in the layout.")
                    .arg(step)
                    .arg(shownText(result.maskName));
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
