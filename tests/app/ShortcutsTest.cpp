/*
 * Checks that the main window's shortcuts work whichever control has the focus, and that a toolbar
 * button and its shortcut lead to the same result. Both tests walk a table and build a fresh
 * window with the same small document for each run, so no run sees what another left. Answers to
 * dialogs, or callbacks that close a window, are set up before the command is given, since the
 * command asks for them before it returns. The checks then look at the last request, the editor or
 * the layout.
 */
#include "app/frmAssignAreas.h"
#include "app/frmCopyAreas.h"
#include "canvas/PolygonEditor.h"
#include "LayoutWindowFixture.h"
#include "program/StringTable.h"

#include <QComboBox>
#include <QListWidget>

using namespace crosmel;

namespace {

class Shortcuts : public LayoutWindowFixture {
protected:
    // Mask m and n, an area on each, one route line.
    void smallDocument() {
        // The tables below count on this content: undo looks at area 2 because s and t are 0 and
        // 1, deleting one area leaves an AreaCount of 1, and the question about deleting a mask
        // names m.
        draw().mask("m", 255).mask("n", 0).square("s", 0, 100, 100).square("t", 1, 300, 100);
        showLayout();
        window->documents().openRoute(NonameRoute, {QStringLiteral("1 SUBS Base p 0 0")});
    }

    // Key events need an active window and a focused control, so both are asserted first. A failed
    // assertion leaves only this helper; the caller's own checks still run.
    void press(QWidget* focus, const QKeySequence& keys) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        QTest::keySequence(focus, keys);
    }
};

} // namespace

