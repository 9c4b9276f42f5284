/*
 * Runs one simulation from command-line arguments and turns its outcome into an exit code.
 * RunBatch parses the arguments, reads the documents and the material types, lets RunRoute drive a
 * StepEngine along the route, and writes whichever of the JSON, PNG and SVG outputs were asked
 * for. The inputs are read before the run begins, so a fault in one of them ends the work before
 * any result is written. The caller supplies the two output devices.
 */
#include "app/BatchSimulation.h"

#include "app/ConvertFiles.h"
#include "app/DocumentFiles.h"
#include "app/ProgramNames.h"
#include "app/RouteRun.h"
#include "app/StartUp.h"
#include "app/StructureJson.h"
#include "base/WholeFile.h"
#include "simulation/CrossSection.h"
#include "simulation/CrossSectionSvg.h"
#include "simulation/CutGeometry.h"
#include "simulation/MaterialTypes.h"
#include "simulation/PictureFile.h"

#include <cstdio>
#include <QFile>

namespace crosmel {

namespace {

void writeLine(QIODevice& device, const QString& text) {
    device.write((text + u'\n').toLocal8Bit());
}

// The material types the run is drawn with: the file named, or the program's own.
std::variant<std::vector<MaterialType>, QString> materialTypes(const BatchOptions& options) {
    QString path;
    // The program folder is prepared only when no type file is named. An empty path means that
    // this failed, with the reason in error.
    if (options.typesFile) {
        path = *options.typesFile;
    } else {
        const ProgramFolder folder = PrepareProgramFolder();
        if (folder.path.isEmpty())
            return folder.error;
        path = TypeFilePath(folder.path);
    }
    const TypeFileContents file = ReadTypeFile(path);
    if (!file.error.isEmpty())
        return file.error;
    return SimulationMaterialTypes(file.lines);
}

} // namespace

int RunBatch(const QStringList& arguments, QIODevice& standardOutput, QIODevice& standardError) {
    // Help is looked for first, so it is answered even beside arguments that would not parse.
    // Conversion comes next and receives the arguments unparsed.
    if (arguments.contains(HelpOption)) {
        standardOutput.write(BatchUsage().toLocal8Bit());
        return BatchDone;
    }
    if (arguments.contains(ConvertOption))
        return RunConvert(arguments, standardError);
    const std::variant<BatchOptions, QString> parsed = ParseBatchArguments(arguments);
    if (const QString* wrong = std::get_if<QString>(&parsed)) {
        writeLine(standardError, QStringLiteral("crosmel: ") + *wrong);
        standardError.write(BatchUsage().toLocal8Bit());
        return BatchWrongArguments;
    }
    const BatchOptions& options = std::get<BatchOptions>(parsed);
    // Prints the error and yields the exit code, so a failing step can report and leave in one
    // return statement.
    const auto fault = [&standardError](const QString& error) {
        writeLine(standardError, QStringLiteral("crosmel: ") + error);
        return BatchFileFault;
    };

    LayoutModel layout;
    const std::variant<OpenedDocuments, QString> documents = ReadDocuments(options.route, layout);
    if (const QString* error = std::get_if<QString>(&documents))
        return fault(*error);
    // route refers into documents, which must therefore stay alive until the run is over.
    const QStringList& route = std::get<OpenedDocuments>(documents).routeLines;
    // The types are read even when no picture is wanted, so an unreadable type file ends the run
    // here in every case.
    const auto materials = materialTypes(options);
    if (const QString* error = std::get_if<QString>(&materials))
        return fault(*error);

    StepEngine engine(layout, BuildMaskCrossings(layout, options.cutY), options.cutX,
                      options.coefficient);
    const RouteRunReport report = RunRoute(engine, route, options.skipMissingMasks);
    for (const StepMessage& message : report.messages)
        writeLine(
            standardError,
            QStringLiteral("crosmel: warning: step %1: %2").arg(message.step).arg(message.text));
    // A stopped run still goes on to the outputs, which then show the state the engine had
    // reached.
    if (report.stoppedAt)
        writeLine(standardError, QStringLiteral("crosmel: stopped: ") + report.error);

    if (options.jsonOut) {
        const StructureJsonInput json{options.route,       options.cutX, options.cutY,
                                      options.coefficient, &report,      &engine};
        // A lone "-" sends the JSON to standard output. Warnings do not mix with it, because they
        // go to standard error.
        if (*options.jsonOut == u"-") {
            if (!WriteStructureJson(json, standardOutput))
                return fault(QStringLiteral("the JSON cannot be written to standard output: %1.")
                                 .arg(standardOutput.errorString()));
        } else if (const auto error = WriteWholeFile(*options.jsonOut, [&json](QIODevice& file) {
                       return WriteStructureJson(json, file);
                   })) {
            return fault(*error);
        }
    }
    if (options.pngOut) {
        const CrossSectionImage picture =
            CrossSectionPicture(engine.columns(), std::get<std::vector<MaterialType>>(materials));
        if (const auto error = SavePicture(*options.pngOut, picture))
            return fault(*error);
    }
    if (options.svgOut) {
        const QByteArray svg =
            CrossSectionSvg(engine.columns(), std::get<std::vector<MaterialType>>(materials));
        if (const auto error = WriteWholeFile(*options.svgOut, svg))
            return fault(*error);
    }
    // A fault while writing has already returned, so it takes precedence over a stop: the caller
    // then gets BatchFileFault, not BatchStopped.
    return report.stoppedAt ? BatchStopped : BatchDone;
}

int RunBatchOnStandardStreams(const QStringList& arguments) {
    QFile standardOutput;
    QFile standardError;
    // Opened this way, QFile leaves the C streams open when it is destroyed. Standard output is
    // buffered and flushed at that point, while standard error is unbuffered so that each message
    // appears at once.
    standardOutput.open(stdout, QIODevice::WriteOnly);
    standardError.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return RunBatch(arguments, standardOutput, standardError);
}

} // namespace crosmel
