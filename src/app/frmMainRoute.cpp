// Route list commands of the main window (insert, edit and delete route steps) and the
// material type editor.
#include "app/frmMain.h"
#include "app/frmTypeDescription.h"
#include "app/InsOrEdForm.h"
#include "layout/LayoutNames.h"
#include "program/ProgramNames.h"
#include "route/RouteLine.h"
#include "surface/CanvasInput.h"
#include "ui/Dialogs.h"

#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>

namespace crosmel {

void frmMain::mnuInsertSt_Click() {
    mnuInsertStr_Click();
}

void frmMain::mnuEditSt_Click() {
    mnuEditStr_Click();
}

void frmMain::mnuDeleteSt_Click() {
    mnuDeleteStr_Click();
}

// The dialog is used in a fixed order: Form_Load has to return true before prepareInsert and
// editedStep are called. An empty result from editedStep leaves the route as it was. The list gets
// the focus back in either case, also after a failed load.
void frmMain::mnuInsertStr_Click() {
    InsOrEdForm form(this, dialogs_, typeFilePath(session_.AppFolder), InsOrEdForm::Mode::Insert,
                     maskNamesForRoute(documents_.layout()));
    if (form.Form_Load()) {
        form.setWindowTitle(QStringLiteral("Insert NewString"));
        form.prepareInsert();
        if (const std::optional<RouteStep> step = form.editedStep())
            Insert_new_String(*step);
    }
    List1->setFocus();
}

// Turns the selected line back into a RouteStep, lets the form change it and writes it over the
// same selection. The form is loaded before the line is read, because ReadRouteLine needs the
// form's type items.
void frmMain::mnuEditStr_Click() {
    const RouteList& route = documents_.route();
    // A negative index means that no line is selected. It is tested first, so that it is never
    // used to index the lines.
    if (route.selected < 0 || route.lines[route.selected].isEmpty())
        return;
    InsOrEdForm form(this, dialogs_, typeFilePath(session_.AppFolder), InsOrEdForm::Mode::Edit,
                     maskNamesForRoute(documents_.layout()));
    if (!form.Form_Load())
        return;
    // Holds either the step or a ReadError. The error case leaves the method here, with the route
    // unchanged, so the std::get<RouteStep> below never meets an error.
    const auto read = ReadRouteLine(route.lines[route.selected], form.typeItems());
    if (const ReadError* error = std::get_if<ReadError>(&read)) {
        dialogs_.message(readErrorText(*error), QStringLiteral("Error!"), MessageIcon::None,
                         MessageButtons::Ok);
        return;
    }
    form.setWindowTitle(QStringLiteral("Edit String"));
    form.prepareEdit(std::get<RouteStep>(read));
    if (const std::optional<RouteStep> step = form.editedStep())
        Edit_String(*step);
    List1->setFocus();
}

// Works like mnuInsertStr_Click, with the form in the same Insert mode; only the title and the
// final call differ, which is appendStep instead of insertStep.
void frmMain::mnuAppendStr_Click() {
    InsOrEdForm form(this, dialogs_, typeFilePath(session_.AppFolder), InsOrEdForm::Mode::Insert,
                     maskNamesForRoute(documents_.layout()));
    if (form.Form_Load()) {
        form.setWindowTitle(QStringLiteral("Append NewString"));
        form.prepareInsert();
        if (const std::optional<RouteStep> step = form.editedStep())
            appendString(*step);
    }
    List1->setFocus();
}

void frmMain::Insert_new_String(const RouteStep& step) {
    documents_.insertStep(step);
}

void frmMain::appendString(const RouteStep& step) {
    documents_.appendStep(step);
}

void frmMain::Edit_String(const RouteStep& step) {
    documents_.editSelectedStep(step);
}

// The selection is tested here because DeleteString passes the request on without a test of its
// own. The Delete key can arrive with nothing selected.
void frmMain::mnuDeleteStr_Click() {
    if (documents_.route().selected < 0)
        return;
    DeleteString();
}

void frmMain::List1_KeyDown(int keyCode, int shift) {
    switch (keyCode) {
    case KeyEnter:
        if (List1->count() > 0)
            mnuEditStr_Click();
        break;
    case KeyInsert:
        mnuInsertStr_Click();
        break;
    case KeyDelete:
        mnuDeleteStr_Click();
        break;
    case KeyF12:
        // Compared for equality, so all three modifiers must be held together and no other bit may
        // be set.
        if (shift == (ShiftMask | CtrlMask | AltMask))
            dialogs_.message(QStringLiteral("Process engineers never panic: they just grow "
                                            "another oxide layer."),
                             ProgramTitle, MessageIcon::None, MessageButtons::Ok);
        break;
    default:
        break;
    }
}

void frmMain::List1_MouseDown(int button, const QPoint& position) {
    if (button == RightButton)
        mnuNovsbl->popup(position);
}

void frmMain::DeleteString() {
    documents_.deleteSelectedStep();
}

// Carries the selection from the list to the documents, with -1 for none; showRouteList carries it
// the other way.
void frmMain::List1_SelectionChange() {
    // The list may hold a current line that is not selected (after it took the focus).
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    documents_.selectLine(selected.isEmpty() ? -1 : List1->row(selected.front()));
}

void frmMain::showRouteList() {
    const RouteList& route = documents_.route();
    // The list shows the model; its own selection signals would only hand it back.
    const QSignalBlocker blocker(List1);
    // Rows are reused: with 5 rows and 3 lines, rows 4 and 3 go and rows 0 to 2 are then compared.
    // takeItem hands the item over to the caller, hence the delete.
    while (List1->count() > route.lines.size())
        delete List1->takeItem(List1->count() - 1);
    while (List1->count() < route.lines.size())
        List1->addItem(QString());
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text() != route.lines[i])
            List1->item(i)->setText(route.lines[i]);
    }
    // Set only after the row count matches the route, so that the selected index has a row to land
    // on.
    List1->setCurrentRow(route.selected);
    if (route.selected < 0)
        List1->clearSelection();
}

void frmMain::documentsChanged(DocumentKind document) {
    if (document == DocumentKind::Route)
        showRouteList();
    showCurrents();
    liveDocumentsChanged();
}

void frmMain::mnuTypeDescription_Click() {
    frmTypeDescription window(typeFilePath(session_.AppFolder), dialogs_, this);
    if (window.Form_Load())
        window.exec();
    // Set whether the window was saved, cancelled or never opened, as the result of exec is not
    // looked at. It is already set when liveDocumentsChanged runs.
    liveTypeFileStale_ = true;
    liveDocumentsChanged();
}

} // namespace crosmel
