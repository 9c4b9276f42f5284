/*
 * Checks the access letters of captions at two levels: first the functions that assign and read
 * them, on plain string lists, then the menus of a real window, where no two visible entries of
 * one menu may share a letter.
 */
#include "ui/Mnemonics.h"

#include "MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

using namespace crosmel;

TEST(Mnemonics, EveryCaptionGetsALetterNoOtherHas) {
    struct Case {
        const char* name;
        QStringList captions;
        QStringList given;
    };
    // Given letters are reserved before others are handed out: with S of "&Start" and A of "Save
    // &As..." gone, "Save" falls through S and a to v.
    const Case cases[] = {
        {"first letters", {"Undo", "Redo", "Copy areas"}, {"&Undo", "&Redo", "&Copy areas"}},
        {"own mnemonics stay and are taken first",
         {"Save", "&Start", "Save &As..."},
         {"Sa&ve", "&Start", "Save &As..."}},
        {"another word's first letter",
         {"Delete mask", "Delete area"},
         {"&Delete mask", "Delete &area"}},
        {"any letter when the words are taken",
         {"Add mask", "Assign areas"},
         {"&Add mask", "A&ssign areas"}},
        {"an ampersand of the text stays one", {"Salt & pepper"}, {"&Salt && pepper"}},
        {"empty captions stay empty", {"", "Open"}, {"", "&Open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withMnemonics(c.captions), c.given);
    }
    EXPECT_EQ(mnemonicOf(QStringLiteral("Save &As...")), QChar(u'a'));
    EXPECT_EQ(mnemonicOf(QStringLiteral("Salt && pepper")), std::nullopt);
}

class MenuMnemonics : public MainWindowFixture {};

// Every title of the menu bar and every entry of every menu, as the user sees them open.
TEST_F(MenuMnemonics, EveryMenuTitleAndEntryHasAMnemonicOfItsOwn) {
    // A failed ASSERT_TRUE leaves only this lambda, so the remaining menus are still checked.
    auto check = [](const QString& where, const QList<QAction*>& actions) {
        SCOPED_TRACE(where.toStdString());
        QSet<QChar> seen;
        for (const QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const std::optional<QChar> letter = mnemonicOf(action->text());
            ASSERT_TRUE(letter) << action->text().toStdString();
            EXPECT_FALSE(seen.contains(*letter)) << action->text().toStdString();
            seen.insert(*letter);
        }
    };
    check(QStringLiteral("menu bar"), window->menuBar()->actions());
    const QList<QMenu*> menus = window->findChildren<QMenu*>();
    // Without a lower bound the loop would pass on an empty list.
    ASSERT_GE(menus.size(), 5);
    for (QMenu* menu : menus) {
        // popup() returns at once and emits aboutToShow, so entries set at that moment are in
        // place when checked.
        menu->popup(QPoint(0, 0));
        check(menu->objectName(), menu->actions());
        menu->close();
    }
}
