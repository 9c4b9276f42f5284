/*
 * Drives the main window by clicks, commands and prepared dialog answers, then checks what undo
 * and redo do to the route and the layout, which share one history. The central test takes a text
 * snapshot of the whole state before a change, after it, after undo and after redo, and compares
 * them line by line. The other tests cover the menu texts, what empties the redo list, the order
 * of mixed edits, the change flags, saving and reopening, keyboard focus and the start of a new
 * history. Dialog answers have to be queued before the command that asks.
 */
#include "app/frmAssignAreas.h"
#include "canvas/PolygonEditor.h"
#include "layout/History.h"
#include "layout/TopFile.h"
#include "LayoutWindowFixture.h"
#include "support/RouteSteps.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>

using namespace crosmel;

namespace {

class Redo : public LayoutWindowFixture {
protected:
    // Five areas a..e, alternately on masks m and n, a mask o, and a route of five lines.
    void fiveAreasAndARoute() {
        draw().fiveSquaresOnThreeMasks();
        showLayout();
        window->documents().openRoute(
            NonameRoute, {"1 OXID A 1", "2 OXID B 1", "3 OXID C 1", "4 OXID D 1", "5 OXID E 1"});
        // The history is replaced after the setup, so the tests count and undo only their own
        // events. showCurrents() then brings the window in line with the new, empty history.
        session->documents.history() = newUndoStack();
        window->showCurrents();
    }

    QListWidget* routeList() { return child<QListWidget>("List1"); }
    void selectLine(int row) { routeList()->setCurrentRow(row); }

    void redo(const QKeySequence& keys = QKeySequence(Qt::CTRL | Qt::Key_Y)) {
        // Shortcuts reach a window only while it is active, so the key sequence waits for
        // activation.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keySequence(window.get(), keys);
    }

    // Everything the history may change, one line per part, so that a failure shows what
    // differs: the saved bytes of both files, the tables in use, the flags, the current area
    // and mask with their indicators, the drawing, the copy buffer and the view.
    std::vector<std::string> document() const {
        std::vector<std::string> lines;
        for (const QString& part : documentParts())
            lines.push_back(part.toStdString());
        return lines;
    }

    // The lines of `got` that differ from `expected`, for a readable failure.
    static std::string differences(const std::vector<std::string>& got,
                                   const std::vector<std::string>& expected) {
        // An empty result means equal. The loop runs to the longer of the two lists, so a snapshot
        // with an extra area or route line reports it against "(none)" instead of reading past the
        // end.
        std::string text;
        for (std::size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
            const std::string a = i < got.size() ? got[i] : "(none)";
            const std::string b = i < expected.size() ? expected[i] : "(none)";
            if (a != b)
                text += "\n  got      " + a + "\n  expected " + b;
        }
        return text;
    }

