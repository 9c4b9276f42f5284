/*
 * Runs a route without a window and writes the results asked for. runSimulation checks the
 * options, settles the cut, loads the material types, executes the route and reports its messages,
 * then compares it with a reference if one is given and writes the outputs. The cut must be
 * settled before the run, because columns can be compared only at the same cut. Helpers return
 * faults as values, and runSimulation turns them into a line on the standard error and an exit
 * code. A route that stops is no such fault: its structure so far is still compared and written.
 */
#include "program/BatchSimulation.h"

#include "base/ShownText.h"
#include "base/WholeFile.h"
#include "program/BatchOptions.h"
#include "program/DocumentFiles.h"
#include "program/ProgramFolder.h"
#include "program/ProgramNames.h"
#include "program/ReferenceJson.h"
#include "program/StandardStreams.h"
#include "program/StepAnimation.h"
#include "program/StringTable.h"
#include "program/StructureJson.h"
#include "simulation/ComparisonPicture.h"
#include "simulation/CrossSection.h"
#include "simulation/CutLayout.h"
#include "simulation/InParts.h"
#include "simulation/MaterialTypes.h"
#include "simulation/PictureFile.h"
#include "simulation/RouteRun.h"
#include "simulation/StepEngine.h"

#include <algorithm>
#include <QFileInfo>

namespace crosmel {

namespace {

// Writes one output: into the standard output for "-", else as the file of that name.
Outcome writeOutput(const QString& name, const std::function<bool(QIODevice&)>& writeContents,
                    QIODevice& standardOutput) {
    return name == u"-" ? writeAll(standardOutput, writeContents, StandardOutputName)
                        : writeWholeFile(name, writeContents, Durability::Derived);
}

std::function<bool(QIODevice&)> allOf(const QByteArray& bytes) {
    // The bytes are held by reference, so they must outlive the function returned; both callers
    // keep them in a local Result until the write is over. A write that takes fewer bytes than
    // given counts as failed.
    return [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); };
}

// A picture is written in the kind its name's extension says, whichever option named it, as
// "Save picture..." writes it; a name without either extension gets the option's kind.
bool writesSvg(const QString& name, bool optionAsksSvg) {
    // The extension wins over the option: --png out.svg writes an SVG. The name "-" has no
    // extension, so there the option decides.
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.compare(u"svg", Qt::CaseInsensitive) == 0)
        return true;
    if (suffix.compare(u"png", Qt::CaseInsensitive) == 0)
        return false;
    return optionAsksSvg;
}

Outcome writePicture(const QString& name, bool svg, const SimColumns& columns,
                     const std::vector<MaterialType>& materials, const PictureOptions& options,
                     const StructureComparison* comparison, QIODevice& standardOutput) {
    const QString shownName = name == u"-" ? StandardOutputName : name;
    const ColumnComparison* compared = comparison ? &comparison->columns : nullptr;
    // The whole picture is made in memory first, so a fault in drawing it leaves the output
    // untouched.
    const Result<QByteArray> bytes =
        svg ? framedSvgBytes(shownName, columns, materials, options, compared)
            : framedPngBytes(shownName, columns, materials, options, compared);
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return *fault;
    return writeOutput(name, allOf(std::get<QByteArray>(bytes)), standardOutput);
}

Outcome writeAnimation(const QString& name, const std::vector<SimColumns>& steps,
                       const std::vector<MaterialType>& materials, const PictureOptions& options,
                       int frameMs, QIODevice& standardOutput) {
    const QString shownName = name == u"-" ? StandardOutputName : name;
    const Result<QByteArray> bytes =
        stepAnimationBytes(shownName, steps, materials, options, frameMs);
    // As with a picture, nothing is written unless the whole animation could be built.
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return *fault;
    return writeOutput(name, allOf(std::get<QByteArray>(bytes)), standardOutput);
}

// The material types the run is drawn with: the file named, or the program's own.
Result<std::vector<MaterialType>> materialTypes(const BatchOptions& options) {
    QString path;
    if (options.typesFile) {
        path = *options.typesFile;
    } else {
        // The program folder is prepared only when no types file is named, so a run with --types
        // does not depend on it.
        const Result<QString> folder = prepareProgramFolder();
        if (const Fault* fault = std::get_if<Fault>(&folder))
            return *fault;
        path = typeFilePath(std::get<QString>(folder));
    }
    const Result<QStringList> file = readTypeFile(path);
    if (const Fault* fault = std::get_if<Fault>(&file))
        return *fault;
    return simulationMaterialTypes(std::get<QStringList>(file));
}