TEST_F(Shortcuts, ReachTheWindowsCommandsWhereverTheFocusIs) {
    struct Case {
        const char* name;
        const char* focus;
        QKeySequence keys;
    };
    // The controls chosen have uses of their own for these keys: a line edit takes Ctrl+Z, Ctrl+A
    // and Ctrl+C as undo, select all and copy, and a list view takes the last two. The window's
    // command has to win over them.
    const Case cases[] = {
        {"undo from the Area box", "Area", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"assign from the Area box", "Area", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"mask colour from the Area box", "Area", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"assign from the route list", "List1", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"mask colour from the route list", "List1", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"undo from the zoom list", "ScaleV", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        smallDocument();
        // A polygon is being drawn, and its name typed.
        left(500, 500);
        left(600, 500);
        left(600, 600);
        auto* area = child<QLineEdit>("Area");
        // The box must be enabled, or the typed name would not reach it.
        ASSERT_TRUE(area->isEnabled());
        area->setFocus();
        QTest::keyClicks(area, QStringLiteral("gate"));

        const QKeySequence keys = c.keys;
        bool assignOpened = false;
        if (keys == QKeySequence(Qt::CTRL | Qt::Key_A)) {
            // Registered before the key press, because the dialog opens while press is still
            // running; closing it lets press return.
            whenShown<frmAssignAreas>([&](frmAssignAreas* dialog) {
                assignOpened = true;
                dialog->close();
            });
        } else if (keys == QKeySequence(Qt::CTRL | Qt::Key_C)) {
            dialogs.answerColor(std::nullopt);
        }
        press(child<QWidget>(c.focus), keys);

        if (keys == QKeySequence(Qt::CTRL | Qt::Key_Z)) {
            // Three clicks gave the new polygon three points. Undo takes back the last, 600,600,
            // and leaves 500,500 and 600,500, so it was the drawing that was undone and not the
            // typing.
            EXPECT_EQ(points(2), (std::vector<float>{500, 500, 600, 500}));
        } else if (keys == QKeySequence(Qt::CTRL | Qt::Key_A)) {
            EXPECT_TRUE(assignOpened);
        } else {
            ASSERT_FALSE(dialogs.asked.empty());
            EXPECT_EQ(lastAsked().kind, ScriptedDialogs::Kind::Color);
        }
        // The name typed for the polygon is kept.
        EXPECT_EQ(area->text(), QStringLiteral("gate"));
    }
}

TEST_F(Shortcuts, ToolbarKeysAndShortcutsGiveTheirCommands) {
    struct Case {
        const char* key; // the toolbar button's key
        // Left empty for a command that is tried from the toolbar only.
        QKeySequence shortcut;
        std::function<void()> arrange; // the dialog answers the command will use
        // Runs after the command has returned.
        std::function<void()> check;
    };
    // Shared by the rows that open a dialog of their own; the loop clears it before each run, so a
    // dialog opened earlier cannot pass for this one.
    bool opened = false;
    // The assertion ends the lambda when nothing was asked, before lastAsked would reach into an
    // empty record.
    const auto expectAsked = [this](ScriptedDialogs::Kind kind, const QString& text) {
        ASSERT_FALSE(dialogs.asked.empty());
        EXPECT_EQ(lastAsked().kind, kind);
        EXPECT_EQ(lastAsked().text, text);
    };
    using Kind = ScriptedDialogs::Kind;
    const Case cases[] = {
        {"New", QKeySequence(Qt::CTRL | Qt::Key_N),
         [this] {
             // Marks the route as changed, which gives New a reason to ask about saving.
             window->documents().routeChangedWithoutEvent();
             dialogs.answerMessage(MessageResult::Cancel);
         },
         [&] {
             expectAsked(Kind::Message, QStringLiteral("Save changes to the following files:\n") +
                                            NonameRoute + QStringLiteral(" ?"));
             // The question names only the route, and the layout is empty afterwards even though
             // the answer was Cancel.
             EXPECT_EQ(session->documents.layout().AreaCount, 0);
         }},
        {"Open", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { dialogs.answerOpenFile({}); },
         [&] { EXPECT_EQ(lastAsked().kind, Kind::OpenFile); }},
        {"Save", QKeySequence(Qt::CTRL | Qt::Key_S),
         [this] {
             // The changed route still goes by NonameRoute, so Save has to ask for a file; the
             // empty answer gives it none.
             window->documents().routeChangedWithoutEvent();
             dialogs.answerSaveFile({});
         },
         [&] { EXPECT_EQ(lastAsked().kind, Kind::SaveFile); }},
        {"Copy",
         {},
         [&] {
             whenShown<frmCopyAreas>([&](frmCopyAreas* dialog) {
                 opened = true;
                 dialog->close();
             });
         },
         [&] { EXPECT_TRUE(opened); }},
        {"Paste",
         {},
         [this] { dialogs.answerMessage(MessageResult::Ok); },
         [&] { expectAsked(Kind::Message, Text(3041)); }},
        {"Undo", QKeySequence(Qt::CTRL | Qt::Key_Z),
         [this] { dialogs.answerMessage(MessageResult::Ok); },
         [&] { expectAsked(Kind::Message, QStringLiteral("Nothing to Undo")); }},
        {"AssignAreas", QKeySequence(Qt::CTRL | Qt::Key_A),
         [&] {
             whenShown<frmAssignAreas>([&](frmAssignAreas* dialog) {
                 opened = true;
                 dialog->close();
             });
         },
         [&] { EXPECT_TRUE(opened); }},
        {"ResizeArea", QKeySequence(Qt::CTRL | Qt::Key_R), [] {},
         [this] { EXPECT_TRUE(window->editor().resizingArea()); }},
        {"Transposition", QKeySequence(Qt::CTRL | Qt::Key_T), [] {},
         [this] { EXPECT_EQ(topEvent(), UndoEventType::Transposition); }},
        {"AddMask",
         {},
         [this] { dialogs.answerInput(std::nullopt); },
         [&] { expectAsked(Kind::Input, Text(3009)); }},
        {"DeleteMask",
         {},
         [this] { dialogs.answerMessage(MessageResult::No); },
         [&] { expectAsked(Kind::Message, Text(3017) + QStringLiteral("m")); }},
        {"DeleteArea", {}, [] {}, [this] { EXPECT_EQ(session->documents.layout().AreaCount, 1); }},
        {"RenameMask",
         {},
         [this] { dialogs.answerInput(std::nullopt); },
         [&] { expectAsked(Kind::Input, Text(3501)); }},
        {"RenameArea",
         {},
         [this] { dialogs.answerInput(std::nullopt); },
         [&] { expectAsked(Kind::Input, Text(3508)); }},
        {"Color", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { dialogs.answerColor(std::nullopt); },
         [&] { EXPECT_EQ(lastAsked().kind, Kind::Color); }},
        {"StartSimulation", QKeySequence(Qt::Key_F9),
         [this] {
             // The command waits for the cut point; given again, it stops waiting.
             QTimer::singleShot(0, window.get(), [this] {
                 // Runs from the event loop in which the command waits. Without the second command
                 // the first would not return. With the window as its context, the timer is
                 // dropped if that window is destroyed before it fires.
                 EXPECT_TRUE(window->toolbarButton(QStringLiteral("StartSimulation"))->isChecked());
                 EXPECT_TRUE(window->editor().pickWaiting(PickWait::SimStart));
                 command("mnuStartSimulation");
             });
         },
         [this] {
             EXPECT_FALSE(window->editor().pickWaiting(PickWait::SimStart));
             EXPECT_FALSE(window->toolbarButton(QStringLiteral("StartSimulation"))->isChecked());
         }},
    };
    for (const Case& c : cases) {
        // The toolbar comes first, then the shortcut, each with its own window: New, for instance,
        // empties the layout that the second run needs.
        for (const bool byKey : {false, true}) {
            if (byKey && c.shortcut.isEmpty())
                continue;
            SCOPED_TRACE(std::string(c.key) + (byKey ? " by its shortcut" : " from the toolbar"));
            freshWindow();
            smallDocument();
            opened = false;
            c.arrange();
            // The shortcut is pressed with the focus in the route list, so it has to get past that
            // control here as well.
            if (byKey)
                press(child<QWidget>("List1"), c.shortcut);
            else
                toolbar(c.key);
            c.check();
        }
    }
}
