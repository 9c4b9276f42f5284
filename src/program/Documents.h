#pragma once

#include "base/Result.h"
#include "gds/GdsImport.h"
#include "layout/AreaBuffer.h"
#include "layout/History.h"
#include "layout/LayoutModel.h"
#include "layout/UndoCase.h"
#include "layout/UndoStack.h"
#include "route/RouteEditing.h"
#include "route/RouteStep.h"

#include <cstdint>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace crosmel {

enum class DocumentKind { Route, Layout };
// What happened to a document: its contents were edited (also by undo and redo), it was replaced
// by another one (opened, renewed or imported), or it was saved or renamed.
enum class DocumentChange { Edited, Replaced, Saved };

// The documents without any window: the route as its lines with the selected line, the layout
// with the area buffer of Copy areas, both file names, and the one history of both documents'
// edits, whose saved positions say whether a document changed. Each operation announces what it
// changed with `changed`; the window's route list, status bar and live panel follow that signal.
class Documents : public QObject {
    Q_OBJECT
public:
    explicit Documents(QObject* parent = nullptr);

    const RouteList& route() const { return route_; }
    // True once the route was opened or got its first line.
    bool DataPresent() const { return dataPresent_; }
    // The route differs from what was last opened or saved.
    bool ChangeCurData() const { return !history_.routeAtSavedState(); }
    const QString& SimFileName() const { return simFileName_; }

    // The layout. The layout commands and the canvas editor change it through the layout
    // model's functions, each recording its edit in history(); announceLayoutEdits() then
    // tells of them.
    const LayoutModel& layout() const { return layout_; }
    LayoutModel& layout() { return layout_; }
    // The one history of both documents.
    const Stack& history() const { return history_; }
    Stack& history() { return history_; }
    // The areas chosen by Copy areas, for Paste.
    const std::vector<std::int16_t>& areaBuffer() const { return areaBuffer_; }
    std::vector<std::int16_t>& areaBuffer() { return areaBuffer_; }
    // The layout differs from what was last opened or saved.
    bool ChangeGraphData() const { return !history_.atSavedState(); }
    const QString& TopFileName() const { return topFileName_; }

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

    // Open: the route file and the layout file of the chosen file's base name are read and
    // checked whole; only then do they replace both documents, with a new history and an empty
    // area buffer. A file that cannot be read or is not valid gives its fault, and the
    // documents stay as they were.
    Outcome open(const QString& chosenPath);
    // The route read from its file: it holds data and is unchanged.
    void openRoute(const QString& fileName, const QStringList& lines);
    // New: an empty route without data, named noname.sim, unchanged.
    void renewRoute();
    // New of the layout: an empty layout named after the route's file, an empty area buffer and
    // a new history. A route that differs from its file stays changed.
    void renewLayout();
    // Import: the layout is replaced by the imported one as one event of the history, which
    // keeps what came before it, so that Undo brings the replaced layout back. The layout is
    // named after the route's file, and the area buffer is emptied.
    void replaceLayout(const GdsLayout& imported, const QString& sourceName);
    // The route's file takes another name; nothing else changes.
    void renameRoute(const QString& fileName);

    // Save: the route and then the layout into their files, each keeping its previous file as
    // its backup. An empty route is written only beside a layout that is written; the layout is
    // written when it holds areas or masks or when its file exists. The first fault is given
    // back and stops the save; what was not written stays changed.
    Outcome save();
    // Save As: both documents saved under the chosen file's base name. They keep their names
    // only once both are written; after a fault they have their old names again, and a route
    // that had changed stays changed.
    Outcome saveAs(const QString& chosenPath);
    // The layout alone into its file, as Save writes it.
    Outcome saveLayout();
    // The layout file is written when the layout holds areas or masks, or when a file of its
    // name exists: the pair on disk is then the document, also with an empty layout.
    bool layoutToWrite() const;
    // The route has been written to its file as it is now.
    void routeSaved();
    // The route counts as changed though no event can take it back to its saved state (a route
    // kept across New, or one saved under a name that was given up again).
    void routeChangedWithoutEvent();

    // Undo and redo over the one history; what they took back or put back is announced.
    UndoResult undo(DrawingSteps& editor, LayoutEdit& edit, const UndoView& view);
    RedoResult redo(LayoutEdit& edit);

    // Announces the layout's edits that the history recorded since the last announcement.
    void announceLayoutEdits();

signals:
    void changed(DocumentKind document, DocumentChange change);

private:
    void routeEdited(const RouteEdit& edit);
    void announce(DocumentKind document, DocumentChange change);
    Outcome saveRoute();

    RouteList route_;
    bool dataPresent_ = false;
    QString simFileName_;
    LayoutModel layout_;
    Stack history_ = newUndoStack();
    std::vector<std::int16_t> areaBuffer_{AreaBufferEmpty};
    QString topFileName_;
    // The history's revision when its edits were last announced.
    std::int64_t announcedRevision_ = 0;
};

} // namespace crosmel
