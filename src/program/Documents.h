#pragma once

#include "layout/History.h"
#include "layout/UndoCase.h"
#include "layout/UndoStack.h"
#include "route/RouteEditing.h"
#include "route/RouteStep.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace crosmel {

enum class DocumentKind { Route, Layout };
// What happened to a document: its contents were edited (also by undo and redo), it was replaced
// by another one (opened or renewed), or it was saved or renamed.
enum class DocumentChange { Edited, Replaced, Saved };

// The documents without any window: the route as its lines with the selected line, its file
// name and whether it holds data, and the one history of both documents' edits, whose saved
// positions say whether a document changed. Each operation announces what it changed with
// `changed`; the window's route list, status bar and live panel follow that signal.
class Documents : public QObject {
    Q_OBJECT
public:
    explicit Documents(Stack& history, QObject* parent = nullptr);

    const RouteList& route() const { return route_; }
    // True once the route was opened or got its first line.
    bool DataPresent() const { return dataPresent_; }
    // The route differs from what was last opened or saved.
    bool ChangeCurData() const { return !history_.routeAtSavedState(); }
    const QString& SimFileName() const { return simFileName_; }

    // The line the route list shows selected, -1 for none; nothing is announced.
    void selectLine(int line);

    // Route edits, each one event of the history: a new step in front of the selected line (or
    // after the last when none is selected), after the last line, in place of the selected line,
    // and the selected line deleted. Without a selected line, editing and deleting change
    // nothing and give false.
    void insertStep(const RouteStep& step);
    void appendStep(const RouteStep& step);
    bool editSelectedStep(const RouteStep& step);
    bool deleteSelectedStep();

    // The route read from its file: it holds data and is unchanged.
    void openRoute(const QString& fileName, const QStringList& lines);
    // New: an empty route without data, named noname.sim, unchanged.
    void renewRoute();
    // The route's file takes another name; nothing else changes.
    void renameRoute(const QString& fileName);
    // The route has been written to its file as it is now.
    void routeSaved();
    // The route counts as changed though no event can take it back to its saved state (a route
    // kept across New, or one saved under a name that was given up again).
    void routeChangedWithoutEvent();

    // Undo and redo over the one history; a route edit taken back or put back is announced.
    UndoResult undo(DrawingSteps& editor, LayoutEdit& edit, const UndoView& view);
    RedoResult redo(LayoutEdit& edit);

signals:
    void changed(DocumentKind document, DocumentChange change);

private:
    void routeEdited(const RouteEdit& edit);

    Stack& history_;
    RouteList route_;
    bool dataPresent_ = false;
    QString simFileName_;
};

} // namespace crosmel
