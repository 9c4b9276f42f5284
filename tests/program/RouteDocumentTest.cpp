/*
 * Drives the route held by Documents through edits, saves, undo and redo, and checks the lines,
 * the changed state and the signals that result. Edits go straight to Documents, while undo and
 * redo also need the LayoutEdit, which is built on the same history. The changed state is tied to
 * a position in that history, so moving back to the saved position clears it again. Tables of
 * cases run on one shared fixture, which is why each case first resets the route and the history.
 */
#include "IdleDrawing.h"
#include "layout/AreaBuffer.h"
#include "layout/LayoutModel.h"
#include "program/Documents.h"
#include "program/ProgramNames.h"
#include "support/RouteSteps.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <utility>
#include <vector>

namespace crosmel {
namespace {

class RouteDocument : public ::testing::Test {
protected:
    // The body runs after all members are initialized, so it can use opened and documents although
    // they are declared further down.
    RouteDocument() { documents.openRoute(QStringLiteral("base.sim"), opened); }

    UndoResult undo() {
        const UndoView view{canvas, [] { return ViewState{}; }, [](float) {}};
        return documents.undo(drawing, edit, view);
    }
    RedoResult redo() { return documents.redo(edit); }

    const QStringList opened{QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 OXID Ox 0.5")};
    Documents documents;
    Indicators indicators;
    // Built from parts of documents and from indicators, so both must stay declared above it:
    // members are initialized in the order of declaration.
    LayoutEdit edit{documents.layout(), indicators, documents.history(), documents.areaBuffer()};
    CanvasView canvas;
    IdleDrawing drawing;
};

TEST_F(RouteDocument, EachRouteEditIsOneEventAndChangesTheRoute) {
    struct Case {
        const char* name;
        int selected;
        // Tells whether the edit was applied. Inserting and appending always apply, so their
        // lambdas use the comma operator to return true after the call.
        std::function<bool(Documents&)> edit;
        bool applies;
        QStringList lines;
    };
    const RouteStep oxide = oxidation("Ox", "1");
    const std::vector<Case> cases = {
        {"insert in front of the selected line",
         1,
         [&](Documents& d) { return d.insertStep(oxide), true; },
         true,
         {opened[0], QStringLiteral("2 OXID Ox 1"), QStringLiteral("3 OXID Ox 0.5")}},
        {"insert without a selection goes last",
         -1,
         [&](Documents& d) { return d.insertStep(oxide), true; },
         true,
         {opened[0], opened[1], QStringLiteral("3 OXID Ox 1")}},
        {"append",
         0,
         [&](Documents& d) { return d.appendStep(oxide), true; },
         true,
         {opened[0], opened[1], QStringLiteral("3 OXID Ox 1")}},
        {"edit the selected line",
         1,
         [&](Documents& d) { return d.editSelectedStep(oxide); },
         true,
         {opened[0], QStringLiteral("2 OXID Ox 1")}},
        {"edit without a selection", -1, [&](Documents& d) { return d.editSelectedStep(oxide); },
         false, opened},
        {"delete the selected line",
         0,
         [](Documents& d) { return d.deleteSelectedStep(); },
         true,
         {QStringLiteral("1 OXID Ox 0.5")}},
        {"delete without a selection", -1, [](Documents& d) { return d.deleteSelectedStep(); },
         false, opened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        documents.openRoute(QStringLiteral("base.sim"), opened);
        documents.history() = newUndoStack();
        // Selected only after opening, so that the index refers to the two lines just loaded.
        documents.selectLine(c.selected);
        const std::int64_t eventsBefore = documents.history().TopNumber();
        // Created after the setup, so that signals from opening the route and selecting a line are
        // not counted.
        QSignalSpy spy(&documents, &Documents::changed);

        EXPECT_EQ(c.edit(documents), c.applies);
        EXPECT_EQ(documents.route().lines, c.lines);
        EXPECT_EQ(documents.ChangeCurData(), c.applies);
        // An edit that applies adds exactly one event, and one that does not must leave the
        // history alone, or undo would have a step without effect.
        EXPECT_EQ(documents.history().TopNumber(), eventsBefore + (c.applies ? 1 : 0));
        EXPECT_EQ(spy.count(), c.applies ? 1 : 0);
        if (c.applies) {
            EXPECT_EQ(spy.front().at(0).value<DocumentKind>(), DocumentKind::Route);
            EXPECT_EQ(spy.front().at(1).value<DocumentChange>(), DocumentChange::Edited);
            // Undo gives back the route as opened, which is its saved state again.
            EXPECT_TRUE(undo().routeChanged);
            EXPECT_EQ(documents.route().lines, opened);
            EXPECT_FALSE(documents.ChangeCurData());
            EXPECT_TRUE(redo().routeChanged);
            EXPECT_EQ(documents.route().lines, c.lines);
            EXPECT_TRUE(documents.ChangeCurData());
        }
    }
}

TEST_F(RouteDocument, ChangedFollowsTheSavedPositionOfTheHistory) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        bool changed;
    };
    const RouteStep oxide = oxidation("Ox", "1");
    // The outcome depends on where the history stands, not on how many edits were made. With one
    // edit saved at position 1, undo moves to 0 and the route counts as changed; redo returns to 1
    // and it does not. Two edits undone go from 2 back to 0, the position as opened. A change
    // without an event has no position to return to, so undoing the later edit leaves the route
    // changed.
    const std::vector<Case> cases = {
        {"as opened", [] {}, false},
        {"an edit", [&] { documents.appendStep(oxide); }, true},
        {"an edit, then saved", [&] { documents.appendStep(oxide), documents.routeSaved(); },
         false},
        {"saved, then undone past the save",
         [&] { documents.appendStep(oxide), documents.routeSaved(), undo(); }, true},
        {"saved, undone and redone",
         [&] { documents.appendStep(oxide), documents.routeSaved(), undo(), redo(); }, false},
        {"two edits, both undone",
         [&] { documents.appendStep(oxide), documents.appendStep(oxide), undo(), undo(); }, false},
        {"changed without an event, then an edit undone",
         [&] { documents.routeChangedWithoutEvent(), documents.appendStep(oxide), undo(); }, true},
        {"renewed after an edit", [&] { documents.appendStep(oxide), documents.renewRoute(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before the route is opened, so that events of the previous case can neither be
        // undone nor shift the saved position.
        documents.history() = newUndoStack();
        documents.openRoute(QStringLiteral("base.sim"), opened);
        c.steps();
        EXPECT_EQ(documents.ChangeCurData(), c.changed);
    }
}

TEST_F(RouteDocument, OpenAndNewReplaceTheRouteAndItsName) {
    EXPECT_EQ(documents.SimFileName(), QStringLiteral("base.sim"));
    EXPECT_TRUE(documents.DataPresent());
    EXPECT_EQ(documents.route().lines, opened);
    EXPECT_EQ(documents.route().selected, -1);

    QSignalSpy spy(&documents, &Documents::changed);
    documents.renewRoute();
    EXPECT_EQ(documents.SimFileName(), NonameRoute);
    EXPECT_FALSE(documents.DataPresent());
    EXPECT_TRUE(documents.route().lines.isEmpty());
    // Must stop the test on failure, because front() on an empty spy is undefined.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.front().at(1).value<DocumentChange>(), DocumentChange::Replaced);

    // The first line of an empty route makes it hold data.
    documents.appendStep(oxidation("Ox", "1"));
    EXPECT_TRUE(documents.DataPresent());
}

TEST_F(RouteDocument, ASelectionOutsideTheRouteSelectsNothing) {
    // The opened route has two lines, so 0 and 1 are the valid indexes and 2 is the first one past
    // the end. Whatever lies outside is stored as -1, not as given.
    for (const int line : {-5, 2, 99}) {
        SCOPED_TRACE(line);
        documents.selectLine(line);
        EXPECT_EQ(documents.route().selected, -1);
    }
    documents.selectLine(1);
    EXPECT_EQ(documents.route().selected, 1);
}

} // namespace
} // namespace crosmel
