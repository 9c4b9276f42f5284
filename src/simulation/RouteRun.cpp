/*
 * Runs a route through the step engine and turns the engine's result for each line into a report
 * for the user. The lines are all executed first; the messages are then gathered from the results
 * in route order. The first result that is not Executed fills stoppedAt and error and ends the
 * report, with the messages of the earlier steps kept.
 */
#include "simulation/RouteRun.h"

#include "base/ShownText.h"
#include "simulation/InParts.h"

namespace crosmel {

QString missingMaskText(const QString& maskName, const MissingMaskTexts& texts) {
    return texts.before + u' ' + maskName + texts.after;
}

// A note already names its line, so a step prefix would give the number twice.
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
    // The whole route is read before its first line runs, and its length decides how many parts
    // the columns are split into.
    return runRoute(engine, readStepLines(route), skipMissingMasks, texts,
                    columnPartsFor(route.size()));
}

RouteRunReport runRoute(StepEngine& engine, std::span<const ReadStepLine> route,
                        bool skipMissingMasks, const MissingMaskTexts& texts, int parts,
                        StepHistory* history) {
    // The mask's name is ignored: one answer holds for every missing mask of the run. The engine
    // ends its results at the line that stops it, so there may be fewer results than lines, and
    // result k belongs to step k + 1.
    const std::vector<StepResult> results = engine.executeLines(
        route,
        [&](const QString&) {
            return skipMissingMasks ? MissingMaskAnswer::SkipMask : MissingMaskAnswer::Stop;
        },
        parts, history);
    RouteRunReport report;
    for (std::size_t k = 0; k < results.size(); ++k) {
        const int step = static_cast<int>(k) + 1;
        const StepResult& result = results[k];
        switch (result.outcome) {
        case StepResult::Outcome::Executed:
            // Counts lines that did nothing as well, so a run stopped at step 4 reports 3 steps
            // executed.
            ++report.stepsExecuted;
            if (result.skippedMask)
                report.messages.push_back({step, missingMaskText(*result.skippedMask, texts)});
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
            // The engine sets error whenever the outcome is NotExecutable, which is what allows
            // the dereference without a check.
            report.error = stepErrorText(*result.error, step);
            return report;
        }
    }
    return report;
}

} // namespace crosmel