    QStringList documentParts() const {
        const LayoutModel& layout = session->documents.layout();
        QStringList parts;
        // topFileBytes() yields either bytes or a Fault. The fault's text takes the place of the
        // hex dump, so a layout that can't be written still gives a snapshot. This line has to
        // stay first: the save and reopen test compares only front().
        const Result<QByteArray> bytes = topFileBytes(layout);
        parts << QStringLiteral("layout file %1")
                     .arg(std::holds_alternative<QByteArray>(bytes)
                              ? QString::fromLatin1(std::get<QByteArray>(bytes).toHex())
                              : std::get<Fault>(bytes).text);
        QListWidget* list = window->findChild<QListWidget*>(QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i)
            parts << QStringLiteral("line %1").arg(list->item(i)->text());
        const QList<QListWidgetItem*> selected = list->selectedItems();
        // Row -1 stands for no selection, which keeps it apart from row 0.
        parts << QStringLiteral("selected line %1")
                     .arg(selected.isEmpty() ? -1 : list->row(selected.front()));
        for (int i = 0; i < layout.AreaCount; ++i) {
            QStringList points;
            for (const float p : layout.Areas[i].Points)
                points << QString::number(p);
            parts << QStringLiteral("area %1 mask %2: %3")
                         .arg(layout.Areas[i].Name)
                         .arg(layout.Areas[i].MaskIndex)
                         .arg(points.join(u' '));
        }
        for (int i = 0; i < layout.MaskCount; ++i)
            parts << QStringLiteral("mask %1 colour %2")
                         .arg(layout.Masks[i].Name)
                         .arg(layout.Masks[i].Color);
        parts << QStringLiteral("route changed %1, layout changed %2, present %3")
                     .arg(window->documents().ChangeCurData())
                     .arg(window->documents().ChangeGraphData())
                     .arg(layout.GraphDataPresent);
        parts << QStringLiteral("current area %1 mask %2")
                     .arg(layout.CurrentArea)
                     .arg(layout.CurrentMask);
        const auto* area = child<UpDownControl>("UpDownArea");
        const auto* mask = child<UpDownControl>("UpDownMask");
        parts << QStringLiteral("Area %1 %2 of %3 %4, Mask %5 %6 of %7")
                     .arg(child<QLineEdit>("Area")->text())
                     .arg(area->value())
                     .arg(area->maximum())
                     .arg(area->isEnabled())
                     .arg(child<QLineEdit>("Mask")->text())
                     .arg(mask->value())
                     .arg(mask->maximum());
        PolygonEditor& editor = window->editor();
        parts << QStringLiteral("drawing %1 last vertex %2")
                     .arg(editor.drawingPolygon())
                     .arg(editor.lastPointIndex());
        QStringList buffer;
        for (const std::int16_t b : session->documents.areaBuffer())
            buffer << QString::number(b);
        parts << QStringLiteral("buffer %1").arg(buffer.join(u' '));
        const CanvasView& view = session->view;
        // The view is part of the snapshot, so a redo that puts the data back but leaves another
        // zoom, offset or scroll position counts as a difference.
        parts << QStringLiteral("view %1 %2 %3 %4, bars %5 %6")
                     .arg(child<QComboBox>("ScaleV")->currentText())
                     .arg(view.ViewScale)
                     .arg(view.OffsetX)
                     .arg(view.OffsetY)
                     .arg(child<QScrollBar>("HScroll")->value())
                     .arg(child<QScrollBar>("VScroll")->value());
        return parts;
    }

    // Index 1 is mask n, which holds areas b and d. The answer and the dialog handler are set up
    // before the command because the command itself brings up both. Closing the dialog gives the
    // two areas no other mask.
    void deleteMaskN() {
        selectMask(1);
        dialogs.answerMessage(MessageResult::Yes);
        whenShown<frmAssignAreas>([](frmAssignAreas* dialog) { dialog->close(); });
        command("mnuDeleteMask");
    }

    void deleteLine(int row) {
        selectLine(row);
        command("mnuDeleteSt");
    }

    QStringList lines() {
        QStringList all;
        for (int i = 0; i < routeList()->count(); ++i)
            all << routeList()->item(i)->text();
        return all;
    }

    QString entry(const char* name) { return child<QAction>(name)->text(); }
    bool enabled(const char* name) { return child<QAction>(name)->isEnabled(); }

    // setCurrentIndex() doesn't emit activated(), which Qt keeps for a choice by the user, so the
    // signal is sent by hand to run the zoom as a real choice would.
    void zoomTo(int entry) {
        auto* scale = child<QComboBox>("ScaleV");
        scale->setCurrentIndex(entry);
        emit scale->activated(entry);
    }
};

} // namespace

