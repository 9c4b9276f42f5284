// GDSII interchange of the main window: Import GDSII replaces the layout by a cell of a GDSII
// file, Export GDSII writes the layout as one with its layer-properties file beside it.
#include "app/frmMain.h"
#include "app/SavePath.h"
#include "base/WholeFile.h"
#include "canvas/PolygonEditor.h"
#include "gds/GdsCellImport.h"
#include "gds/GdsWriter.h"
#include "program/DocumentFiles.h"
#include "program/ProgramNames.h"
#include "ui/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace crosmel {

namespace {

// Carries layouts between the main window and GDSII files. An import runs through a chain of
// steps: read the file, choose a cell, convert it, fit it to the plane, name its masks. Each step
// either hands on its result or ends the command, and the open layout is replaced only after the
// last one. The choosers report a cancel as an empty optional, and a fault is shown before the
// command returns. An export builds the layout's bytes in memory first and then writes two files,
// the layout before its layer properties.
const QString GdsFilter = QStringLiteral("GDSII files (*.gds *.gds2 *.gdsii *.gds.gz)");
const QString LayerFileFilter = QStringLiteral("Layer properties (*.lyp)");
// The layer-properties file chosen last, offered again by the next import.
const QString LayerFileKey = QStringLiteral("GdsLayerFile");

// How long the status bar says what an import or an export did.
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
    if (askBeforeGivingUp(GivingUp::Layout) == GiveUpAnswer::Stop)
        return;
    const std::optional<QString> path = chooseFileToOpen(GdsFilter);
    if (!path)
        return;
    // The file is read, flattened and checked whole, and every question answered, before the
    // layout changes.
    const Result<GdsSource> read = readGdsSource(*path);
    // showFault returns true when there is no fault, so the negated call means: stop, the fault
    // has been shown. After it std::get cannot throw.
    if (!showFault(std::get_if<Fault>(&read)))
        return;
    // source refers into read, which therefore has to live until the cell's name is put into the
    // status message.
    const GdsSource& source = std::get<GdsSource>(read);
    const std::optional<int> cell = chooseTopCell(source);
    if (!cell)
        return;
    // Not const, because a layer-properties file makes the cell be converted again into this same
    // variable.
    Result<GdsLayout> imported = importGdsCell(source.library, *cell, *path);
    if (!showFault(std::get_if<Fault>(&imported)))
        return;
    // The fit comes from the bounds of the first conversion but is applied to whichever conversion
    // stands at the end, so layer styles must not alter the bounds.
    const std::optional<GdsPlaneFit> fit =
        choosePlaneFit(std::get<GdsLayout>(imported).bounds, *path);
    if (!fit)
        return;
    QString layerFile;
    if (namesNoLayer(std::get<GdsLayout>(imported))) {
        // The outer optional is empty after a cancel, which ends the import. The inner one is
        // empty when the names are to stay as they are, and the import goes on without a file.
        const std::optional<std::optional<QString>> chosen = chooseLayerFile();
        if (!chosen)
            return;
        if (*chosen) {
            const Result<LayerStyles> styles = readLayerPropertiesFile(**chosen);
            if (!showFault(std::get_if<Fault>(&styles)))
                return;
            imported = importGdsCell(source.library, *cell, *path, std::get<LayerStyles>(styles));
            if (!showFault(std::get_if<Fault>(&imported)))
                return;
            // Set only when the styles were read and used, since the status message takes a filled
            // name as the sign of that.
            layerFile = QFileInfo(**chosen).fileName();
        }
    }
    // Placed once and after the last conversion; converting again afterwards would bring back
    // unplaced areas.
    placeGdsLayout(std::get<GdsLayout>(imported), *fit);

    // The import is one step of the history: Undo brings the replaced layout back.
    documents_.replaceLayout(std::get<GdsLayout>(imported), QFileInfo(*path).fileName());
    LoadTop();
    QStringList done = {QStringLiteral("Imported cell %1 of %2")
                            .arg(cellNameOf(source, *cell), QFileInfo(*path).fileName())};
    if (const QString placed = gdsPlaneFitText(*fit); !placed.isEmpty())
        done << placed;
    if (!layerFile.isEmpty())
        done << QStringLiteral("masks named by %1").arg(layerFile);
    // The parts are joined into one sentence: with nothing to say about the fit it may read
    // "Imported cell TOP of chip.gds; masks named by kit.lyp."
    sbStatusBar->showMessage(done.join(QStringLiteral("; ")) + u'.', StatusMessageTime);
    const std::optional<QRectF> box = areasBoundingBox(documents_.layout());
    if (box && !viewShows(session_.view, *box))
        showViewChoice(fitBox(*box, session_.view));
}

// Asks only when the file has more than one top cell. The rows follow the order of source.tops, so
// the chosen row serves as an index into it.
std::optional<int> frmMain::chooseTopCell(const GdsSource& source) {
    if (source.tops.size() == 1)
        return source.tops.front().cell;
    QStringList items;
    for (const GdsTopCell& top : source.tops) {
        const QString areas = top.areaCount > MaxAreas
                                  ? QStringLiteral("more than %1 areas").arg(MaxAreas)
                              : top.areaCount == 1 ? QStringLiteral("1 area")
                                                   : QStringLiteral("%1 areas").arg(top.areaCount);
        items << QStringLiteral("%1 (%2)").arg(cellNameOf(source, top.cell), areas);
    }
    const std::optional<int> chosen = dialogs_.chooseItem(
        QStringLiteral("The file holds several cells that no other cell places. Which one is "
                       "to be imported?"),
        ProgramTitle, items, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(source.tops.size()))
        return std::nullopt;
    return source.tops[*chosen].cell;
}

