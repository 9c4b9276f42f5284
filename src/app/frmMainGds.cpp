// GDSII interchange of the main window: Import GDSII replaces the layout by a cell of a GDSII
// file, Export GDSII writes the layout as one.
#include "app/frmMain.h"
#include "app/SavePath.h"
#include "base/WholeFile.h"
#include "canvas/PolygonEditor.h"
#include "gds/GdsFile.h"
#include "gds/GdsWriter.h"
#include "program/DocumentFiles.h"
#include "program/ProgramNames.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace crosmel {

namespace {

const QString GdsFilter = QStringLiteral("GDSII files (*.gds *.gds2 *.gdsii)");

// How long the status bar says what an export wrote.
constexpr int StatusMessageTime = 15000; // ms

QString exportedText(const QString& path, const LayoutModel& layout) {
    return QStringLiteral("Exported %1 areas on %2 masks to %3")
        .arg(layout.AreaCount)
        .arg(layout.MaskCount)
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

void frmMain::mnuFileImportGds_Click() {
    // Only the layout is replaced; the route stays. Unsaved changes of the layout are asked
    // about as Open asks.
    if (session_.layout.ChangeGraphData) {
        const MessageResult answer = askToSave({session_.TopFileName});
        if (answer == MessageResult::Cancel || (answer == MessageResult::Yes && !saveLayout()))
            return;
    }
    const std::optional<QString> path = chooseFileToOpen(GdsFilter);
    if (!path)
        return;
    // The file is read, flattened and checked whole before the layout changes.
    const Result<GdsLibrary> library = readGdsFile(*path);
    if (!showFault(std::get_if<Fault>(&library)))
        return;
    const auto tops = gdsTopCells(std::get<GdsLibrary>(library), *path);
    if (!showFault(std::get_if<Fault>(&tops)))
        return;
    const std::optional<int> cell =
        chooseTopCell(std::get<GdsLibrary>(library), std::get<std::vector<GdsTopCell>>(tops));
    if (!cell)
        return;
    Result<GdsLayout> imported = importGdsCell(std::get<GdsLibrary>(library), *cell, *path);
    if (!showFault(std::get_if<Fault>(&imported)) ||
        !bringIntoPlane(std::get<GdsLayout>(imported), *path))
        return;

    // The import is one step of the history, which keeps what came before it: Undo brings the
    // replaced layout back.
    auto before = std::make_shared<const LayoutContents>(layoutContentsOf(session_.layout));
    Stack history = std::move(session_.undo);
    ClearGraphicalData();
    takeGdsLayout(std::get<GdsLayout>(imported), session_.layout);
    // The layout belongs to the route beside it and is not saved yet.
    session_.TopFileName = StripExt(documents_.SimFileName()) + QStringLiteral(".top");
    LoadTop();
    session_.undo = std::move(history);
    session_.undo.Add(
        ImportLayoutKey{0, std::move(before),
                        std::make_shared<const LayoutContents>(layoutContentsOf(session_.layout)),
                        QFileInfo(*path).fileName()});
    session_.layout.ChangeGraphData = true;
    showCurrents();
    const std::optional<QRectF> box = areasBoundingBox(session_.layout);
    if (box && !viewShows(session_.view, *box))
        showViewChoice(fitBox(*box, session_.view));
}

std::optional<int> frmMain::chooseTopCell(const GdsLibrary& library,
                                          const std::vector<GdsTopCell>& tops) {
    if (tops.size() == 1)
        return tops.front().cell;
    QStringList items;
    for (const GdsTopCell& top : tops) {
        const QString areas = top.areaCount > MaxAreas
                                  ? QStringLiteral("more than %1 areas").arg(MaxAreas)
                              : top.areaCount == 1 ? QStringLiteral("1 area")
                                                   : QStringLiteral("%1 areas").arg(top.areaCount);
        items << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(library.cells[top.cell].name),
                                               areas);
    }
    const std::optional<int> chosen = dialogs_.chooseItem(
        QStringLiteral("The file holds several cells that no other cell places. Which one is "
                       "to be imported?"),
        ProgramTitle, items, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(tops.size()))
        return std::nullopt;
    return tops[*chosen].cell;
}

bool frmMain::bringIntoPlane(GdsLayout& imported, const QString& path) {
    const GdsBounds bounds = boundsOf(imported);
    if (insidePlane(bounds))
        return true;
    if (!fitsPlane(bounds)) {
        dialogs_.message(outsidePlaneText(path, bounds) +
                             QStringLiteral(" It is larger than the plane, so it is not imported."),
                         ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    const MessageResult answer =
        dialogs_.message(outsidePlaneText(path, bounds) +
                             QStringLiteral(" Move it so that it starts at 0, 0 and import it?"),
                         ProgramTitle, MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageResult::Yes)
        return false;
    moveToPlaneOrigin(imported, bounds);
    return true;
}

void frmMain::mnuFileExportGds_Click() {
    // The layout's own name is proposed.
    const std::optional<ChosenFile> chosen = chooseFileToSave(
        GdsFilter, QFileInfo(session_.TopFileName).completeBaseName() + QStringLiteral(".gds"));
    if (!chosen)
        return;
    const std::optional<QString> path = confirmedSavePath(dialogs_, *chosen, GdsFilter);
    if (!path)
        return;
    const Result<QByteArray> bytes =
        gdsFileBytes(session_.layout, gdsCellName(QFileInfo(*path).completeBaseName()),
                     QDateTime::currentDateTime(), *path);
    if (!showFault(std::get_if<Fault>(&bytes)))
        return;
    if (saveSucceeded(writeWholeFile(*path, std::get<QByteArray>(bytes))))
        sbStatusBar->showMessage(exportedText(*path, session_.layout), StatusMessageTime);
}

bool frmMain::showFault(const Fault* fault) {
    if (fault)
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
    return !fault;
}

} // namespace crosmel
