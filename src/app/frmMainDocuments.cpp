// File commands of the main window: New, Open, Save, Save As, Exit, and the About box.
#include "app/DialogFolder.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/QuickStart.h"
#include "base/ShownText.h"
#include "canvas/PolygonEditor.h"
#include "program/DocumentFiles.h"
#include "program/DocumentPrompts.h"
#include "program/ProgramNames.h"
#include "ui/CanvasWidget.h"

#include <QDir>
#include <QListWidget>

namespace crosmel {

namespace {

// The file dialogs show route and layout files; either one stands for the pair.
const QString DocumentFilter = QStringLiteral("All Files (*.sim *.top)");

} // namespace

void frmMain::mnuFileNew_Click() {
    // The route first, with a prompt of its own; after Cancel it stays as it is.
    const GiveUpAnswer route = askBeforeGivingUp(GivingUp::Route);
    if (route == GiveUpAnswer::Stop) {
        showCurrents();
        return;
    }
    const bool routeStays = route == GiveUpAnswer::Kept;
    if (!routeStays) {
        documents_.renewRoute();
        List1->setFocus();
    }
    if (askBeforeGivingUp(GivingUp::Layout) == GiveUpAnswer::Stop) {
        showCurrents();
        return;
    }
    // Saving the layout through Save As named the route as well; the new route has no name.
    if (!routeStays) {
        documents_.renewRoute();
        List1->setFocus();
    }
    // A route that stays keeps its layout file beside it, and stays changed unless Save As
    // saved it with the layout.
    ClearGraphicalData();
    // A new layout is drawn from the plane's top-left corner at "100%".
    showViewChoice(startViewChoice(session_.view));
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
    const Outcome opened = documents_.open(chosenPath);
    if (const Fault* fault = std::get_if<Fault>(&opened)) {
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    List1->setFocus();
    LoadTop();
    // The opened layout is shown: when the view misses some of it, the view fits it.
    const std::optional<QRectF> box = areasBoundingBox(documents_.layout());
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
    return save(SaveScope::Documents);
}

bool frmMain::save(SaveScope scope) {
    switch (saveWay(documents_, scope)) {
    case SaveWay::Nothing:
        return true;
    case SaveWay::ChooseName:
        return saveDocumentsAs();
    case SaveWay::Write:
        break;
    }
    if (scope == SaveScope::Documents)
        return SaveData();
    const bool saved = saveSucceeded(documents_.saveLayout());
    showCurrents();
    return saved;
}

bool frmMain::saveDocumentsAs() {
    const std::optional<ChosenFile> chosen = chooseFileToSave(DocumentFilter);
    if (!chosen)
        return false;
    const bool saved = saveSucceeded(documents_.saveAs(chosen->path));
    showCurrents();
    return saved;
}

void frmMain::mnuFileExit_Click() {
    close();
}

bool frmMain::mayGiveUpDocuments() {
    return askBeforeGivingUp(GivingUp::Documents) != GiveUpAnswer::Stop;
}

frmMain::GiveUpAnswer frmMain::askBeforeGivingUp(GivingUp givingUp) {
    const std::optional<SavePrompt> prompt = savePrompt(documents_, givingUp);
    if (!prompt)
        return GiveUpAnswer::GoOn;
    switch (askToSave(prompt->files)) {
    case MessageResult::Yes:
        return save(prompt->yesSaves) ? GiveUpAnswer::GoOn : GiveUpAnswer::Stop;
    case MessageResult::No:
        return GiveUpAnswer::GoOn;
    default:
        return prompt->cancelKeepsAndGoesOn ? GiveUpAnswer::Kept : GiveUpAnswer::Stop;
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

bool frmMain::SaveData() {
    const bool saved = saveSucceeded(documents_.save());
    showCurrents();
    return saved;
}

bool frmMain::saveSucceeded(const Outcome& saved) {
    const Fault* fault = std::get_if<Fault>(&saved);
    if (fault)
        dialogs_.message(fault->text, ProgramTitle, MessageIcon::Exclamation, MessageButtons::Ok);
    return !fault;
}

} // namespace crosmel
