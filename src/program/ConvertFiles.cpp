#include "program/ConvertFiles.h"

#include "base/ShownText.h"
#include "base/WholeFile.h"
#include "gds/GdsFile.h"
#include "gds/GdsWriter.h"
#include "layout/TopFile.h"
#include "program/StandardStreams.h"

#include <memory>
#include <QDateTime>
#include <QFileInfo>

namespace crosmel {

namespace {

bool hasSuffix(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

// The GDSII bytes of the layout file at from, or the fault.
Result<QByteArray> exportedBytes(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile())
        return Fault{
            QStringLiteral("%1 cannot be read: there is no such file.").arg(shownPath(from))};
    auto layout = std::make_unique<LayoutModel>();
    if (const Outcome read = ReadTopFile(from, *layout);
        const Fault* fault = std::get_if<Fault>(&read))
        return *fault;
    return gdsFileBytes(*layout, gdsCellName(QFileInfo(to).completeBaseName()),
                        QDateTime::currentDateTime(), to);
}

// The layout file bytes of the largest top cell of the GDSII file at from, or the fault.
Result<QByteArray> importedBytes(const QString& from, const QString& to, QString& note) {
    const Result<GdsLibrary> library = readGdsFile(from);
    if (const Fault* fault = std::get_if<Fault>(&library))
        return *fault;
    const GdsLibrary& cells = std::get<GdsLibrary>(library);
    const auto tops = gdsTopCells(cells, from);
    if (const Fault* fault = std::get_if<Fault>(&tops))
        return *fault;
    const GdsTopCell& top = std::get<std::vector<GdsTopCell>>(tops).front();
    if (std::get<std::vector<GdsTopCell>>(tops).size() > 1)
        note =
            QStringLiteral("%1 holds several top cells; the largest, %2, is converted.")
                .arg(shownPath(from), shownText(QString::fromLatin1(cells.cells[top.cell].name)));
    const Result<GdsLayout> imported = importGdsCell(cells, top.cell, from);
    if (const Fault* fault = std::get_if<Fault>(&imported))
        return *fault;
    const GdsBounds bounds = boundsOf(std::get<GdsLayout>(imported));
    if (!insidePlane(bounds))
        return Fault{outsidePlaneText(from, bounds) +
                     QStringLiteral(" Import GDSII in the program offers to move it.")};
    auto layout = std::make_unique<LayoutModel>();
    takeGdsLayout(std::get<GdsLayout>(imported), *layout);
    const Result<QByteArray> bytes = topFileBytes(*layout);
    if (const Fault* refusal = std::get_if<Fault>(&bytes))
        return saveFault(to, refusal->text);
    return bytes;
}

} // namespace

int runConvert(const CommandLine& line, QIODevice& standardError) {
    const QString from = line.value(QStringLiteral("--convert"));
    const QString to = line.operands.value(0);
    const bool toGds = hasSuffix(from, "top") && hasSuffix(to, "gds");
    if (!toGds && !(hasSuffix(from, "gds") && hasSuffix(to, "top"))) {
        writeLine(standardError,
                  wrongArgumentsLine(Fault{QStringLiteral("--convert takes a .top and a .gds file, "
                                                          "one each way, not %1 and %2")
                                               .arg(shownText(from), shownText(to))}));
        return ExitWrongArguments;
    }

    QString note;
    const Result<QByteArray> bytes =
        toGds ? exportedBytes(from, to) : importedBytes(from, to, note);
    if (!note.isEmpty())
        writeLine(standardError, QStringLiteral("crosmel: note: ") + note);
    const Outcome written = std::holds_alternative<Fault>(bytes)
                                ? Outcome(std::get<Fault>(bytes))
                                : writeWholeFile(to, std::get<QByteArray>(bytes));
    if (const Fault* fault = std::get_if<Fault>(&written)) {
        writeLine(standardError, QStringLiteral("crosmel: ") + fault->text);
        return ExitFileFault;
    }
    return ExitDone;
}

} // namespace crosmel
