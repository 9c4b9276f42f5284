#include "program/BatchSimulation.h"

#include "base/WholeFile.h"
#include "program/BatchOptions.h"
#include "program/DocumentFiles.h"
#include "program/ProgramFolder.h"
#include "program/ProgramNames.h"
#include "program/StandardStreams.h"
#include "program/StringTable.h"
#include "program/StructureJson.h"
#include "simulation/CrossSection.h"
#include "simulation/CrossSectionSvg.h"
#include "simulation/CutLayout.h"
#include "simulation/MaterialTypes.h"
#include "simulation/PictureFile.h"
#include "simulation/RouteRun.h"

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
    return [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); };
}

// A picture is written in the kind its name's extension says, whichever option named it, as
// "Save picture..." writes it; a name without either extension gets the option's kind.
bool writesSvg(const QString& name, bool optionAsksSvg) {
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.compare(u"svg", Qt::CaseInsensitive) == 0)
        return true;
    if (suffix.compare(u"png", Qt::CaseInsensitive) == 0)
        return false;
    return optionAsksSvg;
}

Outcome writePicture(const QString& name, bool svg, const SimColumns& columns,
                     const std::vector<MaterialType>& materials, QIODevice& standardOutput) {
    if (svg) {
        const QByteArray bytes = crossSectionSvg(columns, materials);
        return writeOutput(name, allOf(bytes), standardOutput);
    }
    const Result<QByteArray> png =
        structurePngBytes(name == u"-" ? StandardOutputName : name, columns, materials);
    if (const Fault* fault = std::get_if<Fault>(&png))
        return *fault;
    return writeOutput(name, allOf(std::get<QByteArray>(png)), standardOutput);
}

// The material types the run is drawn with: the file named, or the program's own.
Result<std::vector<MaterialType>> materialTypes(const BatchOptions& options) {
    QString path;
    if (options.typesFile) {
        path = *options.typesFile;
    } else {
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
                     QIODevice& standardOutput) {
    if (options.jsonOut) {
        const StructureJsonInput json{options.route,       options.cutX, options.cutY,
                                      options.coefficient, &report,      &engine,
                                      options.direction};
        const auto writeJson = [&json](QIODevice& file) { return writeStructureJson(json, file); };
        if (const Outcome written = writeOutput(*options.jsonOut, writeJson, standardOutput);
            std::holds_alternative<Fault>(written))
            return written;
    }
    if (options.pngOut) {
        if (const Outcome written = writePicture(*options.pngOut, writesSvg(*options.pngOut, false),
                                                 engine.columns(), materials, standardOutput);
            std::holds_alternative<Fault>(written))
            return written;
    }
    if (options.svgOut)
        return writePicture(*options.svgOut, writesSvg(*options.svgOut, true), engine.columns(),
                            materials, standardOutput);
    return std::monostate{};
}

} // namespace

int runSimulation(const CommandLine& line, QIODevice& standardOutput, QIODevice& standardError) {
    const auto fail = [&standardError](const Fault& fault) {
        writeLine(standardError, QStringLiteral("crosmel: ") + fault.text);
        return ExitFileFault;
    };
    const Result<BatchOptions> parsed = batchOptions(line);
    if (const Fault* wrong = std::get_if<Fault>(&parsed)) {
        writeLine(standardError, wrongArgumentsLine(*wrong));
        return ExitWrongArguments;
    }
    const BatchOptions& options = std::get<BatchOptions>(parsed);

    LayoutModel layout;
    const Result<OpenedDocuments> documents = readDocuments(options.route, layout);
    if (const Fault* fault = std::get_if<Fault>(&documents))
        return fail(*fault);
    const QStringList& route = std::get<OpenedDocuments>(documents).routeLines;
    const Result<std::vector<MaterialType>> materials = materialTypes(options);
    if (const Fault* fault = std::get_if<Fault>(&materials))
        return fail(*fault);

    StepEngine engine =
        CutLayout(std::move(layout))
            .engine({options.cutX, options.cutY, options.direction}, options.coefficient);
    const qsizetype lines = std::min<qsizetype>(options.until.value_or(route.size()), route.size());
    const RouteRunReport report =
        runRoute(engine, route.first(lines), options.skipMissingMasks, missingMaskTableTexts());
    for (const StepMessage& message : report.messages) {
        writeLine(standardError, message.kind == StepMessage::Kind::Note
                                     ? QStringLiteral("crosmel: note: ") + message.text
                                     : QStringLiteral("crosmel: warning: step %1: %2")
                                           .arg(message.step)
                                           .arg(message.text));
    }
    if (report.stoppedAt)
        writeLine(standardError, QStringLiteral("crosmel: stopped: ") + report.error);

    const Outcome written = writeOutputs(
        options, report, engine, std::get<std::vector<MaterialType>>(materials), standardOutput);
    if (const Fault* fault = std::get_if<Fault>(&written))
        return fail(*fault);
    return report.stoppedAt ? ExitStopped : ExitDone;
}

} // namespace crosmel
