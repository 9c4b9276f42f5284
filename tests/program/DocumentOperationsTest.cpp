/*
 * Drives Documents, which holds the route, the layout, the area buffer and one undo history common
 * to both documents, without a window. The fixture writes a pair of files and opens it, makes
 * layout edits through a LayoutEdit bound to the same layout and history, and route edits through
 * appendStep. The tests then follow what open, save, new, import, undo and redo do to the
 * contents, the file names, the two change flags and the changed signals.
 */
#include "base/TextFile.h"
#include "IdleDrawing.h"
#include "layout/AreaCommands.h"
#include "layout/TopFile.h"
#include "layout/UndoCommand.h"
#include "program/Documents.h"
#include "program/ProgramNames.h"
#include "support/LayoutBuilder.h"
#include "support/RouteSteps.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QSignalSpy>
#include <string>
#include <utility>
#include <vector>

using namespace crosmel;

namespace {

// A fault in the encoding makes std::get throw, which fails the test that asked for the bytes.
QByteArray bytesOf(const Result<QByteArray>& encoded) {
    return std::get<QByteArray>(encoded);
}

bool failed(const Outcome& outcome) {
    return std::holds_alternative<Fault>(outcome);
}

// The route that openBase writes. Later checks compare with it to see that an open replaced the
// route, that an undo went back to it or that a file was left alone.
const QStringList StartLines{QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 OXID Ox 0.5")};

// The documents without a window, over a folder of their own, with the layout commands' edit.
class DocumentOperations : public ::testing::Test {
protected:
    QString file(const char* name) const { return folder.path(QString::fromLatin1(name)); }

    // base.sim with two lines and base.top with two squares on one mask, opened.
    void openBase() {
        LayoutModel layout;
        LayoutBuilder(layout).mask("m", 0x0000ff).square("a", 0, 100, 100).square("b", 0, 300, 100);
        // Both files are written afresh at each call, so a test can call this inside a loop to
        // return to the same starting state after saves and edits.
        folder.write(QStringLiteral("base.sim"), bytesOf(textFileBytes(StartLines)));
        folder.write(QStringLiteral("base.top"), bytesOf(topFileBytes(layout)));
        ASSERT_FALSE(failed(documents.open(file("base.sim"))));
    }

    // A layout edit as the Rename area command makes it.
    void renameFirstArea(const char* name) {
        // The rename goes into the layout and the history but sends no signal by itself.
        // announceLayoutEdits has to follow, or listeners would not hear of it.
        ASSERT_TRUE(renameArea(edit, 0, QString::fromLatin1(name)));
        documents.announceLayoutEdits();
    }

    UndoResult undo() {
        // Stands in for the window: a canvas, a source of the current view that returns a default
        // one, and a setter that ignores its value.
        const UndoView view{canvas, [] { return ViewState{}; }, [](float) {}};
        return documents.undo(drawing, edit, view);
    }

    // Comparing encoded bytes covers all that a layout file stores, so tests can tell whether two
    // states are equal without going through areas and masks.
    QByteArray layoutFile() const { return bytesOf(topFileBytes(documents.layout())); }

    TempFolder folder;
    Documents documents;
    Indicators indicators;
    // Built from parts of documents and indicators. Members are initialised in the order of their
    // declaration, so both must stay above it.
    LayoutEdit edit{documents.layout(), indicators, documents.history(), documents.areaBuffer()};
    CanvasView canvas;
    IdleDrawing drawing;
};

using Announced = std::vector<std::pair<DocumentKind, DocumentChange>>;

Announced announced(const QSignalSpy& spy) {
    // The signal carries the document first and the kind of change second. Keeping them as pairs
    // in order lets a test check the sequence as well as the count.
    Announced all;
    for (const QList<QVariant>& signal : spy)
        all.emplace_back(signal.at(0).value<DocumentKind>(), signal.at(1).value<DocumentChange>());
    return all;
}

} // namespace

TEST_F(DocumentOperations, OpenReadsThePairAndReplacesBothDocumentsWithANewHistory) {
    for (const char* chosen : {"base.sim", "base.top"}) {
        SCOPED_TRACE(chosen);
        // Fills both documents and the buffer with old content first. openBase opens base.sim over
        // it, and the open after that replaces the pair once more, this time by the chosen name.
        documents.renewRoute();
        documents.renewLayout();
        documents.appendStep(oxidation("Old"));
        LayoutBuilder(documents.layout()).mask("old").square("x", 0, 0, 0);
        documents.areaBuffer() = {0};
        openBase();
        ASSERT_FALSE(failed(documents.open(file(chosen))));
        EXPECT_EQ(documents.route().lines, StartLines);
        EXPECT_EQ(documents.SimFileName(), file("base.sim"));
        EXPECT_EQ(documents.TopFileName(), file("base.top"));
        EXPECT_TRUE(documents.DataPresent());
        EXPECT_EQ(documents.layout().AreaCount, 2);
        EXPECT_TRUE(documents.layout().GraphDataPresent);
        // The layout encodes to the very bytes of the file it was read from.
        EXPECT_EQ(layoutFile(), folder.read(QStringLiteral("base.top")));
        EXPECT_TRUE(atBaseEvent(documents.history()));
        EXPECT_FALSE(documents.ChangeCurData());
        EXPECT_FALSE(documents.ChangeGraphData());
        // An empty buffer is a vector with the single entry AreaBufferEmpty, not one without
        // entries.
        EXPECT_EQ(documents.areaBuffer(), std::vector<std::int16_t>{AreaBufferEmpty});
    }
}

TEST_F(DocumentOperations, AFailedOpenLeavesBothDocumentsAsTheyWere) {
    openBase();
    // Both documents are edited before the failing open, so the checks can tell that unsaved work
    // and raised change flags survive it.
    documents.appendStep(oxidation("Kept"));
    renameFirstArea("kept");
    // The route broken.sim is sound and its layout is not. Opening it shows that a route which was
    // read well is not taken over until the layout has been read too.
    folder.write(QStringLiteral("broken.top"), "not a layout");
    folder.write(QStringLiteral("broken.sim"), "1 OXID A 1\r\n");
    const QByteArray layoutBefore = layoutFile();
    const QStringList routeBefore = documents.route().lines;
    const std::int64_t eventsBefore = documents.history().TopNumber();
    for (const char* chosen : {"missing.sim", "broken.sim"}) {
        SCOPED_TRACE(chosen);
        // Set up after the edits, so it would catch signals of this open alone; a failed open must
        // send none.
        QSignalSpy spy(&documents, &Documents::changed);
        EXPECT_TRUE(failed(documents.open(file(chosen))));
        EXPECT_EQ(documents.route().lines, routeBefore);
        EXPECT_EQ(layoutFile(), layoutBefore);
        EXPECT_EQ(documents.SimFileName(), file("base.sim"));
        EXPECT_EQ(documents.TopFileName(), file("base.top"));
        EXPECT_EQ(documents.history().TopNumber(), eventsBefore);
        EXPECT_TRUE(documents.ChangeCurData());
        EXPECT_TRUE(documents.ChangeGraphData());
        EXPECT_TRUE(spy.isEmpty());
    }
}

TEST_F(DocumentOperations, SaveWritesWhatMakesThePairAndMarksBothSaved) {
    struct Case {
        const char* name;
        bool routeLine;    // the route has a line
        bool layoutArea;   // the layout has a mask and an area
        bool layoutOnDisk; // a layout file of the name exists
        bool routeWritten; // and what the save writes
        bool layoutWritten;
    };
    // If either document has content, the route file is written, if need be empty. The layout file
    // is written when the layout has content or a file of that name exists: an emptied layout has
    // to replace its old file, or the next open would bring the old shapes back. With nothing in
    // either, no file is made.
    const Case cases[] = {
        {"route and layout", true, true, false, true, true},
        {"route alone", true, false, false, true, false},
        {"route beside an emptied layout's file", true, false, true, true, true},
        {"layout alone gets an empty route file", false, true, false, true, true},
        {"nothing", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, as a doc.top left by one would change what the next has
        // to write.
        TempFolder pair;
        documents.renewRoute();
        // The route is named before the layout is renewed, because a new layout takes its base
        // name from the route. In the other order it would not become doc.top.
        documents.renameRoute(pair.path(QStringLiteral("doc.sim")));
        documents.renewLayout();
        if (c.layoutOnDisk)
            pair.write(QStringLiteral("doc.top"), "old");
        if (c.routeLine)
            documents.appendStep(oxidation("Ox"));
        if (c.layoutArea) {
            LayoutBuilder(documents.layout()).mask("m").square("a", 0, 100, 100);
            // LayoutBuilder writes straight into the layout and records no event, so the history
            // has to be told that something changed.
            documents.history().changedWithoutEvent();
        }
        QSignalSpy spy(&documents, &Documents::changed);
        ASSERT_FALSE(failed(documents.save()));
        EXPECT_EQ(pair.exists(QStringLiteral("doc.sim")), c.routeWritten);
        if (c.routeWritten) {
            EXPECT_EQ(pair.read(QStringLiteral("doc.sim")),
                      bytesOf(textFileBytes(documents.route().lines)));
        }
        if (c.layoutWritten) {
            EXPECT_EQ(pair.read(QStringLiteral("doc.top")), layoutFile());
        } else {
            EXPECT_FALSE(pair.exists(QStringLiteral("doc.top")));
        }
        // Replacing an existing layout file leaves a backup with the extension .bkt; where there
        // was no file before, there is none.
        EXPECT_EQ(pair.exists(QStringLiteral("doc.bkt")), c.layoutOnDisk);
        EXPECT_FALSE(documents.ChangeCurData());
        EXPECT_FALSE(documents.ChangeGraphData());
        // Both documents are announced as saved, the route first, even in the cases where one file
        // or neither was written.
        EXPECT_EQ(announced(spy), (Announced{{DocumentKind::Route, DocumentChange::Saved},
                                             {DocumentKind::Layout, DocumentChange::Saved}}));
    }
}

TEST_F(DocumentOperations, AFailedSaveAsKeepsTheOldNamesAndWhatChanged) {
    struct Case {
        const char* name;
        const char* saveAs;
        const char* faultyFile; // the file the fault names
        bool routeWritten;      // under the new name, before the layout failed
    };
    const Case cases[] = {
        // A file stands where the folder should be.
        {"folder cannot be written", "notafolder/base", "notafolder/base.sim", false},
        {"layout file cannot be replaced", "blocked", "blocked.top", true},
    };
    folder.write(QStringLiteral("notafolder"), "a file");
    // The folder stands in the way of the layout file but not of blocked.sim. The save thus fails
    // halfway, after the route has been written.
    QDir(folder.path()).mkdir(QStringLiteral("blocked.top"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openBase();
        documents.appendStep(oxidation("New"));
        renameFirstArea("changed");
        // The name is passed without an extension, and the save adds .sim and .top.
        const Outcome saved = documents.saveAs(file(c.saveAs));
        ASSERT_TRUE(failed(saved));
        EXPECT_TRUE(
            std::get<Fault>(saved).text.contains(QDir::toNativeSeparators(file(c.faultyFile))))
            << std::get<Fault>(saved).text.toStdString();
        // The new names hold only once both files are written. After a fault on either one the
        // documents keep the old names and still count as changed, so a later save goes to the old
        // pair.
        EXPECT_EQ(documents.SimFileName(), file("base.sim"));
        EXPECT_EQ(documents.TopFileName(), file("base.top"));
        EXPECT_TRUE(documents.ChangeCurData());
        EXPECT_TRUE(documents.ChangeGraphData());
        EXPECT_EQ(folder.exists(QString::fromLatin1(c.saveAs) + QStringLiteral(".sim")),
                  c.routeWritten);
        // The files of the old names are untouched.
        EXPECT_EQ(folder.read(QStringLiteral("base.sim")), bytesOf(textFileBytes(StartLines)));
    }
}

TEST_F(DocumentOperations, EachChangeFlagFollowsItsDocumentsSavedPosition) {
    struct Step {
        const char* name;
        std::function<void()> act;
        bool routeChanged, layoutChanged;
    };
    openBase();
    // The save is made with the rename in place and the route step undone, so that is the saved
    // state. Undoing the rename marks the layout alone, redoing it clears the mark, and redoing
    // the route step marks the route alone. A change without an event marks both; undoing the
    // route step brings the route back to its saved position, but the layout stays marked until
    // the next save.
    const std::vector<Step> steps = {
        {"layout edit", [&] { renameFirstArea("x"); }, false, true},
        {"route edit", [&] { documents.appendStep(oxidation("Ox")); }, true, true},
        {"undo of the route edit", [&] { undo(); }, false, true},
        {"save", [&] { ASSERT_FALSE(failed(documents.save())); }, false, false},
        {"undo of the layout edit", [&] { undo(); }, false, true},
        {"redo of it", [&] { documents.redo(edit); }, false, false},
        // The route was saved without the edit.
        {"redo of the route edit", [&] { documents.redo(edit); }, true, false},
        {"change without an event", [&] { documents.history().changedWithoutEvent(); }, true, true},
        {"undo of the route edit past it", [&] { undo(); }, false, true},
        {"save again", [&] { ASSERT_FALSE(failed(documents.save())); }, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The steps build on one another: each starts from the history the one before it left, so
        // they cannot be reordered or run singly.
        s.act();
        EXPECT_EQ(documents.ChangeCurData(), s.routeChanged);
        EXPECT_EQ(documents.ChangeGraphData(), s.layoutChanged);
    }
}

TEST_F(DocumentOperations, ASaveAfterAnUndoIsTheSavedStateThatRedoLeadsAwayFrom) {
    struct Step {
        const char* name;
        std::function<void()> act;
        bool routeChanged, layoutChanged;
    };
    openBase();
    documents.appendStep(oxidation("Ox"));
    // The second event of the history is a layout edit, on top of the route step, so the undos
    // below take back the layout first.
    ASSERT_TRUE(transposition(edit, false));
    ASSERT_FALSE(failed(documents.saveAs(file("pair.sim"))));
    // The first save covers both events, so undoing them marks the layout and then the route. The
    // second save is made below both, at the start of the history. From there redo leads away from
    // the saved state, first for the route and then for the layout, and the two undos return to
    // it.
    const std::vector<Step> steps = {
        {"undo of the layout edit", [&] { undo(); }, false, true},
        {"undo of the route edit", [&] { undo(); }, true, true},
        {"save", [&] { ASSERT_FALSE(failed(documents.save())); }, false, false},
        {"redo of the route edit", [&] { documents.redo(edit); }, true, false},
        {"redo of the layout edit", [&] { documents.redo(edit); }, true, true},
        {"undo of the layout edit", [&] { undo(); }, true, false},
        {"undo of the route edit", [&] { undo(); }, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(documents.ChangeCurData(), s.routeChanged);
        EXPECT_EQ(documents.ChangeGraphData(), s.layoutChanged);
    }
}

TEST_F(DocumentOperations, NewOfTheLayoutEmptiesItAndNamesItAfterTheRoute) {
    struct Case {
        const char* name;
        bool routeOpened;
        bool routeChanged;
        QString layoutName;
    };
    // After a new route the layout gets NonameLayout; beside a kept route it takes the route's
    // base name, here base.top, whether or not that route has unsaved steps.
    const Case cases[] = {
        {"new route", false, false, NonameLayout},
        {"kept route", true, false, QStringLiteral("base.top")},
        {"kept changed route", true, true, QStringLiteral("base.top")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openBase();
        if (!c.routeOpened)
            documents.renewRoute();
        if (c.routeChanged)
            documents.appendStep(oxidation("Ox"));
        renameFirstArea("x");
        documents.areaBuffer() = {1};
        documents.renewLayout();
        EXPECT_EQ(documents.layout().AreaCount, 0);
        EXPECT_EQ(documents.layout().MaskCount, 0);
        EXPECT_FALSE(documents.layout().GraphDataPresent);
        EXPECT_EQ(documents.areaBuffer(), std::vector<std::int16_t>{AreaBufferEmpty});
        // Renewing the layout starts the history again, for the route as well, as the two share
        // it. A kept route's earlier steps can then no longer be undone.
        EXPECT_TRUE(atBaseEvent(documents.history()));
        EXPECT_FALSE(documents.ChangeGraphData());
        // No undo reaches back to a kept route's saved state.
        EXPECT_EQ(documents.ChangeCurData(), c.routeChanged);
        EXPECT_EQ(QFileInfo(documents.TopFileName()).fileName(), c.layoutName);
    }
}

TEST_F(DocumentOperations, ImportReplacesTheLayoutAsOneStepOfTheHistory) {
    openBase();
    documents.appendStep(oxidation("Ox"));
    ASSERT_FALSE(failed(documents.save()));
    const QByteArray before = layoutFile();
    GdsLayout cell;
    cell.masks = {MaskRecord{QStringLiteral("L1/0"), 0x00ff00}};
    // A triangle on mask 0, closed by repeating its first point. The coordinates are doubles here,
    // unlike the floats of a layout's areas.
    cell.addArea(QStringLiteral("g"), 0, std::vector<double>{0, 0, 10, 0, 10, 10, 0, 0});
    documents.areaBuffer() = {0};
    // Taken just before the import, to show that replacing masks and areas together adds one event
    // and not several.
    const std::int64_t events = documents.history().TopNumber();
    QSignalSpy spy(&documents, &Documents::changed);
    documents.replaceLayout(cell, QStringLiteral("chip.gds"));
    EXPECT_EQ(announced(spy), (Announced{{DocumentKind::Layout, DocumentChange::Replaced}}));
    EXPECT_EQ(documents.history().TopNumber(), events + 1);
    EXPECT_EQ(documents.history().Item()->EventType(), UndoEventType::ImportLayout);
    const QByteArray imported = layoutFile();
    EXPECT_EQ(documents.layout().AreaCount, 1);
    EXPECT_EQ(documents.layout().Masks[0].Name, QStringLiteral("L1/0"));
    // The import does not take over the name chip.gds: the layout remains base.top, which is where
    // the next save would write it.
    EXPECT_EQ(documents.TopFileName(), file("base.top"));
    EXPECT_EQ(documents.areaBuffer(), std::vector<std::int16_t>{AreaBufferEmpty});
    EXPECT_TRUE(documents.ChangeGraphData());
    // The route is not part of the import.
    EXPECT_FALSE(documents.ChangeCurData());

    // An edit of the imported layout taken back leaves the import unsaved.
    renameFirstArea("renamed");
    ASSERT_TRUE(undo().undone);
    EXPECT_EQ(layoutFile(), imported);
    EXPECT_TRUE(documents.ChangeGraphData());

    // The save was made before the import, so undoing the import returns to the saved layout and
    // clears its flag, while redoing it raises the flag again.
    ASSERT_TRUE(undo().undone);
    EXPECT_EQ(layoutFile(), before);
    EXPECT_FALSE(documents.ChangeGraphData());
    ASSERT_TRUE(documents.redo(edit).redone);
    EXPECT_EQ(layoutFile(), imported);
    EXPECT_TRUE(documents.ChangeGraphData());

    // The route edit before the import stays in the history behind it.
    ASSERT_TRUE(undo().undone);
    // The import is undone first, as the later event; the next undo then reaches the route step
    // and reports that the route changed. The save included that step, so taking it back marks the
    // route as changed.
    ASSERT_TRUE(undo().routeChanged);
    EXPECT_EQ(documents.route().lines, StartLines);
    EXPECT_TRUE(documents.ChangeCurData());
}

TEST_F(DocumentOperations, EditsAreAnnouncedOnceWithTheirDocument) {
    openBase();
    QSignalSpy spy(&documents, &Documents::changed);
    documents.announceLayoutEdits();
    EXPECT_TRUE(spy.isEmpty()) << "nothing was edited";
    renameFirstArea("x");
    // A second call without a new edit in between must add no signal, so an edit is not announced
    // twice.
    documents.announceLayoutEdits();
    documents.appendStep(oxidation("Ox"));
    // The first undo takes back the route step and the second the rename. Both announce
    // themselves, so the call after them finds nothing left to report and the total stays at four
    // signals.
    undo();
    undo();
    documents.announceLayoutEdits();
    EXPECT_EQ(announced(spy), (Announced{{DocumentKind::Layout, DocumentChange::Edited},
                                         {DocumentKind::Route, DocumentChange::Edited},
                                         {DocumentKind::Route, DocumentChange::Edited},
                                         {DocumentKind::Layout, DocumentChange::Edited}}));
}
