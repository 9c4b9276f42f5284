/*
 * Converts a layout between a .top file and GDSII, in the direction the two file names give.
 * runConvert has convertOptions check the command line before a file is touched, then either
 * writes the bytes from exportedBytes or the layout from importedLayout. Both helpers finish their
 * work before the output is opened, so a fault in them leaves OUT alone. Faults from reading,
 * converting and writing end up in one Outcome, which is reported once at the end, after the
 * notes.
 */
#include "program/ConvertFiles.h"

#include "base/ShownText.h"
#include "base/WholeFile.h"
#include "gds/GdsCellImport.h"
#include "gds/GdsWriter.h"
#include "layout/TopFile.h"
#include "program/StandardStreams.h"

#include <memory>
#include <QFileInfo>

namespace crosmel {

namespace {

// Compares what follows the last dot, in any case: "A.GDS" has the suffix gds, but "a.gds.gz" has
// gz.
bool hasSuffix(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

// For "a.gds.gz" the complete base name is "a.gds", whose suffix is tested in turn. This is asked
// of the input alone; an export must be named plain .gds.
bool isGdsName(const QString& path) {
    return hasSuffix(path, "gds") ||
           (hasSuffix(path, "gz") && hasSuffix(QFileInfo(path).completeBaseName(), "gds"));
}

// The GDSII bytes of the layout file at from and the bytes of its layer-properties file, or
// the fault.
Result<std::pair<QByteArray, QByteArray>> exportedBytes(const QString& from, const QString& to) {
    // False for a directory as well as for a missing path, so both stop here before the reader is
    // called.
    if (!QFileInfo(from).isFile())
        return Fault{
            QStringLiteral("%1 cannot be read: there is no such file.").arg(shownPath(from))};
    auto layout = std::make_unique<LayoutModel>();
    if (const Outcome read = ReadTopFile(from, *layout);
        const Fault* fault = std::get_if<Fault>(&read))
        return *fault;
    // The cell is named after the output file, not the input: "out/chip.gds" hands "chip" to
    // gdsCellName.
    const Result<QByteArray> gds =
        gdsFileBytes(*layout, gdsCellName(QFileInfo(to).completeBaseName()), gdsExportTime(), to);
    if (const Fault* fault = std::get_if<Fault>(&gds))
        return *fault;
    return std::pair{std::get<QByteArray>(gds), layerPropertiesBytes(gdsLayerEntries(*layout))};
}

// The chosen cell of the GDSII file placed in the layout plane, ready to be written as the
// layout file, or the fault; what was chosen and done goes to notes.
Result<GdsLayout> importedLayout(const ConvertOptions& options, QStringList& notes) {
    const Result<GdsSource> read = readGdsSource(options.from);
    if (const Fault* fault = std::get_if<Fault>(&read))
        return *fault;
    const GdsSource& source = std::get<GdsSource>(read);
    // Relies on a source read without fault having at least one top cell, and on the first being
    // the largest, as the note below calls it.
    int cell = source.tops.front().cell;
    if (options.cell) {
        const Result<int> named = gdsCellNamed(source, *options.cell);
        if (const Fault* fault = std::get_if<Fault>(&named))
            return *fault;
        // No note is given here, since the user named the cell; the note is for a choice among
        // several made without being asked.
        cell = std::get<int>(named);
    } else if (source.tops.size() > 1) {
        notes << QStringLiteral("%1 holds several top cells; the largest, %2, is converted.")
                     .arg(shownPath(options.from), shownText(cellNameOf(source, cell)));
    }
    // Stays empty without --layers and is passed to the import all the same.
    LayerStyles styles;
    if (options.layersFile) {
        Result<LayerStyles> layers = readLayerPropertiesFile(*options.layersFile);
        if (const Fault* fault = std::get_if<Fault>(&layers))
            return *fault;
        styles = std::move(std::get<LayerStyles>(layers));
    }
    Result<GdsLayout> imported = importGdsCell(source.library, cell, options.from, styles);
    if (const Fault* fault = std::get_if<Fault>(&imported))
        return *fault;
    // Refers into imported, so placing the cell below changes the very object that is returned.
    GdsLayout& cellLayout = std::get<GdsLayout>(imported);
    // Worked out from the bounds as imported, so it must come before placeGdsLayout.
    const Result<GdsPlaneFit> fit =
        gdsPlaneFit(cellLayout.bounds, options.fit, options.unit, options.from);
    if (const Fault* fault = std::get_if<Fault>(&fit))
        return *fault;
    placeGdsLayout(cellLayout, std::get<GdsPlaneFit>(fit));
    if (const QString done = gdsPlaneFitText(std::get<GdsPlaneFit>(fit)); !done.isEmpty())
        notes << QStringLiteral("%1: %2.").arg(shownText(cellNameOf(source, cell)), done);
    // Asked of the placed layout, in the form in which it would be written, and before OUT is
    // opened.
    if (const std::optional<QString> refusal = topFileRefusal(cellLayout))
        return saveFault(options.to, *refusal);
    return imported;
}

} // namespace

Result<ConvertOptions> convertOptions(const CommandLine& line) {
    ConvertOptions options;
    options.from = line.value(QStringLiteral("--convert"));
    // value(0) gives an empty text when there is no operand instead of failing; the suffix test
    // below then refuses it.
    options.to = line.operands.value(0);
    options.fit = line.has(QStringLiteral("--fit"));
    if (line.has(QStringLiteral("--unit"))) {
        const QString value = line.value(QStringLiteral("--unit"));
        bool ok = false;
        options.unit = value.toInt(&ok);
        // toInt reads "+10" as 10, so a leading plus has to be refused separately.
        if (!ok || !isGdsLayoutUnit(options.unit) || value.startsWith(u'+'))
            return Fault{QStringLiteral("--unit takes 1, 10, 100 or 1000 (nm), not %1").arg(value)};
    }
    if (line.has(QStringLiteral("--cell")))
        options.cell = line.value(QStringLiteral("--cell"));
    if (line.has(QStringLiteral("--layers")))
        options.layersFile = line.value(QStringLiteral("--layers"));
    const bool toGds = hasSuffix(options.from, "top") && hasSuffix(options.to, "gds");
    // From a.top to b.gds is an export, from a.gds or a.gds.gz to b.top an import. Two files of
    // one kind are refused, and so is a .gds.gz as the output.
    if (!toGds && !(isGdsName(options.from) && hasSuffix(options.to, "top")))
        return Fault{QStringLiteral("--convert takes a .top and a .gds file, one each way, not "
                                    "%1 and %2")
                         .arg(shownText(options.from), shownText(options.to))};
    // --unit is looked up on the command line because options.unit holds a number either way and
    // cannot show whether it was given.
    if (toGds &&
        (options.fit || line.has(QStringLiteral("--unit")) || options.cell || options.layersFile))
        return Fault{QStringLiteral("--fit, --unit, --cell and --layers shape an import from "
                                    "GDSII, not an export")};
    return options;
}

// Wrong arguments return ExitWrongArguments before any file is read; every later fault gives
// ExitFileFault.
int runConvert(const CommandLine& line, QIODevice& standardError) {
    const Result<ConvertOptions> read = convertOptions(line);
    if (const Fault* fault = std::get_if<Fault>(&read)) {
        writeLine(standardError, wrongArgumentsLine(*fault));
        return ExitWrongArguments;
    }
    const ConvertOptions& options = std::get<ConvertOptions>(read);

    QStringList notes;
    Outcome written;
    // convertOptions let through just the two directions, so the suffix of OUT is enough to tell
    // them apart.
    if (hasSuffix(options.to, "gds")) {
        const auto bytes = exportedBytes(options.from, options.to);
        if (const Fault* fault = std::get_if<Fault>(&bytes)) {
            written = *fault;
        } else {
            const auto& [gds, layers] = std::get<std::pair<QByteArray, QByteArray>>(bytes);
            written = writeWholeFile(options.to, gds);
            // The layer-properties file is written only after the GDSII file succeeded. If this
            // second write fails, the status is ExitFileFault although the first went well.
            if (std::holds_alternative<std::monostate>(written))
                written = writeWholeFile(layerFileBeside(options.to), layers);
        }
    } else {
        const Result<GdsLayout> imported = importedLayout(options, notes);
        // The fault is wrapped in Outcome so that both branches have one type. The lambda holds
        // imported by reference, which is alive for the whole call.
        written = std::holds_alternative<Fault>(imported)
                      ? Outcome(std::get<Fault>(imported))
                      : writeWholeFile(options.to, [&imported](QIODevice& file) {
                            return writeTopFile(std::get<GdsLayout>(imported), file);
                        });
    }
    // Printed even when the conversion failed, so the user still learns which cell was taken.
    for (const QString& note : notes)
        writeLine(standardError, QStringLiteral("crosmel: note: ") + note);
    if (const Fault* fault = std::get_if<Fault>(&written)) {
        writeLine(standardError, QStringLiteral("crosmel: ") + fault->text);
        return ExitFileFault;
    }
    return ExitDone;
}

} // namespace crosmel