// Writes what the options ask for: the JSON and the picture.
Outcome writeOutputs(const BatchOptions& options, const RouteRunReport& report,
                     const StepEngine& engine, const std::vector<MaterialType>& materials,
                     const StructureComparison* comparison, QIODevice& standardOutput) {
    if (options.jsonOut) {
        // Holds pointers to the report, the engine and the comparison, so it is used only while
        // these live, within this call.
        const StructureJsonInput json{options.route,       options.cutX, options.cutY,
                                      options.coefficient, &report,      &engine,
                                      options.direction,   comparison};
        const auto writeJson = [&json](QIODevice& file) { return writeStructureJson(json, file); };
        // The first output that fails ends the writing: after a fault in the JSON no picture is
        // tried, and after one in the PNG no SVG.
        if (const Outcome written = writeOutput(*options.jsonOut, writeJson, standardOutput);
            std::holds_alternative<Fault>(written))
            return written;
    }
    // A copy, because the options are constant here and the position along the cut is known only
    // from the finished engine.
    PictureOptions picture = options.picture;
    picture.alongStart = engine.pickedX();
    if (options.pngOut) {
        if (const Outcome written =
                writePicture(*options.pngOut, writesSvg(*options.pngOut, false), engine.columns(),
                             materials, picture, comparison, standardOutput);
            std::holds_alternative<Fault>(written))
            return written;
    }
    if (options.svgOut)
        return writePicture(*options.svgOut, writesSvg(*options.svgOut, true), engine.columns(),
                            materials, picture, comparison, standardOutput);
    return std::monostate{};
}

// A route executed at the options' cut, as far as --until asks.
struct BatchRun {
    StepEngine engine;
    RouteRunReport report;
};

// With a history, the run keeps what rebuilds its structure after each line.
Result<BatchRun> runAtCut(const QString& route, const BatchOptions& options,
                          StepHistory* history = nullptr) {
    LayoutModel layout;
    // Fills the layout as well as returning the route lines, so it must come before the layout is
    // moved into the cut.
    const Result<OpenedDocuments> documents = readDocuments(route, layout);
    if (const Fault* fault = std::get_if<Fault>(&documents))
        return *fault;
    const QStringList& lines = std::get<OpenedDocuments>(documents).routeLines;
    BatchRun run{CutLayout(std::move(layout))
                     .engine({options.cutX, options.cutY, options.direction}, options.coefficient),
                 {}};
    // The smaller of the two counts is run: --until 50 on a route of 30 lines gives 30, and
    // --until 0 gives none. Without --until every line is taken. This also covers the largest int,
    // which lineCount returns for any larger number.
    const qsizetype count = std::min<qsizetype>(options.until.value_or(lines.size()), lines.size());
    // A stop does not make this a fault; it is noted in the report, and each caller decides what
    // it means.
    run.report = runRoute(run.engine, readStepLines(lines.first(count)), options.skipMissingMasks,
                          missingMaskTableTexts(), columnPartsFor(count), history);
    return run;
}

// The structure before the first line and after each line the run executed: the earlier ones
// rebuilt from what it kept, the last one its own.
std::vector<SimColumns> everyStep(const BatchRun& run, const StepHistory& history) {
    std::vector<SimColumns> steps;
    // One structure is carried through the loop and rebuilt in place, and each push_back copies
    // its state at that step.
    RebuiltStructure rebuilt{run.engine.columns().withSameLooks()};
    // With 3 steps executed, k runs over 0, 1 and 2 and the engine's own columns follow, which
    // makes 4 structures. If no step ran, only the engine's own columns are returned.
    for (int k = 0; k < run.report.stepsExecuted; ++k) {
        run.engine.rebuild(history, k, rebuilt, columnPartsFor(k));
        steps.push_back(rebuilt.columns);
    }
    steps.push_back(run.engine.columns());
    return steps;
}

// The reference's columns at the options' cut: a route is run there; a stop in it is a fault
// of the reference, which a comparison cannot stand on.
Result<ComparedColumns> routeReferenceColumns(const BatchOptions& options) {
    // The reference runs with the same options as the student's route, so --until, --coefficient
    // and --skip-missing-masks apply to both. No history is kept, since only its final columns are
    // needed.
    Result<BatchRun> run = runAtCut(*options.reference, options);
    if (const Fault* fault = std::get_if<Fault>(&run))
        return *fault;
    const BatchRun& reference = std::get<BatchRun>(run);
    if (reference.report.stoppedAt)
        return Fault{QStringLiteral("the reference %1 stopped at step %2: %3")
                         .arg(shownPath(*options.reference))
                         .arg(*reference.report.stoppedAt)
                         .arg(reference.report.error)};
    return comparedColumns(reference.engine.columns());
}

} // namespace

