/*
 * Keeps the route, the layout and their shared undo history consistent while they are edited,
 * opened, renewed, imported and saved. A route edit changes the lines first, then becomes an event
 * of the history and is announced; layout edits are recorded by others and announced afterwards
 * from the history's revision. Whether a document changed is read from the history's saved
 * positions, so opening and saving must settle those before they announce.
 */
#include "program/Documents.h"

#include "base/TextFile.h"
#include "base/WholeFile.h"
#include "layout/events/ImportLayoutEvent.h"
#include "layout/TopFile.h"
#include "layout/UndoCommand.h"
#include "program/DocumentFiles.h"
#include "program/ProgramNames.h"

#include <memory>

namespace crosmel {

namespace {

QString routeBackup(const QString& routeFile) {
    return StripExt(routeFile) + QStringLiteral(".bks");
}

QString layoutBackup(const QString& layoutFile) {
    return StripExt(layoutFile) + QStringLiteral(".bkt");
}

// The layout file beside the route file.
QString layoutFileOf(const QString& routeFile) {
    return StripExt(routeFile) + QStringLiteral(".top");
}

// Saves the file with its backup, unless it holds text that the file cannot store; nothing is
// written then.
Outcome saveEncoded(const QString& path, const BackupName& backupOf,
                    const Result<QByteArray>& encoded) {
    if (const Fault* refusal = std::get_if<Fault>(&encoded))
        return saveFault(path, refusal->text);
    return saveWithBackup(path, backupOf, std::get<QByteArray>(encoded));
}

bool failed(const Outcome& outcome) {
    return std::holds_alternative<Fault>(outcome);
}

} // namespace

// history_ is declared before announcedRevision_ and so is built first; the initial revision is
// read from a finished stack.
Documents::Documents(QObject* parent)
    : QObject(parent), simFileName_(NonameRoute), topFileName_(NonameLayout),
      announcedRevision_(history_.revision()) {}

// One mark serves both documents: a route announcement also covers layout edits recorded up to
// then, so announceLayoutEdits has to run before it if they are to be told.
void Documents::announce(DocumentKind document, DocumentChange change) {
    // What is announced now needs no announcement as an edit later.
    announcedRevision_ = history_.revision();
    emit changed(document, change);
}

void Documents::announceLayoutEdits() {
    if (history_.revision() != announcedRevision_)
        announce(DocumentKind::Layout, DocumentChange::Edited);
}

void Documents::selectLine(int line) {
    // An index outside the list clears the selection: with 5 lines, 5 and -3 both give -1.
    route_.selected = line >= 0 && line < route_.lines.size() ? line : -1;
}

void Documents::routeEdited(const RouteEdit& edit) {
    history_.Add(RouteEditKey{edit});
    announce(DocumentKind::Route, DocumentChange::Edited);
}

void Documents::insertStep(const RouteStep& step) {
    dataPresent_ = true;
    // The qualified name is needed, as the member of the same name hides the free function.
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

Outcome Documents::open(const QString& chosenPath) {
    // Read into a layout of its own, so that a file that cannot be opened leaves the documents
    // as they were.
    auto read = std::make_unique<LayoutModel>();
    const Result<OpenedDocuments> opened = readDocuments(chosenPath, *read);
    if (const Fault* fault = std::get_if<Fault>(&opened))
        return *fault;
    const OpenedDocuments& documents = std::get<OpenedDocuments>(opened);
    layout_ = std::move(*read);
    settleLoadedLayout(layout_);
    // An empty buffer is one AreaBufferEmpty element, not a vector of size 0.
    areaBuffer_ = {AreaBufferEmpty};
    history_ = newUndoStack();
    topFileName_ = documents.files.TopFileName;
    route_ = RouteList{documents.routeLines, -1};
    simFileName_ = documents.files.SimFileName;
    dataPresent_ = true;
    // Both documents and their names are in place before the first signal, so a slot called
    // directly never sees a new layout beside the old route.
    announce(DocumentKind::Layout, DocumentChange::Replaced);
    announce(DocumentKind::Route, DocumentChange::Replaced);
    return {};
}

void Documents::openRoute(const QString& fileName, const QStringList& lines) {
    route_ = RouteList{lines, -1};
    simFileName_ = fileName;
    dataPresent_ = true;
    // The history stays, with the layout's events in it; only the route's saved position moves to
    // the present.
    history_.markRouteSaved();
    announce(DocumentKind::Route, DocumentChange::Replaced);
}

void Documents::renewRoute() {
    route_ = RouteList{};
    simFileName_ = NonameRoute;
    dataPresent_ = false;
    history_.markRouteSaved();
    announce(DocumentKind::Route, DocumentChange::Replaced);
}

void Documents::renewLayout() {
    // Asked before the stack is replaced, because the new one no longer knows the route's saved
    // position.
    const bool routeChanged = ChangeCurData();
    emptyLayout(layout_);
    areaBuffer_ = {AreaBufferEmpty};
    history_ = newUndoStack();
    if (routeChanged)
        history_.routeChangedWithoutEvent();
    topFileName_ = layoutFileOf(simFileName_);
    announce(DocumentKind::Layout, DocumentChange::Replaced);
}

void Documents::replaceLayout(const GdsLayout& imported, const QString& sourceName) {
    // Both snapshots belong to one event, so this one must be taken before emptyLayout and the
    // other after settleLoadedLayout; shared ownership keeps them alive with the event.
    auto before = std::make_shared<const LayoutContents>(layoutContentsOf(layout_));
    emptyLayout(layout_);
    takeGdsLayout(imported, layout_);
    settleLoadedLayout(layout_);
    areaBuffer_ = {AreaBufferEmpty};
    // The layout belongs to the route beside it and is not saved yet.
    topFileName_ = layoutFileOf(simFileName_);
    history_.Add(ImportLayoutKey{0, std::move(before),
                                 std::make_shared<const LayoutContents>(layoutContentsOf(layout_)),
                                 sourceName});
    announce(DocumentKind::Layout, DocumentChange::Replaced);
}

void Documents::renameRoute(const QString& fileName) {
    simFileName_ = fileName;
}

bool Documents::layoutToWrite() const {
    // An emptied layout is still written over an existing file: with no areas and MaskCount 0,
    // CheckFile alone makes this true.
    return layout_.GraphDataPresent || layout_.MaskCount > 0 || CheckFile(topFileName_);
}

Outcome Documents::saveRoute() {
    Outcome saved;
    if (dataPresent_)
        saved = saveEncoded(simFileName_, routeBackup, textFileBytes(route_.lines));
    else if (layoutToWrite() && !CheckFile(simFileName_))
        // An empty route beside the layout, so that opening the pair finds both.
        saved = saveWithBackup(simFileName_, routeBackup, QByteArray());
    // With nothing to write, saved still holds no fault, so the route is marked saved all the
    // same.
    if (!failed(saved))
        routeSaved();
    return saved;
}

Outcome Documents::saveLayout() {
    if (layoutToWrite()) {
        const Outcome saved = saveEncoded(topFileName_, layoutBackup, topFileBytes(layout_));
        if (failed(saved))
            return saved;
    }
    history_.markSaved();
    announce(DocumentKind::Layout, DocumentChange::Saved);
    return {};
}

Outcome Documents::save() {
    const Outcome route = saveRoute();
    if (failed(route))
        return route;
    return saveLayout();
}

Outcome Documents::saveAs(const QString& chosenPath) {
    const QString oldRoute = simFileName_;
    const QString oldLayout = topFileName_;
    // Taken now, since saveRoute marks the route saved even when the layout then fails.
    const bool routeChanged = ChangeCurData();
    // save() writes to the names held here, so they change first: choosing "chip.top" gives
    // "chip.sim" and "chip.top".
    simFileName_ = StripExt(chosenPath) + QStringLiteral(".sim");
    topFileName_ = layoutFileOf(simFileName_);
    const Outcome saved = save();
    if (!failed(saved))
        return saved;
    // The next Save must not go to files that were never written.
    simFileName_ = oldRoute;
    topFileName_ = oldLayout;
    // A route written under the new name only is no saved state of the old name's file.
    if (routeChanged)
        routeChangedWithoutEvent();
    return saved;
}

void Documents::routeSaved() {
    history_.markRouteSaved();
    announce(DocumentKind::Route, DocumentChange::Saved);
}

void Documents::routeChangedWithoutEvent() {
    history_.routeChangedWithoutEvent();
    // Nothing was saved here; the announcement lets listeners read the changed state and the name
    // again.
    announce(DocumentKind::Route, DocumentChange::Saved);
}

UndoResult Documents::undo(DrawingSteps& editor, LayoutEdit& edit, const UndoView& view) {
    const UndoResult result = undoTopEvent(editor, edit, route_, view);
    // One history serves both documents, so the event taken back decides which is announced; for a
    // layout event the revision tells whether anything happened.
    if (result.routeChanged)
        announce(DocumentKind::Route, DocumentChange::Edited);
    else
        announceLayoutEdits();
    return result;
}

RedoResult Documents::redo(LayoutEdit& edit) {
    const RedoResult result = redoLast(edit, route_);
    if (result.routeChanged)
        announce(DocumentKind::Route, DocumentChange::Edited);
    else
        announceLayoutEdits();
    return result;
}

} // namespace crosmel
