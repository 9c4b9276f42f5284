/*
 * Drives the route list by key presses, mouse clicks and menu entries, then reads the outcome from
 * the list itself, its selected row and the documents' ChangeCurData flag. Routes come in through
 * loadRoute, which selects a row only when given one. Commands that open a modal window run inside
 * onModal, because they do not return until that window is closed. The context menu is opened and
 * clicked with the mouse like the list, so it is tested as a user meets it.
 */
#include "RouteWindowFixture.h"

#include <QMenu>
#include <QPushButton>

using namespace crosmel;

namespace {

QStringList fiveLines() {
    return {"1 OXID A 1", "2 OXID B 1", "3 OXID C 1", "4 OXID D 1", "5 OXID E 1"};
}

class RouteListCommands : public RouteWindowFixture {
protected:
    // The click goes to the centre of row 0, so the list needs at least one line. The menu is
    // looked up by name in the window afterwards.
    QMenu* popUp() {
        QTest::mouseClick(List1->viewport(), Qt::RightButton, {},
                          List1->visualItemRect(List1->item(0)).center());
        auto* menu = window->findChild<QMenu*>(QStringLiteral("mnuNovsbl"));
        EXPECT_NE(menu, nullptr);
        return menu;
    }

    // The action is found through the window, but its rectangle comes from the menu, so the menu
    // must be the open one that holds this entry.
    void chooseFromMenu(QMenu* menu, const char* entry) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
};

} // namespace

// Which line Delete selects is the route editing's table; here the list shows it, also when
// nothing is left to select.
TEST_F(RouteListCommands, DeleteSelectsTheFollowingLineAndRenumbers) {
    struct Case {
        const char* name;
        QStringList route;
        int selected;
        QStringList expected;
        int expectedSelection;
    };
    // Deleting row 1 of five removes B; C moves up to row 1 and its number goes from 3 to 2, so
    // the selection stays at 1. With the only line gone, selectedLine gives -1.
    const Case cases[] = {
        {"only line", {"1 OXID A 1"}, 0, {}, -1},
        {"second of five",
         fiveLines(),
         1,
         {"1 OXID A 1", "2 OXID C 1", "3 OXID D 1", "4 OXID E 1"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ends with ChangeCurData true, so the route is emptied and marked saved
        // first; a flag carried over would satisfy the last check even if Delete did nothing.
        loadRoute({});
        window->documents().routeSaved();
        loadRoute(c.route, c.selected);
        QTest::keyClick(List1, Qt::Key_Delete);
        EXPECT_EQ(routeLines(), c.expected);
        EXPECT_EQ(selectedLine(), c.expectedSelection);
        EXPECT_TRUE(window->documents().ChangeCurData());
    }
}

TEST_F(RouteListCommands, CommandsWithoutASelectedLineDoNothing) {
    QTest::keyClick(List1, Qt::Key_Return);
    QTest::keyClick(List1, Qt::Key_Delete);
    trigger("mnuEditst");
    trigger("mnuDeleteSt");
    // Up to here the list had no lines at all; now it has some, but none is selected because
    // loadRoute gets no row.
    loadRoute({"1 OXID A 1", "", "3 OXID C 1"});
    QTest::keyClick(List1, Qt::Key_Return);
    QTest::keyClick(List1, Qt::Key_Delete);
    clickLine(1);
    QTest::keyClick(List1, Qt::Key_Return); // an empty line is not edited
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(routeLines(), (QStringList{"1 OXID A 1", "", "3 OXID C 1"}));
    EXPECT_FALSE(window->documents().ChangeCurData());
}

TEST_F(RouteListCommands, EditMenuEntriesInsertEditAndDelete) {
    // The first function runs from the dialog's own event loop while trigger is still busy. Only
    // Text1 is filled, so "p 0 0" in the new line comes from the fields left alone.
    onModal(
        [](QDialog& d) {
            childOf<QLineEdit>(d, "Text1")->setText(QStringLiteral("Si"));
            QTest::mouseClick(childOf<QPushButton>(d, "Command2"), Qt::LeftButton);
        },
        [&] { trigger("mnuInsertSt"); });
    EXPECT_EQ(routeLines(), QStringList{"1 SUBS Si p 0 0"});
    EXPECT_EQ(selectedLine(), 0);

    // Edit acts on row 0, which the insertion left selected. The 5 typed into Text3 becomes the
    // last value of the line.
    onModal(
        [](QDialog& d) {
            EXPECT_EQ(childOf<QLineEdit>(d, "Text1")->text(), QStringLiteral("Si"));
            childOf<QLineEdit>(d, "Text3")->setText(QStringLiteral("5"));
            QTest::mouseClick(childOf<QPushButton>(d, "Command2"), Qt::LeftButton);
        },
        [&] { trigger("mnuEditst"); });
    EXPECT_EQ(routeLines(), QStringList{"1 SUBS Si p 0 5"});

    trigger("mnuDeleteSt");
    EXPECT_TRUE(routeLines().isEmpty());
    EXPECT_TRUE(window->documents().ChangeCurData());
}

TEST_F(RouteListCommands, RightClickOpensTheContextMenuWithoutChangingTheSelection) {
    // Row 2 is selected while popUp clicks row 0, so a right click that moved the selection would
    // be noticed.
    loadRoute({"1 OXID A 1", "2 OXID B 1", "3 OXID C 1"}, 2);
    QMenu* menu = popUp();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList entries;
    // The captions as shown, without their mnemonics' marks.
    for (const QAction* action : menu->actions())
        entries.append(QString(action->text()).remove(u'&'));
    EXPECT_EQ(entries, (QStringList{"Insert", "Append step", "Edit", "Delete"}));
    EXPECT_EQ(selectedLine(), 2);
    // Delete takes the selected row 2, not the row under the pointer. No line follows it, so the
    // selection falls back to row 1, which is why Edit then shows B.
    chooseFromMenu(menu, "mnuDeleteStr");
    EXPECT_EQ(routeLines(), (QStringList{"1 OXID A 1", "2 OXID B 1"}));
    EXPECT_EQ(selectedLine(), 1);

    menu = popUp();
    onModal(
        [](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit String"));
            EXPECT_EQ(childOf<QLineEdit>(d, "Text1")->text(), QStringLiteral("B"));
        },
        [&] { chooseFromMenu(menu, "mnuEditstr"); });

    menu = popUp();
    onModal([](QDialog& d) { EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert NewString")); },
            [&] { chooseFromMenu(menu, "mnuInsertStr"); });
    // onModal rejected both windows, so neither of them altered the route.
    EXPECT_EQ(routeLines(), (QStringList{"1 OXID A 1", "2 OXID B 1"}));
}

TEST_F(RouteListCommands, ShiftCtrlAltF12TellsAJokeAndChangesNothing) {
    loadRoute({"1 OXID A 1"}, 0);
    QTest::keyClick(List1, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    expectMessage();
    QTest::keyClick(List1, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // A single request after both key presses shows that the first one, without Alt, asked
    // nothing.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(lastMessage().title, ProgramTitle);
    EXPECT_EQ(lastMessage().buttons, MessageButtons::Ok);
    EXPECT_FALSE(lastMessage().text.isEmpty());
    EXPECT_FALSE(lastMessage().text.contains(u'\n'));
    EXPECT_EQ(routeLines(), QStringList{"1 OXID A 1"});
    EXPECT_FALSE(window->documents().ChangeCurData());
}