int runSimulation(const CommandLine& line, QIODevice& standardOutput, QIODevice& standardError) {
    // Covers the faults that end the program with ExitFileFault; wrong arguments have their own
    // line and exit code and do not pass through here.
    const auto fail = [&standardError](const Fault& fault) {
        writeLine(standardError, QStringLiteral("crosmel: ") + fault.text);
        return ExitFileFault;
    };
    // Not constant, because the cut of a structure file may still be written into these options.
    Result<BatchOptions> parsed = batchOptions(line);
    if (const Fault* wrong = std::get_if<Fault>(&parsed)) {
        writeLine(standardError, wrongArgumentsLine(*wrong));
        return ExitWrongArguments;
    }
    BatchOptions& options = std::get<BatchOptions>(parsed);

    // A structure file fixes the cut its columns stand at: the student's run takes it, or must
    // ask for the same one.
    std::optional<ComparedColumns> keyColumns;
    // Only a structure file is read this early, since it can supply the cut. A route as reference
    // has no cut of its own and is run further down.
    if (options.reference && isStructureReference(*options.reference)) {
        Result<ReferenceStructure> read = readReferenceJson(*options.reference);
        if (const Fault* fault = std::get_if<Fault>(&read))
            return fail(*fault);
        ReferenceStructure& key = std::get<ReferenceStructure>(read);
        // Fills in only what the command line left open, so the check below can fail only for a
        // value the user gave.
        takeReferenceCut(options, key.cutX, key.cutY, key.direction);
        // The floats are compared exactly, without the tolerance, which is for thicknesses. With
        // --cut 0,300 and a reference cut at 0,310 the program stops here, before anything is run.
        if (options.cutX != key.cutX || options.cutY != key.cutY ||
            options.direction != key.direction) {
            writeLine(standardError,
                      wrongArgumentsLine(Fault{
                          QStringLiteral("the cut %1 differs from the cut %2 of the reference %3, "
                                         "so its columns would not correspond")
                              .arg(cutText({options.cutX, options.cutY, options.direction}),
                                   cutText({key.cutX, key.cutY, key.direction}),
                                   shownPath(*options.reference))}));
            return ExitWrongArguments;
        }
        keyColumns = std::move(key.columns);
    }

    const Result<std::vector<MaterialType>> materials = materialTypes(options);
    if (const Fault* fault = std::get_if<Fault>(&materials))
        return fail(*fault);
    StepHistory history;
    const Result<BatchRun> run =
        runAtCut(options.route, options, options.animateOut ? &history : nullptr);
    if (const Fault* fault = std::get_if<Fault>(&run))
        return fail(*fault);
    const BatchRun& student = std::get<BatchRun>(run);
    const RouteRunReport& report = student.report;
    // Messages go to the standard error, which keeps the standard output free for a result written
    // to "-".
    for (const StepMessage& message : report.messages) {
        writeLine(standardError, message.kind == StepMessage::Kind::Note
                                     ? QStringLiteral("crosmel: note: ") + message.text
                                     : QStringLiteral("crosmel: warning: step %1: %2")
                                           .arg(message.step)
                                           .arg(message.text));
    }
    // Only reported here. The comparison and the outputs still follow, and the exit code tells of
    // the stop at the end.
    if (report.stoppedAt)
        writeLine(standardError, QStringLiteral("crosmel: stopped: ") + report.error);

    std::optional<StructureComparison> comparison;
    if (options.reference) {
        // Still empty when the reference is a route, which is run now at the cut already settled.
        if (!keyColumns) {
            Result<ComparedColumns> columns = routeReferenceColumns(options);
            if (const Fault* fault = std::get_if<Fault>(&columns))
                return fail(*fault);
            keyColumns = std::move(std::get<ComparedColumns>(columns));
        }
        // Kept in a variable because both the comparison and its summary line read it.
        const ComparedColumns studentColumns = comparedColumns(student.engine.columns());
        comparison =
            StructureComparison{*options.reference, options.tolerance,
                                compareColumns(studentColumns, *keyColumns, options.tolerance)};
        writeLine(standardError, QStringLiteral("crosmel: ") +
                                     comparisonSummary(comparison->columns, studentColumns,
                                                       *keyColumns, options.tolerance));
    }

    // The comparison is passed as a pointer, null when no reference was given, so the JSON and the
    // pictures can leave it out.
    const Outcome written = writeOutputs(options, report, student.engine,
                                         std::get<std::vector<MaterialType>>(materials),
                                         comparison ? &*comparison : nullptr, standardOutput);
    if (const Fault* fault = std::get_if<Fault>(&written))
        return fail(*fault);
    if (options.animateOut) {
        // One frame for the structure before the first step and one after each step that ran.
        PictureOptions picture = options.picture;
        picture.alongStart = student.engine.pickedX();
        // The structures are rebuilt only now, after the other outputs were written, so a fault in
        // those avoids this work.
        const Outcome animated = writeAnimation(*options.animateOut, everyStep(student, history),
                                                std::get<std::vector<MaterialType>>(materials),
                                                picture, options.frameMs, standardOutput);
        if (const Fault* fault = std::get_if<Fault>(&animated))
            return fail(*fault);
    }
    // A stop outranks a difference: a route that stopped and also differs from its reference ends
    // with ExitStopped. Without a reference, a complete run ends with ExitDone.
    if (report.stoppedAt)
        return ExitStopped;
    return comparison && !comparison->columns.allMatch() ? ExitDiffers : ExitDone;
}

} // namespace crosmel
