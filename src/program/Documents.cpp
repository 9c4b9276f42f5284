#include "program/Documents.h"

#include "layout/UndoCommand.h"
#include "program/ProgramNames.h"

namespace crosmel {

Documents::Documents(Stack& history, QObject* parent)
    : QObject(parent), history_(history), simFileName_(NonameRoute) {}

void Documents::selectLine(int line) {
    route_.selected = line >= 0 && line < route_.lines.size() ? line : -1;
}

void Documents::routeEdited(const RouteEdit& edit) {
    history_.Add(RouteEditKey{edit});
    emit changed(DocumentKind::Route, DocumentChange::Edited);
}

void Documents::insertStep(const RouteStep& step) {
    dataPresent_ = true;
    routeEdited(crosmel::insertStep(route_, step));
}

void Documents::appendStep(const RouteStep& step) {
    dataPresent_ = true;
    routeEdited(crosmel::appendStep(route_, step));
}

bool Documents::editSelectedStep(const RouteStep& step) {
    const std::optional<RouteEdit> edit = replaceSelectedStep(route_, step);
    if (edit)
        routeEdited(*edit);
    return edit.has_value();
}

bool Documents::deleteSelectedStep() {
    const std::optional<RouteEdit> edit = crosmel::deleteSelectedStep(route_);
    if (edit)
        routeEdited(*edit);
    return edit.has_value();
}

void Documents::openRoute(const QString& fileName, const QStringList& lines) {
    route_ = RouteList{lines, -1};
    simFileName_ = fileName;
    dataPresent_ = true;
    history_.markRouteSaved();
    emit changed(DocumentKind::Route, DocumentChange::Replaced);
}

void Documents::renewRoute() {
    route_ = RouteList{};
    simFileName_ = NonameRoute;
    dataPresent_ = false;
    history_.markRouteSaved();
    emit changed(DocumentKind::Route, DocumentChange::Replaced);
}

void Documents::renameRoute(const QString& fileName) {
    simFileName_ = fileName;
}

void Documents::routeSaved() {
    history_.markRouteSaved();
    emit changed(DocumentKind::Route, DocumentChange::Saved);
}

void Documents::routeChangedWithoutEvent() {
    history_.routeChangedWithoutEvent();
    emit changed(DocumentKind::Route, DocumentChange::Saved);
}

UndoResult Documents::undo(DrawingSteps& editor, LayoutEdit& edit, const UndoView& view) {
    const UndoResult result = undoTopEvent(editor, edit, route_, view);
    if (result.routeChanged)
        emit changed(DocumentKind::Route, DocumentChange::Edited);
    return result;
}

RedoResult Documents::redo(LayoutEdit& edit) {
    const RedoResult result = redoLast(edit, route_);
    if (result.routeChanged)
        emit changed(DocumentKind::Route, DocumentChange::Edited);
    return result;
}

} // namespace crosmel
