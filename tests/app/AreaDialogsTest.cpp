/*
 * Drives the assign and copy dialogs through their controls, as a user would, against one small
 * layout that the fixture builds. Tables of cases pair a set of moves with a way to finish, then
 * check whether the dialog closed and what it kept. The assign dialog's result reaches the layout
 * only through apply, which also records the undo event; the copy dialog's result is a list of
 * area indices. Scripted answers are queued before the action that asks for them.
 */
#include "app/frmAssignAreas.h"
#include "app/frmCopyAreas.h"
#include "program/StringTable.h"
#include "support/LayoutBuilder.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace crosmel;

namespace {

// Masks "n" (0) and "m" (1); areas p and r on "n", q on "m", s and t without a mask.
class AreaDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        layout = LayoutModel(); // the tables of cases start each case afresh
        // The order of adding fixes the area indices: r 0, q 1, p 2, t 3, s 4. It differs from the
        // order of the names, so a list left unsorted would show in the tests.
        LayoutBuilder(layout)
            .mask("n")
            .mask("m")
            .square("r", 0, 0, 0)
            .square("q", 1, 20, 0)
            .square("p", 0, 40, 0)
            .square("t", -1, 60, 0)
            .square("s", -1, 80, 0);
    }

    void TearDown() override { EXPECT_TRUE(dialogs.done()) << "a scripted answer was not used"; }

    template <typename T> static T* child(QWidget* dialog, const char* name) {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        // Not an ASSERT, which needs a function returning void; a null result is still returned
        // after the failure is noted.
        EXPECT_NE(found, nullptr) << "no control named " << name;
        return found;
    }

    static QStringList texts(QListWidget* list) {
        QStringList shown;
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        return shown;
    }

    static void select(QListWidget* list, const char* text) {
        const auto found = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        // The click goes to the viewport because that widget receives a list's mouse events, and
        // visualItemRect is in its coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    }

    static void click(QWidget* dialog, const char* button) {
        QTest::mouseClick(child<QAbstractButton>(dialog, button), Qt::LeftButton);
    }

    // Gives the two areas without a mask the mask shown.
    static void placeOrphans(QWidget* dialog) {
        // The mask shown is the one selected in ListMasks; in a freshly opened dialog that is "m",
        // index 1, the first by name.
        for (const char* area : {"s", "t"}) {
            select(child<QListWidget>(dialog, "ListAreasAll"), area);
            click(dialog, "butLeft");
        }
    }

    LayoutModel layout;
    Stack undo = newUndoStack();
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(AreaDialogs, AssignShowsSortedListsAndTheAreasOfTheChosenMask) {
    // Index 9 is beyond the two masks, and t must still be listed with s among the areas without a
    // mask.
    layout.Areas[3].MaskIndex = 9; // t names no mask, as a layout file may
    frmAssignAreas dialog(layout, dialogs);
    dialog.show();
    auto* masks = child<QListWidget>(&dialog, "ListMasks");
    auto* areas = child<QListWidget>(&dialog, "ListAreas");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Assign areas"));
    EXPECT_EQ(child<QCheckBox>(&dialog, "OnKeyUp")->text(), Text(3005));
    EXPECT_EQ(texts(masks), (QStringList{"m", "n"}));
    // The item carries the mask's index in the layout, not its row: "m" is in row 0 but is mask 1.
    EXPECT_EQ(masks->currentItem()->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(texts(areas), QStringList{"q"});
    EXPECT_EQ(texts(child<QListWidget>(&dialog, "ListAreasAll")), (QStringList{"s", "t"}));

    select(masks, "n");
    EXPECT_EQ(texts(areas), (QStringList{"p", "r"}));
    EXPECT_EQ(areas->currentItem()->text(), QStringLiteral("p"));

    // With the key-up option the areas follow once the key is released.
    child<QCheckBox>(&dialog, "OnKeyUp")->setChecked(true);
    // Press and release are sent apart to see the state between them: the selection has moved up
    // to "m" while the areas of "n" are still shown.
    QTest::keyPress(masks, Qt::Key_Up);
    EXPECT_EQ(texts(areas), (QStringList{"p", "r"}));
    QTest::keyRelease(masks, Qt::Key_Up);
    EXPECT_EQ(texts(areas), QStringList{"q"});
    child<QCheckBox>(&dialog, "OnKeyUp")->setChecked(false);
    QTest::keyClick(masks, Qt::Key_Down);
    EXPECT_EQ(texts(areas), (QStringList{"p", "r"}));
    // Cancel asks even though no area was moved; TearDown would report the answer if it stayed
    // unused.
    dialogs.answerMessage(MessageResult::Ok);
    click(&dialog, "butCancel");
}

TEST_F(AreaDialogs, AssignFinishes) {
    struct Case {
        const char* name;
        // A plain function pointer takes both the lambdas without captures and placeOrphans
        // itself.
        void (*moves)(QWidget*);
        // The name of the button to click, or "close" for the window's close box.
        const char* finish;
        std::vector<MessageResult> answers;
        bool closed;
        std::vector<std::int16_t> masksAfter;
        // Areas that had no mask before add nothing here: s and t going from -1 to 1 leave it
        // empty. Moving q gives {1, 1}, its area index 1 and its former mask 1.
        std::vector<std::int16_t> pairs; // empty: no event
    };
    const Case cases[] = {
        {"away and back, Ok",
         [](QWidget* d) {
             placeOrphans(d);
             select(child<QListWidget>(d, "ListAreas"), "q");
             click(d, "butRight");
             select(child<QListWidget>(d, "ListAreasAll"), "q");
             click(d, "butLeft");
         },
         "butOk",
         {},
         true,
         {0, 1, 0, 1, 1},
         {}},
        {"to another mask, Ok",
         [](QWidget* d) {
             // The orphans go to "m" before "n" is selected, so they end with mask 1 and only q
             // with mask 0.
             placeOrphans(d);
             select(child<QListWidget>(d, "ListAreas"), "q");
             click(d, "butRight");
             select(child<QListWidget>(d, "ListMasks"), "n");
             select(child<QListWidget>(d, "ListAreasAll"), "q");
             click(d, "butLeft");
         },
         "butOk",
         {},
         true,
         {0, 0, 0, 1, 1},
         {1, 1}},
        {"Ok with areas left without a mask",
         [](QWidget*) {},
         "butOk",
         {MessageResult::Ok},
         false,
         {0, 1, 0, -1, -1},
         {}},
        {"Cancel confirmed",
         placeOrphans,
         "butCancel",
         {MessageResult::Ok},
         true,
         {0, 1, 0, -1, -1},
         {}},
        {"Cancel declined",
         placeOrphans,
         "butCancel",
         {MessageResult::Cancel},
         false,
         {0, 1, 0, 1, 1},
         {}},
        {"close box keeps changes unchecked",
         [](QWidget* d) {
             select(child<QListWidget>(d, "ListAreas"), "q");
             click(d, "butRight");
         },
         "close",
         {},
         true,
         {0, -1, 0, -1, -1},
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls SetUp once per test, not per case, so the layout is built again
        // here. SetUp does not touch the undo stack, which needs its own reset.
        SetUp();
        undo = newUndoStack();
        const LayoutModel before = layout;
        frmAssignAreas dialog(layout, dialogs);
        dialog.show();
        c.moves(&dialog);
        for (MessageResult answer : c.answers)
            dialogs.answerMessage(answer);
        // Forgets messages asked during the moves, so that the count below covers only the finish.
        dialogs.asked.clear();
        if (QByteArray(c.finish) == "close")
            dialog.close();
        else
            click(&dialog, c.finish);
        EXPECT_EQ(dialog.isVisible(), !c.closed);
        // The layout changes only when the window applies what the dialog kept.
        EXPECT_EQ(maskIndices(layout), maskIndices(before));
        // Read before the extra close below, which can make a dialog that was still open keep its
        // state.
        const bool keptAtFinish = dialog.kept().has_value();
        EXPECT_EQ(keptAtFinish, c.closed && QByteArray(c.finish) != "butCancel");
        // An open dialog's close box keeps what it shows.
        if (!c.closed)
            dialog.close();
        if (dialog.kept())
            dialog.kept()->apply(layout, undo);
        EXPECT_EQ(maskIndices(layout), c.masksAfter);
        if (c.pairs.empty()) {
            EXPECT_TRUE(atBaseEvent(undo));
        } else {
            // A fatal check, because std::get throws if the key holds another type of event.
            ASSERT_EQ(undo.Item()->EventType(), UndoEventType::AssignAreas);
            EXPECT_EQ(std::get<AssignAreasKey>(undo.Item()->key).pairs, c.pairs);
        }
        if (!c.answers.empty()) {
            ASSERT_EQ(dialogs.asked.size(), 1u);
            // The two questions differ: Ok complains about areas left without a mask, Cancel asks
            // for confirmation.
            const bool ok = QByteArray(c.finish) == "butOk";
            EXPECT_EQ(dialogs.asked[0].text, Text(ok ? 3011 : 3023));
            EXPECT_EQ(dialogs.asked[0].title, Text(ok ? 3010 : 3022));
            EXPECT_EQ(dialogs.asked[0].icon, ok ? MessageIcon::Exclamation : MessageIcon::Question);
        }
        // Closing a finished dialog keeps nothing more.
        if (c.closed) {
            dialog.close();
            EXPECT_EQ(dialog.kept().has_value(), keptAtFinish);
        }
    }
}

// Declining leaves the dialog open, so the same dialog can be asked again and then closed.
TEST_F(AreaDialogs, EscAsksLikeCancel) {
    frmAssignAreas dialog(layout, dialogs);
    dialog.show();
    dialogs.answerMessage(MessageResult::Cancel);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialogs.answerMessage(MessageResult::Ok);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

// The dialog starts from a buffer of area indices, in which a single -1 means that no area is
// chosen.
TEST_F(AreaDialogs, CopyChoosesTheBufferedAreas) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> before;
        void (*moves)(QWidget*);
        const char* finish;
        std::vector<std::int16_t> after;
    };
    // In the first case t (3) is picked before p (2), yet {2, 3} is expected: the result does not
    // follow the order of picking. In the last, index 9 has no record among the five areas, so {9,
    // 4} comes back as {4}.
    const Case cases[] = {
        {"two chosen, Ok",
         [] { return std::vector<std::int16_t>{-1}; }(),
         [](QWidget* d) {
             for (const char* area : {"t", "p"}) {
                 select(child<QListWidget>(d, "ListAreasAll"), area);
                 click(d, "butLeft");
             }
         },
         "butOk",
         {2, 3}},
        {"left list emptied, close box",
         {1, 4},
         [](QWidget* d) {
             // Row 0 is taken twice because each move removes the current item and the next one
             // moves up.
             for (int i = 0; i < 2; ++i) {
                 child<QListWidget>(d, "ListAreas")->setCurrentRow(0);
                 click(d, "butRight");
             }
         },
         "close",
         {-1}},
        {"Cancel confirmed",
         {1},
         [](QWidget* d) {
             select(child<QListWidget>(d, "ListAreasAll"), "r");
             click(d, "butLeft");
         },
         "butCancel",
         {1}},
        {"records out of use are not offered", {9, 4}, [](QWidget*) {}, "butOk", {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int16_t> buffer = c.before;
        frmCopyAreas dialog(layout, buffer, dialogs);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Copy areas"));
        // Before any move the two lists together show each of the five areas once, whatever the
        // buffer held.
        EXPECT_EQ(child<QListWidget>(&dialog, "ListAreas")->count() +
                      child<QListWidget>(&dialog, "ListAreasAll")->count(),
                  5);
        c.moves(&dialog);
        // Only Cancel asks here; an answer queued for the other endings would stay unused and fail
        // TearDown.
        if (QByteArray(c.finish) == "butCancel")
            dialogs.answerMessage(MessageResult::Ok);
        if (QByteArray(c.finish) == "close")
            dialog.close();
        else
            click(&dialog, c.finish);
        EXPECT_FALSE(dialog.isVisible());
        // Cancel keeps nothing, so the window leaves its buffer as it was.
        EXPECT_EQ(dialog.kept().has_value(), QByteArray(c.finish) != "butCancel");
        // After Cancel the optional is empty, so the comparison falls back to the starting buffer,
        // {1} in that case.
        EXPECT_EQ(dialog.kept().value_or(buffer), c.after);
    }
}