// Row 0 keeps the names and the last row opens the file dialog. A remembered file takes row 1
// between them and is then also the row proposed.
std::optional<std::optional<QString>> frmMain::chooseLayerFile() {
    std::optional<QString> remembered =
        settings_.value(ProgramTitle, QStringLiteral("Settings"), LayerFileKey);
    // An empty setting counts as none; otherwise the list would offer to read a file without a
    // name.
    if (remembered && remembered->isEmpty())
        remembered.reset();
    QStringList items = {QStringLiteral("Keep the names L<layer>/<datatype>")};
    if (remembered)
        items << QStringLiteral("Read %1").arg(QDir::toNativeSeparators(*remembered));
    items << QStringLiteral("Read a layer-properties file...");
    const std::optional<int> chosen = dialogs_.chooseItem(
        QStringLiteral("The file names none of the cell's layers. Name and colour the masks by "
                       "a layer-properties file (.lyp) of its design kit?"),
        ProgramTitle, items, remembered ? 1 : 0);
    if (!chosen || *chosen < 0 || *chosen >= items.size())
        return std::nullopt;
    if (*chosen == 0)
        return std::optional<QString>();
    // Row 1 means the remembered file only if there is one; without it row 1 is the file dialog,
    // handled below.
    if (remembered && *chosen == 1)
        return std::optional<QString>(*remembered);
    const std::optional<QString> path = chooseFileToOpen(LayerFileFilter);
    if (!path)
        return std::nullopt;
    // Stored before the file is read, so a file that then turns out to be faulty is still offered
    // next time.
    settings_.setValue(ProgramTitle, QStringLiteral("Settings"), LayerFileKey, *path);
    return std::optional<QString>(*path);
}

// Returns the default fit for a layout already inside the plane, a fit the user agreed to for one
// outside it, and nothing after a refusal or a fault. The caller ends the import on nothing.
std::optional<GdsPlaneFit> frmMain::choosePlaneFit(const GdsBounds& bounds, const QString& path) {
    if (insidePlane(bounds))
        return GdsPlaneFit{};
    const std::vector<int> units = fittingUnits(bounds, 1);
    const Result<GdsPlaneFit> proposed = gdsPlaneFit(bounds, true, 1, path);
    if (const Fault* fault = std::get_if<Fault>(&proposed)) {
        showFault(fault);
        return std::nullopt;
    }
    // A first unit of 1 means the layout is small enough and merely lies elsewhere, so a yes or no
    // is enough. front() needs a list that is not empty whenever gdsPlaneFit reports no fault.
    if (units.front() == 1) {
        const MessageResult answer = dialogs_.message(
            outsidePlaneText(path, bounds) +
                QStringLiteral(" Move it so that it starts at 0, 0 and import it?"),
            ProgramTitle, MessageIcon::Question, MessageButtons::YesNo);
        if (answer != MessageResult::Yes)
            return std::nullopt;
        return std::get<GdsPlaneFit>(proposed);
    }
    // Larger than the plane: the units at which it fits, the smallest first, as --fit takes.
    QStringList items;
    for (const int unit : units)
        items << QStringLiteral("%1 nm").arg(unit);
    const std::optional<int> chosen = dialogs_.chooseItem(
        outsidePlaneText(path, bounds) +
            QStringLiteral(" It is larger than the plane. Move it so that it starts at 0, 0 and "
                           "import it with one layout unit for:"),
        ProgramTitle, items, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(units.size()))
        return std::nullopt;
    // Only the unit is exchanged; the rest of the fit stays as proposed for unit 1.
    GdsPlaneFit fit = std::get<GdsPlaneFit>(proposed);
    fit.unit = units[*chosen];
    return fit;
}

void frmMain::mnuFileExportGds_Click() {
    // The layout's own name is proposed.
    const std::optional<ChosenFile> chosen = chooseFileToSave(
        GdsFilter, QFileInfo(documents_.TopFileName()).completeBaseName() + QStringLiteral(".gds"));
    if (!chosen)
        return;
    const std::optional<QString> path = confirmedSavePath(dialogs_, *chosen, GdsFilter);
    if (!path)
        return;
    // The cell is named after the confirmed path, not the one first chosen. For chip.gds.gz the
    // name handed to gdsCellName is chip.gds.
    const Result<QByteArray> bytes =
        gdsFileBytes(documents_.layout(), gdsCellName(QFileInfo(*path).completeBaseName()),
                     gdsExportTime(), *path);
    if (!showFault(std::get_if<Fault>(&bytes)))
        return;
    Outcome written = writeWholeFile(*path, std::get<QByteArray>(bytes));
    // monostate stands for success, so the layer file is written only after the layout was.
    // written then holds the outcome of the last attempt; if the second write fails, the message
    // appears although the GDSII file is already there.
    if (std::holds_alternative<std::monostate>(written))
        written = writeWholeFile(layerFileBeside(*path),
                                 layerPropertiesBytes(gdsLayerEntries(documents_.layout())));
    if (saveSucceeded(written))
        sbStatusBar->showMessage(exportedText(*path, documents_.layout()), StatusMessageTime);
}

bool frmMain::showFault(const Fault* fault) {
    if (fault)
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
    return !fault;
}

} // namespace crosmel
