// Route list commands of the main window (insert, edit and delete route steps) and the
// material type editor.
#include "app/frmMain.h"
#include "app/frmTypeDescription.h"
#include "app/InsOrEdForm.h"
#include "layout/LayoutNames.h"
#include "route/RouteLine.h"
#include "surface/CanvasInput.h"
#include "ui/Dialogs.h"

#include <QListWidget>
#include <QMenu>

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

void frmMain::mnuInsertStr_Click() {
    InsOrEdForm form(this, dialogs_, typeFilePath(session_.AppFolder), InsOrEdForm::Mode::Insert,
                     maskNamesForRoute(session_.layout));
    if (form.Form_Load()) {
        form.setWindowTitle(QStringLiteral("Insert NewString"));
        form.prepareInsert();
        if (const std::optional<RouteStep> step = form.editedStep())
            Insert_new_String(*step);
    }
    List1->setFocus();
}

void frmMain::mnuEditStr_Click() {
    const RouteList route = routeList();
    if (route.selected < 0 || route.lines[route.selected].isEmpty())
        return;
    InsOrEdForm form(this, dialogs_, typeFilePath(session_.AppFolder), InsOrEdForm::Mode::Edit,
                     maskNamesForRoute(session_.layout));
    if (!form.Form_Load())
        return;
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

void frmMain::mnuAppendStr_Click() {
    InsOrEdForm form(this, dialogs_, typeFilePath(session_.AppFolder), InsOrEdForm::Mode::Insert,
                     maskNamesForRoute(session_.layout));
    if (form.Form_Load()) {
        form.setWindowTitle(QStringLiteral("Append NewString"));
        form.prepareInsert();
        if (const std::optional<RouteStep> step = form.editedStep())
            appendString(*step);
    }
    List1->setFocus();
}

void frmMain::Insert_new_String(const RouteStep& step) {
    addRouteStep(step, insertStep);
}

void frmMain::appendString(const RouteStep& step) {
    addRouteStep(step, appendStep);
}

void frmMain::addRouteStep(const RouteStep& step,
                           RouteEdit (*place)(RouteList&, const RouteStep&)) {
    RouteList route = routeList();
    if (route.lines.isEmpty())
        DataPresent = true;
    routeEdited(place(route, step));
    showRouteList(route);
    ChangeCurData = true;
    showCurrents();
}

void frmMain::Edit_String(const RouteStep& step) {
    RouteList route = routeList();
    if (const std::optional<RouteEdit> edit = replaceSelectedStep(route, step))
        routeEdited(*edit);
    showRouteList(route);
    ChangeCurData = true;
    showCurrents();
}

void frmMain::routeEdited(const RouteEdit& edit) {
    session_.undo.Add(RouteEditKey{edit});
}

void frmMain::mnuDeleteStr_Click() {
    if (List1->count() == 0 || routeList().selected < 0)
        return;
    DeleteString();
    ChangeCurData = true;
    showCurrents();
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
    RouteList route = routeList();
    if (const std::optional<RouteEdit> edit = deleteSelectedStep(route))
        routeEdited(*edit);
    showRouteList(route);
}

RouteList frmMain::routeList() const {
    RouteList route;
    for (int i = 0; i < List1->count(); ++i)
        route.lines.append(List1->item(i)->text());
    // The list may hold a current line that is not selected (after it took the focus).
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    route.selected = selected.isEmpty() ? -1 : List1->row(selected.front());
    return route;
}

void frmMain::showRouteList(const RouteList& route) {
    while (List1->count() > route.lines.size())
        delete List1->takeItem(List1->count() - 1);
    while (List1->count() < route.lines.size())
        List1->addItem(QString());
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text() != route.lines[i])
            List1->item(i)->setText(route.lines[i]);
    }
    List1->setCurrentRow(route.selected);
    if (route.selected < 0)
        List1->clearSelection();
}

void frmMain::mnuTypeDescription_Click() {
    frmTypeDescription window(typeFilePath(session_.AppFolder), dialogs_, this);
    if (window.Form_Load())
        window.exec();
    liveTypeFileStale_ = true;
    liveDocumentsChanged();
}

} // namespace crosmel