TEST_F(Redo, EveryEventIsPutBackAsTheDoingLeftIt) {
    // `before` runs ahead of the first snapshot and may push events of its own. Only those pushed
    // by `doing` are counted in `events`, and the test undoes and redoes exactly that many.
    struct Case {
        const char* name;
        std::function<void()> before; // leads up to the doing
        std::function<void()> doing;  // pushes `events` events
        int events = 1;
    };
    const auto none = [] {};
    // Three left clicks give a triangle, which the right click of the cases below closes. Each of
    // these clicks is an event of its own.
    const auto threeVertices = [this] {
        left(600, 600);
        left(700, 600);
        left(700, 700);
    };
    const Case cases[] = {
        {"start polygon", none, [this] { left(600, 600); }},
        {"add point", [this] { left(600, 600); }, [this] { left(700, 600); }},
        {"close polygon", threeVertices, [this] { right(); }},
        {"close polygon, then zoom", threeVertices,
         [this] {
             // The zoom comes after the event and pushes none. The redo must still end in the
             // zoomed view, not in the one that was current when the polygon was closed.
             right();
             zoomTo(4);
         }},
        {"delete area", [this] { selectArea(2); }, [this] { command("mnuDeleteArea"); }},
        {"delete the only area",
         [this] {
             // Four of the five areas go here, so the deletion under test takes the last one and
             // leaves a layout without areas.
             for (int i = 0; i < 4; ++i)
                 command("mnuDeleteArea");
         },
         [this] { command("mnuDeleteArea"); }},
        {"delete mask", none, [this] { deleteMaskN(); }},
        {"delete mask and give its areas another", none,
         [this] {
             selectMask(1);
             dialogs.answerMessage(MessageResult::Yes);
             // Unlike deleteMaskN(), this handler gives the orphaned areas a mask and confirms, so
             // the redo has to bring back the new assignments along with the deletion.
             whenShown<frmAssignAreas>([](frmAssignAreas* dialog) {
                 assignOrphans(dialog);
                 pressOk(dialog);
             });
             command("mnuDeleteMask");
         }},
        {"assign areas", none, [this] { assignFirstAreaToMask(1); }},
        {"rename area", [this] { selectArea(3); },
         [this] {
             dialogs.answerInput(QStringLiteral("beta"));
             command("mnuRenameArea");
         }},
        {"rename mask", none,
         [this] {
             dialogs.answerInput(QStringLiteral("Poly"));
             command("mnuRenameMask");
         }},
        {"transposition", none, [this] { command("mnuTransposition"); }},
        {"resize area", [this] { selectArea(1); },
         [this] {
             // The whole resize is one event, although it takes a command and three clicks. The
             // first click must hit the vertex at (160, 100), or the second would have nothing to
             // move.
             command("mnuResizeArea");
             left(160, 100); // selects the second vertex of area b
             left(300, 300); // moves it
             right();        // ends the resize mode
         }},
        {"paste areas",
         [this] {
             // The buffer is filled directly, ahead of the first snapshot, so it is part of the
             // starting state and not of the event.
             session->documents.areaBuffer() = {0, 2};
         },
         [this] {
             // A zero timer fires only once an event loop runs. The click is therefore queued
             // before the paste starts and can arrive while the paste is under way.
             QTimer::singleShot(0, window.get(), [this] { left(600, 600); });
             dialogs.answerInput(QStringLiteral("x"));
             toolbar("Paste");
         }},
        {"mask colour", [this] { selectMask(2); },
         [this] {
             dialogs.answerColor(QColor(1, 2, 3));
             click("cmdColor");
         }},
        {"insert line", [this] { selectLine(2); },
         [this] { window->Insert_new_String(oxidation("New")); }},
        {"edit line", [this] { selectLine(4); }, [this] { window->Edit_String(oxidation("New")); }},
        {"delete line", [this] { selectLine(0); }, [this] { command("mnuDeleteSt"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps the events, selection and zoom of one case out of the
        // next.
        freshWindow();
        fiveAreasAndARoute();
        c.before();
        const std::vector<std::string> before = document();
        // The count is compared as a difference, since `before` may already have pushed events:
        // "close polygon" starts with three, its doing makes four, and the undo must return to
        // three.
        const std::int64_t pushed = session->documents.history().TopNumber();
        c.doing();
        ASSERT_EQ(session->documents.history().TopNumber(), pushed + c.events);
        const std::vector<std::string> done = document();
        // A doing that changes nothing would make the comparisons after undo and redo pass without
        // proving anything.
        ASSERT_NE(done, before);

        for (int i = 0; i < c.events; ++i)
            undo();
        ASSERT_EQ(session->documents.history().TopNumber(), pushed);
        ASSERT_NE(session->documents.history().redoItem(), nullptr);
        // This snapshot is the measure for the second undo below. The two undos must agree with
        // each other, also in the view and the selection.
        const std::vector<std::string> undone = document();
        for (int i = 0; i < c.events; ++i)
            redo();
        EXPECT_EQ(differences(document(), done), "");
        // A null redo item means that nothing is left to put back.
        EXPECT_EQ(session->documents.history().redoItem(), nullptr);
        // The events put back are taken back as the first time.
        for (int i = 0; i < c.events; ++i)
            undo();
        EXPECT_EQ(differences(document(), undone), "");
    }
}

TEST_F(Redo, TheEditMenuSaysWhatUndoAndRedoTakeBackAndPutBack) {
    fiveAreasAndARoute();
    EXPECT_EQ(entry("mnuUndo"), QStringLiteral("Undo"));
    EXPECT_EQ(entry("mnuRedo"), QStringLiteral("Redo"));
    EXPECT_FALSE(enabled("mnuRedo"));
    EXPECT_FALSE(window->toolbarButton(QStringLiteral("Redo"))->isEnabled());
    // Redo sits right below Undo.
    const QList<QAction*> edit = child<QMenu>("mnuEdit")->actions();
    ASSERT_GE(edit.size(), 2);
    EXPECT_EQ(edit[0]->objectName(), QStringLiteral("mnuUndo"));
    EXPECT_EQ(edit[1]->objectName(), QStringLiteral("mnuRedo"));

    deleteLine(3);
    EXPECT_EQ(entry("mnuUndo"), QStringLiteral("Undo delete line 4"));
    left(600, 600);
    left(700, 600);
    left(700, 700);
    // setText() doesn't emit textEdited(), so the signal is sent by hand to make the name count as
    // typed. The closing click then takes it for the new area, as the menu text shows.
    child<QLineEdit>("Area")->setText(QStringLiteral("Gate"));
    emit child<QLineEdit>("Area")->textEdited(QStringLiteral("Gate"));
    right();
    EXPECT_EQ(entry("mnuUndo"), QStringLiteral("Undo close area Gate"));
    undo();
    // Undoing the close opens the polygon again with its three vertices, so the next event to take
    // back is the third click.
    EXPECT_EQ(entry("mnuUndo"), QStringLiteral("Undo add vertex"));
    EXPECT_EQ(entry("mnuRedo"), QStringLiteral("Redo close area Gate"));
    EXPECT_TRUE(enabled("mnuRedo"));
    QAction* button = window->toolbarButton(QStringLiteral("Redo"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Redo close area Gate"));
    // Both shortcuts redo, and so does the button.
    redo(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(entry("mnuUndo"), QStringLiteral("Undo close area Gate"));
    EXPECT_FALSE(enabled("mnuRedo"));
    undo();
    toolbar("Redo");
    EXPECT_FALSE(window->editor().drawingPolygon());
    // Five events are on the stack: the deleted line, the start of the polygon, two more vertices
    // and the close. Undoing all five leaves the bare "Undo", with the oldest event, the deleted
    // line, next to redo.
    for (int i = 0; i < 5; ++i)
        undo();
    EXPECT_EQ(entry("mnuRedo"), QStringLiteral("Redo delete line 4"));
    EXPECT_EQ(entry("mnuUndo"), QStringLiteral("Undo"));

    struct Case {
        const char* name;
        UndoKey key;
        const char* text;
    };
    // The keys are built by hand, so texts can be checked without carrying out each event. Rename
    // keys hold the new name before the old one. A name padded to 30 characters is shown without
    // its trailing spaces. The colour key carries no name, so "o" is looked up in the layout by
    // index 2, which is why eventText() needs the layout.
    const Case cases[] = {
        {"start", StartPolygonKey{}, "start area"},
        {"delete area", DeleteAreaKey{0, QStringLiteral("c"), 0, {}, {}}, "delete area c"},
        {"delete mask", DeleteMaskKey{0, 1, QStringLiteral("Poly"), {}, 0}, "delete mask Poly"},
        {"assign", AssignAreasKey{}, "assign areas"},
        {"rename area", RenameAreaKey{0, QStringLiteral("beta"), QStringLiteral("alpha")},
         "rename area alpha to beta"},
        {"rename mask", RenameMaskKey{0, QStringLiteral("Poly"), QStringLiteral("m")},
         "rename mask m to Poly"},
        {"rename mask read from a file",
         RenameMaskKey{0, QStringLiteral("Poly"), QStringLiteral("Active").leftJustified(30)},
         "rename mask Active to Poly"},
        {"transposition", TranspositionKey{}, "transposition"},
        {"resize", ResizeAreaKey{0, 0, QStringLiteral("b"), {}}, "resize area b"},
        {"paste", PasteAreasKey{}, "paste areas"},
        {"mask colour", MaskColorKey{0, 2, 0}, "mask color o"},
        {"insert line", RouteEditKey{RouteEdit{RouteEditKind::Insert, 2, {}, {}}}, "insert line 2"},
        {"edit line", RouteEditKey{RouteEdit{RouteEditKind::Edit, 5, {}, {}}}, "edit line 5"},
        {"append line", RouteEditKey{RouteEdit{RouteEditKind::Append, 7, {}, {}}}, "append line 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eventText(c.key, session->documents.layout()), QString::fromLatin1(c.text));
    }
}

TEST_F(Redo, ANewChangeEmptiesTheRedoListAndARefusedUndoPutsNothingThere) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The three kinds of change differ in what they push. Adding a mask pushes no event, yet it
    // must empty the redo list too, because the undone events were recorded against a layout
    // without that mask.
    const Case cases[] = {
        {"a route edit", [this] { deleteLine(1); }},
        {"a layout event", [this] { command("mnuTransposition"); }},
        {"a change without an event",
         [this] {
             dialogs.answerInput(QStringLiteral("Metal"));
             command("mnuAddMask");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        fiveAreasAndARoute();
        // Two events are made and both undone, so the redo list holds a route event and a layout
        // event when the change comes.
        deleteLine(0);
        command("mnuTransposition");
        undo();
        undo();
        ASSERT_NE(session->documents.history().redoItem(), nullptr);
        c.change();
        EXPECT_EQ(session->documents.history().redoItem(), nullptr);
        EXPECT_FALSE(enabled("mnuRedo"));
        const std::vector<std::string> now = document();
        // With an empty list the shortcut must do nothing, so the whole snapshot has to stay the
        // same.
        redo();
        EXPECT_EQ(differences(document(), now), "");
    }

    // A mask colour changed while a polygon is drawn waits on the stack: its undo is refused
    // and leaves nothing to redo.
    freshWindow();
    fiveAreasAndARoute();
    // The drawing has to be open before the colour changes. The colour event then lies above the
    // start of the polygon, and the refused undo must leave it on top of the stack.
    left(600, 600);
    dialogs.answerColor(QColor(1, 2, 3));
    click("cmdColor");
    undo();
    EXPECT_EQ(topEvent(), UndoEventType::MaskColor);
    EXPECT_EQ(session->documents.history().redoItem(), nullptr);
    EXPECT_FALSE(enabled("mnuRedo"));
}

TEST_F(Redo, RouteAndLayoutEditsAreTakenBackInReverseOrder) {
    fiveAreasAndARoute();
    deleteLine(1); // route: B goes
    selectArea(2);
    command("mnuDeleteArea");    // layout: c goes
    deleteLine(0);               // route: A goes
    command("mnuTransposition"); // layout
    // The state is boiled down to three parts, each touched by a different kind of event here:
    // route deletions, the area deletion and the transposition. Points holds x and y in turn, so
    // Points[2] is the second vertex's x.
    const auto areaNames = [this] {
        QStringList names;
        for (int i = 0; i < session->documents.layout().AreaCount; ++i)
            names << session->documents.layout().Areas[i].Name;
        return names.join(u' ');
    };
    // The route, the areas' names, and the x of area a's second vertex.
    const auto state = [&] {
        return (lines().join(u'|') + u'/' + areaNames() + u'/' +
                QString::number(session->documents.layout().Areas[0].Points[2]))
            .toStdString();
    };
    // states[i] is the state after i of the four events. The transposition shows only in the last
    // number, which goes from 110 to 100.
    const std::string states[] = {
        "1 OXID A 1|2 OXID B 1|3 OXID C 1|4 OXID D 1|5 OXID E 1/a b c d e/110",
        "1 OXID A 1|2 OXID C 1|3 OXID D 1|4 OXID E 1/a b c d e/110",
        "1 OXID A 1|2 OXID C 1|3 OXID D 1|4 OXID E 1/a b d e/110",
        "1 OXID C 1|2 OXID D 1|3 OXID E 1/a b d e/110",
        "1 OXID C 1|2 OXID D 1|3 OXID E 1/a b d e/100",
    };
    ASSERT_EQ(state(), states[4]);
    // The undos walk from states[4] down to states[0], and the redos climb back. An undo that took
    // all route edits first would fail at the first step, where the route must stay at three
    // lines.
    for (int i = 3; i >= 0; --i) {
        undo();
        EXPECT_EQ(state(), states[i]);
    }
    for (int i = 1; i <= 4; ++i) {
        redo();
        EXPECT_EQ(state(), states[i]);
    }
}

TEST_F(Redo, TheChangeFlagsFollowEachDocumentsSavedState) {
    TempFolder docs;
    fiveAreasAndARoute();
    // The first flag belongs to the route, the second to the layout. One save clears both.
    const auto flags = [this] {
        return std::pair{window->documents().ChangeCurData(), session->documents.ChangeGraphData()};
    };
    deleteLine(0);
    command("mnuTransposition");
    dialogs.answerSaveFile(docs.path(QStringLiteral("pair.sim")));
    command("mnuFileSaveAs");
    ASSERT_EQ(flags(), std::pair(false, false));

    // Each flag tells whether its own document is away from its saved state, not whether something
    // was changed since. That is why an undo can raise a flag and a redo lower it, and why undoing
    // the transposition leaves the route's flag down.
    undo(); // the transposition: away from the layout's saved state
    EXPECT_EQ(flags(), std::pair(false, true));
    undo(); // the deleted line
    EXPECT_EQ(flags(), std::pair(true, true));
    redo();
    EXPECT_EQ(flags(), std::pair(false, true));
    redo(); // back to both saved states
    EXPECT_EQ(flags(), std::pair(false, false));
    // A save after an undo is taken up by the documents' tests (DocumentOperations).
    EXPECT_EQ(window->panelText(QStringLiteral("Edit")), QStringLiteral("  _  :  _  "));
}

TEST_F(Redo, ThreeLinesAndAnAreaDeletedAllTakenBackTwoPutBackSavedAndReopened) {
    TempFolder docs;
    fiveAreasAndARoute();
    dialogs.answerSaveFile(docs.path(QStringLiteral("chip.sim")));
    command("mnuFileSaveAs");

    for (int i = 0; i < 3; ++i) {
        routeList()->setFocus();
        selectLine(1);
        QTest::keyClick(routeList(), Qt::Key_Delete);
    }
    ASSERT_EQ(lines(), (QStringList{"1 OXID A 1", "2 OXID E 1"}));
    selectArea(3);
    QTest::mouseClick(child<QToolButton>("DeleteArea"), Qt::LeftButton);
    ASSERT_EQ(session->documents.layout().AreaCount, 4);

    // The area was deleted last, so the first undo brings it back and the next three restore D, C
    // and B.
    for (int i = 0; i < 4; ++i)
        undo();
    EXPECT_EQ(lines(),
              (QStringList{"1 OXID A 1", "2 OXID B 1", "3 OXID C 1", "4 OXID D 1", "5 OXID E 1"}));
    EXPECT_EQ(session->documents.layout().AreaCount, 5);
    EXPECT_FALSE(window->documents().ChangeCurData());
    // Redo starts with the oldest undone event, so these two delete B and C again. D's deletion
    // and the area's stay undone, which leaves three lines and five areas.
    for (int i = 0; i < 2; ++i)
        redo();
    const QStringList twoDeleted{"1 OXID A 1", "2 OXID D 1", "3 OXID E 1"};
    ASSERT_EQ(lines(), twoDeleted);
    EXPECT_TRUE(window->documents().ChangeCurData());
    const std::vector<std::string> kept = document();

    command("mnuFileSave");
    dialogs.answerOpenFile(docs.path(QStringLiteral("chip.sim")));
    command("mnuFileOpen");
    EXPECT_EQ(lines(), twoDeleted);
    EXPECT_EQ(session->documents.layout().AreaCount, 5);
    EXPECT_EQ(document().front(), kept.front()); // the layout, byte for byte
    EXPECT_EQ(docs.read(QStringLiteral("chip.sim")),
              QByteArray("1 OXID A 1\r\n2 OXID D 1\r\n3 OXID E 1\r\n"));
}

// A line edit has an undo and redo of its own for typed text. With the focus in the box, the
// shortcuts must still go to the drawing: the vertex goes and returns while "gate" stays as typed.
TEST_F(Redo, BothShortcutsReachTheWindowFromTheAreaBox) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        freshWindow();
        fiveAreasAndARoute();
        left(600, 600);
        left(700, 600);
        auto* area = child<QLineEdit>("Area");
        area->setFocus();
        QTest::keyClicks(area, QStringLiteral("gate"));
        QTest::keySequence(area, QKeySequence(Qt::CTRL | Qt::Key_Z));
        // Index 5 is the polygon being drawn, right after the five finished areas 0 to 4. One undo
        // leaves only its first vertex.
        ASSERT_EQ(points(5), (std::vector<float>{600, 600}));
        QTest::keySequence(area, keys);
        EXPECT_EQ(points(5), (std::vector<float>{600, 600, 700, 600}));
        EXPECT_EQ(area->text(), QStringLiteral("gate"));
    }
}

TEST_F(Redo, NewAndOpenStartANewHistory) {
    TempFolder docs;
    fiveAreasAndARoute();
    dialogs.answerSaveFile(docs.path(QStringLiteral("chip.sim")));
    command("mnuFileSaveAs");
    struct Case {
        const char* name;
        std::function<void()> give;
    };
    const Case cases[] = {
        {"new", [this] { command("mnuFileNew"); }},
        {"open",
         [this, &docs] {
             dialogs.answerOpenFile(docs.path(QStringLiteral("chip.sim")));
             command("mnuFileOpen");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved file is opened again so that each case starts from the same five lines,
        // whatever the case before it did.
        dialogs.answerOpenFile(docs.path(QStringLiteral("chip.sim")));
        command("mnuFileOpen");
        selectLine(0);
        command("mnuDeleteSt");
        command("mnuTransposition");
        undo();
        undo();
        // This makes sure there is something to redo, so that the disabled entry after New or Open
        // is due to the new history.
        ASSERT_TRUE(enabled("mnuRedo"));
        c.give();
        EXPECT_FALSE(enabled("mnuRedo"));
        EXPECT_EQ(entry("mnuUndo"), QStringLiteral("Undo"));
        // An undo with an empty history shows a message, so its answer has to be ready before the
        // call.
        dialogs.answerMessage(MessageResult::Ok);
        undo();
        EXPECT_EQ(lastAsked().text, QStringLiteral("Nothing to Undo"));
    }

    // A changed route kept by New stays changed, whatever the new history does.
    selectLine(0);
    command("mnuDeleteSt");
    // Cancel makes New keep the changed route, so its four remaining lines stay while the history
    // starts afresh.
    dialogs.answerMessage(MessageResult::Cancel);
    command("mnuFileNew");
    ASSERT_EQ(lines().size(), 4);
    ASSERT_TRUE(window->documents().ChangeCurData());
    // The route goes from four lines to three and back to four. That returns the new history to
    // its start, but the start was already a changed route, so reaching it must not clear the
    // flag.
    selectLine(0);
    command("mnuDeleteSt");
    undo();
    EXPECT_EQ(lines().size(), 4);
    EXPECT_TRUE(window->documents().ChangeCurData());
}
