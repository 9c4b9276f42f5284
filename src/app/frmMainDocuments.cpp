// File commands of the main window: New, Open, Save, Save As, Exit, and the About box.
#include "app/DialogFolder.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/QuickStart.h"
#include "base/ShownText.h"
#include "base/TextFile.h"
#include "base/WholeFile.h"
#include "canvas/PolygonEditor.h"
#include "layout/TopFile.h"
#include "program/DocumentFiles.h"
#include "program/ProgramNames.h"
#include "ui/CanvasWidget.h"

#include <memory>
#include <QDir>
#include <QListWidget>

namespace crosmel {

namespace {

// The file dialogs show route and layout files; either one stands for the pair.
const QString DocumentFilter = QStringLiteral("All Files (*.sim *.top)");

QString routeBackup(const QString& routeFile) {
    return StripExt(routeFile) + QStringLiteral(".bks");
}

QString layoutBackup(const QString& layoutFile) {
    return StripExt(layoutFile) + QStringLiteral(".bkt");
}

// Saves the file with its backup, unless it holds text that the file cannot store; nothing is
// written then.
Outcome saveEncoded(const QString& path, const BackupName& backupOf,
                    const Result<QByteArray>& encoded) {
    if (const Fault* refusal = std::get_if<Fault>(&encoded))
        return saveFault(path, refusal->text);
    return saveWithBackup(path, backupOf, std::get<QByteArray>(encoded));
}

} // namespace

void frmMain::mnuFileNew_Click() {
    // The route first, with a prompt of its own; after Cancel it stays as it is.
    bool routeStays = false;
    if (documents_.ChangeCurData()) {
        const MessageResult answer = askToSave({documents_.SimFileName()});
        if (answer == MessageResult::Yes && !saveDocuments()) {
            showCurrents();
            return;
        }
        routeStays = answer == MessageResult::Cancel;
    }
    if (!routeStays) {
        documents_.renewRoute();
        List1->setFocus();
    }

    if (session_.layout.ChangeGraphData) {
        const MessageResult answer = askToSave({session_.TopFileName});
        if (answer == MessageResult::Cancel || (answer == MessageResult::Yes && !saveLayout())) {
            showCurrents();
            return;
        }
    }
    // Saving the layout through Save As named the route as well; the new route has no name.
    if (!routeStays) {
        documents_.renewRoute();
        List1->setFocus();
    }
    // A route that stays changed starts the new history changed; one that Save As saved with
    // the layout does not.
    const bool routeStaysChanged = routeStays && documents_.ChangeCurData();
    ClearGraphicalData();
    // A new layout is drawn from the plane's top-left corner at "100%".
    showViewChoice(startViewChoice(session_.view));
    if (routeStaysChanged)
        documents_.routeChangedWithoutEvent();
    // A route that stays keeps its layout file beside it.
    session_.TopFileName = StripExt(documents_.SimFileName()) + QStringLiteral(".top");
}

void frmMain::mnuFileOpen_Click() {
    if (mayGiveUpDocuments()) {
        // The documents are given up only once the next pair has been chosen.
        const std::optional<QString> chosen = chooseFileToOpen(DocumentFilter);
        if (!chosen)
            return;
        OpenDocument(*chosen);
    }
    showCurrents();
    Picture1Paint();
}

void frmMain::OpenDocument(const QString& chosenPath) {
    // The pair is read whole before the open documents are given up, so that a file that
    // cannot be opened leaves them as they were.
    auto layout = std::make_unique<LayoutModel>();
    const Result<OpenedDocuments> read = readDocuments(chosenPath, *layout);
    if (const Fault* fault = std::get_if<Fault>(&read)) {
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    List1->setFocus();
    ClearGraphicalData();
    session_.layout = std::move(*layout);
    const OpenedDocuments& opened = std::get<OpenedDocuments>(read);
    documents_.openRoute(opened.files.SimFileName, opened.routeLines);
    session_.TopFileName = opened.files.TopFileName;
    LoadTop();
    // The opened layout is shown: when the view misses some of it, the view fits it.
    const std::optional<QRectF> box = areasBoundingBox(session_.layout);
    if (box && !viewShows(session_.view, *box))
        showViewChoice(fitBox(*box, session_.view));
}

QString frmMain::dialogFolder() const {
    return dialogStartFolder(documents_.SimFileName(), documents_.SimFileName() != NonameRoute,
                             settings_);
}

std::optional<QString> frmMain::chooseFileToOpen(const QString& filter) {
    const std::optional<QString> chosen = dialogs_.openFile(filter, true, dialogFolder());
    if (chosen)
        rememberDialogFolder(settings_, *chosen);
    return chosen;
}

std::optional<ChosenFile> frmMain::chooseFileToSave(const QString& filter,
                                                    const QString& proposedName) {
    const QString folder = dialogFolder();
    const std::optional<ChosenFile> chosen = dialogs_.saveFile(
        filter, proposedName.isEmpty() ? folder : QDir(folder).filePath(proposedName));
    if (chosen)
        rememberDialogFolder(settings_, chosen->path);
    return chosen;
}

void frmMain::mnuFileSave_Click() {
    saveDocuments();
}

void frmMain::mnuFileSaveAs_Click() {
    saveDocumentsAs();
}

bool frmMain::saveDocuments() {
    if (!documents_.ChangeCurData() && !session_.layout.ChangeGraphData)
        return true;
    if (documents_.SimFileName() != NonameRoute)
        return SaveData();
    return saveDocumentsAs();
}

bool frmMain::saveDocumentsAs() {
    const std::optional<ChosenFile> chosen = chooseFileToSave(DocumentFilter);
    if (!chosen)
        return false;
    // The documents take the new names only once both files have been saved under them;
    // otherwise the next Save would go to files that were never written.
    const QString oldRoute = documents_.SimFileName();
    const QString oldLayout = session_.TopFileName;
    const bool routeChanged = documents_.ChangeCurData();
    documents_.renameRoute(StripExt(chosen->path) + QStringLiteral(".sim"));
    session_.TopFileName = StripExt(documents_.SimFileName()) + QStringLiteral(".top");
    if (SaveData())
        return true;
    documents_.renameRoute(oldRoute);
    session_.TopFileName = oldLayout;
    // A route written under the new name only is no saved state of the old name's file.
    if (routeChanged)
        documents_.routeChangedWithoutEvent();
    showCurrents();
    return false;
}

bool frmMain::saveLayout() {
    if (session_.TopFileName == NonameLayout)
        return saveDocumentsAs();
    const bool saved = saveLayoutFile();
    showCurrents();
    return saved;
}

void frmMain::mnuFileExit_Click() {
    close();
}

bool frmMain::mayGiveUpDocuments() {
    QStringList changed;
    if (documents_.ChangeCurData())
        changed << documents_.SimFileName();
    if (session_.layout.ChangeGraphData)
        changed << session_.TopFileName;
    if (changed.isEmpty())
        return true;
    switch (askToSave(changed)) {
    case MessageResult::Yes:
        return saveDocuments();
    case MessageResult::No:
        return true;
    default:
        return false;
    }
}

MessageResult frmMain::askToSave(const QStringList& files) {
    // Each file name on a line of its own, so that two names never read as one path.
    QString text = QStringLiteral("Save changes to the following files:");
    for (const QString& file : files)
        text += u'\n' + shownPath(file);
    text += QStringLiteral(" ?");
    return dialogs_.message(text, MainWindowCaption, MessageIcon::None,
                            MessageButtons::YesNoCancel);
}

void frmMain::mnuHelpAbout_Click() {
    frmAbout about(dialogs_, this);
    about.exec();
}

void frmMain::mnuQuickStart_Click() {
    dialogs_.message(quickStartText(), QuickStartTitle, MessageIcon::Information,
                     MessageButtons::Ok);
}

void frmMain::LoadTop() {
    editor_->layoutLoaded();
    refreshIndicators();
    Picture1->update();
}

bool frmMain::SaveTop(const QString& path) {
    if (!saveSucceeded(saveEncoded(path, layoutBackup, topFileBytes(session_.layout))))
        return false;
    session_.layout.ChangeGraphData = false;
    session_.undo.markSaved();
    showCurrents();
    return true;
}

bool frmMain::SaveData() {
    const bool saved = saveRouteFile() && saveLayoutFile();
    showCurrents();
    return saved;
}

bool frmMain::saveRouteFile() {
    Outcome saved;
    if (documents_.DataPresent())
        saved = saveEncoded(documents_.SimFileName(), routeBackup,
                            textFileBytes(documents_.route().lines));
    else if (layoutToWrite() && !CheckFile(documents_.SimFileName()))
        // An empty route beside the layout, so that opening the pair finds both.
        saved = saveWithBackup(documents_.SimFileName(), routeBackup, QByteArray());
    if (!saveSucceeded(saved))
        return false;
    documents_.routeSaved();
    return true;
}

bool frmMain::saveLayoutFile() {
    if (layoutToWrite() && !SaveTop(session_.TopFileName))
        return false;
    session_.layout.ChangeGraphData = false;
    session_.undo.markSaved();
    return true;
}

bool frmMain::layoutToWrite() const {
    const LayoutModel& layout = session_.layout;
    return layout.GraphDataPresent || layout.MaskCount > 0 || CheckFile(session_.TopFileName);
}

bool frmMain::saveSucceeded(const Outcome& saved) {
    const Fault* fault = std::get_if<Fault>(&saved);
    if (fault)
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
    return !fault;
}

} // namespace crosmel
