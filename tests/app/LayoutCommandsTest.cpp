/*
 * Drives the layout editing commands of the main window through its buttons, toolbar, menu entries
 * and shortcuts, and checks the layout, the undo history and what the controls show. A test draws
 * a layout, queues the answers that the message, input and colour boxes will take, gives the
 * command and then reads the results. Dialogs and the wait for a paste point run inside the
 * command, so whatever acts in them has to be scheduled before the command is given. A refused or
 * cancelled command must leave neither an undo event nor a changed layout.
 */
#include "app/frmAssignAreas.h"
#include "app/frmCopyAreas.h"
#include "canvas/MaskIndicators.h"
#include "canvas/PolygonEditor.h"
#include "LayoutWindowFixture.h"
#include "program/StringTable.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace crosmel;

namespace {

using Points = std::vector<float>;

// Helpers for the commands on masks and areas, among them some that work the lists and buttons of
// the Assign areas and Copy areas dialogs.
class LayoutCommands : public LayoutWindowFixture {
protected:
    // Masks a, b, c with their own colours; areas p and s on a, q on b, r on c.
    void threeMasks() {
        // Masks get the indices 0 to 2 and areas 0 to 3 in the order given here; the number after
        // a square's name is its mask index. Mask a owns the first and the last area, so deleting
        // it touches both ends of the area table. Colours hold red in the low byte: 0x0000ff is
        // red.
        draw()
            .mask("a", 0x0000ff)
            .mask("b", 0x00ff00)
            .mask("c", 0xff0000)
            .square("p", 0, 0, 0)
            .square("q", 1, 20, 0)
            .square("r", 2, 40, 0)
            .square("s", 0, 60, 0);
        showLayout();
    }

    // Selects the area by its exact name in one list and clicks the tool button that moves it.
    // Exactly one entry may match, so names have to be unique within the list. ASSERT leaves just
    // this helper, not the calling lambda, which goes on to its next step.
    static void moveArea(QWidget* dialog, const char* list, const char* area, const char* button) {
        auto* from = dialog->findChild<QListWidget*>(QString::fromLatin1(list));
        const auto found = from->findItems(QString::fromLatin1(area), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << area;
        from->setCurrentItem(found.first());
        QTest::mouseClick(dialog->findChild<QToolButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    // For the dialogs' push buttons such as Ok and Cancel. The lookup goes by type as well as
    // name, so the QToolButton arrows of moveArea are not found here.
    static void press(QWidget* dialog, const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    // The entries' texts from top to bottom, so comparisons with the result also check the order.
    static QStringList listed(QWidget* dialog, const char* list) {
        QStringList names;
        auto* widget = dialog->findChild<QListWidget*>(QString::fromLatin1(list));
        for (int row = 0; row < widget->count(); ++row)
            names << widget->item(row)->text();
        return names;
    }
};

} // namespace

// Deleting mask 0 moves the later masks down by one, together with their colours, and the areas
// have to follow: an index of the deleted mask becomes -1 and a higher one drops by one.
TEST_F(LayoutCommands, DeletingTheFirstOfThreeMasksOrphansItsAreasAndOpensAssign) {
    threeMasks();
    dialogs.answerMessage(MessageResult::Yes);
    QStringList orphansListed;
    // Set up before the click because the dialog opens and closes within it; the list is copied
    // out while the dialog still exists.
    whenShown<frmAssignAreas>([&](frmAssignAreas* dialog) {
        orphansListed = listed(dialog, "ListAreasAll");
        dialog->close();
    });
    click("buttonDeleteMask");

    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Are you really going to delete mask:a"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Deleting mask"));
    EXPECT_EQ(dialogs.asked[0].icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.asked[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(orphansListed, (QStringList{"p", "s"}));
    EXPECT_EQ(maskNames(session->documents.layout()), (std::vector<QString>{"b", "c"}));
    EXPECT_EQ(session->documents.layout().Masks[0].Color, 0x00ff00);
    EXPECT_EQ(session->documents.layout().Masks[1].Color, 0xff0000);
    // From 0, 1, 2, 0: p and s lose their mask, q goes from 1 to 0 and r from 2 to 1.
    EXPECT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{-1, 0, 1, -1}));
    EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("b"));
    // The selector counts from 0, so two masks give a maximum of 1, while the status panel below
    // counts from 1.
    EXPECT_EQ(child<UpDownControl>("UpDownMask")->maximum(), 1);
    EXPECT_EQ(panel("Polygon status"), QStringLiteral("Mask:1 of 2 Area:1 of 4"));
    EXPECT_EQ(topEvent(), UndoEventType::DeleteMask);
}

// Two ways to keep the mask: the question answered No, and the refusal to delete the last one,
// which shows an error in place of the question.
TEST_F(LayoutCommands, DeleteMaskAnsweredNoOrRefused) {
    threeMasks();
    dialogs.answerMessage(MessageResult::No);
    command("mnuDeleteMask");
    EXPECT_EQ(maskNames(session->documents.layout()), (std::vector<QString>{"a", "b", "c"}));
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
    // No is a cancel: nothing to save.
    EXPECT_EQ(panel("Edit"), QStringLiteral("  _  :  _  "));

    // Setting the count by hand is enough to make a the last mask; the records of b and c stay in
    // the table behind it.
    session->documents.layout().MaskCount = 1;
    showLayout();
    dialogs.answerMessage(MessageResult::Ok);
    toolbar("DeleteMask");
    EXPECT_EQ(lastAsked().text, QStringLiteral("Can't delete the last mask"));
    EXPECT_EQ(lastAsked().title, QStringLiteral("Error"));
    EXPECT_EQ(lastAsked().icon, MessageIcon::Exclamation);
    EXPECT_EQ(session->documents.layout().MaskCount, 1);
}

// Adding accepts a name that is already taken, unlike renaming, which reports a clash.
TEST_F(LayoutCommands, AddMaskWithTheDefaultAnswerTwice) {
    for (int i = 0; i < 2; ++i)
        dialogs.answerInput(QStringLiteral("noname"));
    click("buttonAddMask");
    toolbar("AddMask");
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Enter new mask name"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Adding new mask"));
    EXPECT_EQ(dialogs.asked[0].defaultAnswer, QStringLiteral("noname"));
    // The box takes as many characters as the layout file holds of a name.
    EXPECT_EQ(dialogs.asked[0].maxLength, 30);
    EXPECT_EQ(maskNames(session->documents.layout()), (std::vector<QString>{"noname", "noname"}));
    // The mask just added becomes the current one: index 1 after the second.
    EXPECT_EQ(session->documents.layout().CurrentMask, 1);
    // Adding a mask records no undo event, so the history still stands at its base.
    EXPECT_TRUE(atBaseEvent(session->documents.history()));

    // Cancel, or no name, adds nothing and changes nothing.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional(QString())}) {
        // The two masks added above have changed the layout. Marking it saved clears that, so the
        // flag checked below can come only from this command.
        session->documents.history().markSaved();
        dialogs.answerInput(answer);
        command("mnuAddMask");
        EXPECT_EQ(session->documents.layout().MaskCount, 2);
        EXPECT_FALSE(session->documents.ChangeGraphData());
    }

    // The command leaves the table's last record free and then asks for no name.
    session->documents.layout().MaskCount = MaxMasksAddedByCommand;
    // Counted before the command, since the list already holds the boxes from the steps above.
    const std::size_t asked = dialogs.asked.size();
    command("mnuAddMask");
    EXPECT_EQ(dialogs.asked.size(), asked);
    EXPECT_EQ(session->documents.layout().MaskCount, MaxMasksAddedByCommand);
}

// Runs the rename commands over a table of names and answers. A clash asks whether to go on: Ok
// brings the name box back, Cancel keeps the old name.
TEST_F(LayoutCommands, RenameChecksForClashes) {
    threeMasks();
    // A mask read from a layout file keeps the padding of its 30 characters; the box proposes
    // the name without it, so that the user can type on at its end.
    session->documents.layout().Masks[1].Name = QStringLiteral("b").leftJustified(MaxNameLength);
    // One rename command and its outcome.
    struct Case {
        const char* name;
        const char* button;
        // Index into Masks or Areas, depending on the button.
        int entry;
        // One per opening of the name box; std::nullopt cancels it.
        std::vector<std::optional<QString>> answers;
        // Entry i answers the clash message that follows answers[i]. It may be shorter than
        // answers, as the last name typed can be free.
        std::vector<MessageResult> clashAnswers;
        const char* renamed; // nullptr: unchanged
        bool recorded;       // an undo event and a changed layout
    };
    // The cases share one layout and depend on their order. Mask 1 has to be tried with its padded
    // name before it becomes b2, and the last case starts from b2. "b  " typed for mask 0 clashes
    // with mask 1, so trailing spaces do not make a name different.
    const Case cases[] = {
        {"area to its own name", "buttonRenameArea", 1, {"q"}, {}, nullptr, false},
        {"area to a free name", "buttonRenameArea", 2, {"beta"}, {}, "beta", true},
        {"area clash given up",
         "buttonRenameArea",
         1,
         {"p"},
         {MessageResult::Cancel},
         nullptr,
         false},
        {"area clash, then free",
         "buttonRenameArea",
         1,
         {"p", "pp"},
         {MessageResult::Ok},
         "pp",
         true},
        {"mask clash with trailing spaces",
         "buttonRenameMask",
         0,
         {"b  "},
         {MessageResult::Cancel},
         nullptr,
         false},
        {"mask to its own name", "buttonRenameMask", 2, {"c"}, {}, nullptr, false},
        {"padded mask to its name", "buttonRenameMask", 1, {"b"}, {}, nullptr, false},
        {"padded mask to a longer name", "buttonRenameMask", 1, {"b2"}, {}, "b2", true},
        {"input cancelled", "buttonRenameMask", 1, {std::nullopt}, {}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A rename recorded by an earlier case would otherwise leave the layout marked as changed.
        session->documents.history().markSaved();
        const bool mask = QByteArray(c.button) == "buttonRenameMask";
        // The commands work on the current mask or area, so the entry is selected first.
        mask ? selectMask(c.entry) : selectArea(c.entry);
        // The name as stored, padding included. The box must propose it trimmed, but a rename that
        // changes nothing must leave the padding in place.
        const QString before = mask ? session->documents.layout().Masks[c.entry].Name
                                    : session->documents.layout().Areas[c.entry].Name;
        const std::int64_t events = session->documents.history().TopNumber();
        // Queued in the order the boxes open. For "area clash, then free" that is p, Ok for the
        // clash, then pp.
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            dialogs.answerInput(c.answers[i]);
            if (i < c.clashAnswers.size())
                dialogs.answerMessage(c.clashAnswers[i]);
        }
        // From here asked[0] is the name box and asked[1] the clash message, whatever the
        // selection or earlier cases asked.
        dialogs.asked.clear();
        click(c.button);

        EXPECT_EQ(dialogs.asked[0].text, Text(mask ? 3501 : 3508));
        EXPECT_EQ(dialogs.asked[0].title, Text(mask ? 3500 : 3507));
        EXPECT_EQ(dialogs.asked[0].defaultAnswer, before.trimmed());
        EXPECT_EQ(dialogs.asked[0].maxLength, 30);
        if (!c.clashAnswers.empty()) {
            EXPECT_EQ(dialogs.asked[1].text, Text(mask ? 3025 : 3024));
            EXPECT_EQ(dialogs.asked[1].buttons, MessageButtons::OkCancel);
        }
        const QString after = mask ? session->documents.layout().Masks[c.entry].Name
                                   : session->documents.layout().Areas[c.entry].Name;
        EXPECT_EQ(after, c.renamed ? QString::fromLatin1(c.renamed) : before);
        EXPECT_EQ(session->documents.history().TopNumber(), events + (c.recorded ? 1 : 0));
        EXPECT_EQ(session->documents.ChangeGraphData(), c.recorded);
        if (c.renamed) {
            EXPECT_EQ(child<QLineEdit>(mask ? "Mask" : "Area")->text(), after);
        }
    }
    // The newest event is still that of the last but one case, because the cancelled input
    // recorded nothing.
    EXPECT_EQ(child<QAction>("mnuUndo")->text(), QStringLiteral("Undo rename mask b to b2"));
}

// On a layout with neither masks nor areas, some commands return silently, while Assign areas and
// Copy areas show an error.
TEST_F(LayoutCommands, CommandsWithoutAMaskOrAreaDoNothing) {
    for (const char* button :
         {"buttonRenameMask", "buttonRenameArea", "cmdColor", "DeleteArea", "cmdResize"})
        click(button);
    command("mnuTransposition");
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
    // The first records are looked at directly, past the counts of zero, to show that no rename
    // wrote into them.
    EXPECT_TRUE(session->documents.layout().Masks[0].Name.isEmpty());
    EXPECT_TRUE(session->documents.layout().Areas[0].Name.isEmpty());
    EXPECT_FALSE(session->documents.ChangeGraphData());

    for (const char* entry : {"mnuAssignAreas", "mnuCopy"}) {
        dialogs.answerMessage(MessageResult::Ok);
        command(entry);
        EXPECT_EQ(lastAsked().title, QStringLiteral("Error"));
        EXPECT_EQ(lastAsked().icon, MessageIcon::Exclamation);
    }
    // The first box asked at all is the one from Assign areas, which also proves that the commands
    // above opened none.
    EXPECT_EQ(dialogs.asked[0].text, Text(3013));
    EXPECT_EQ(dialogs.asked[1].text, Text(3039));
}

TEST_F(LayoutCommands, DeletingTheOnlyAreaEmptiesTheLayout) {
    draw().mask("m", 255).area("t", 0, {0, 0, 100, 0, 0, 100, 0, 0});
    showLayout();
    click("DeleteArea");
    EXPECT_EQ(session->documents.layout().AreaCount, 0);
    EXPECT_FALSE(session->documents.layout().GraphDataPresent);
    EXPECT_FALSE(child<UpDownControl>("UpDownArea")->isEnabled());
    // Count minus one, hence -1 once no area is left.
    EXPECT_EQ(child<UpDownControl>("UpDownArea")->maximum(), -1);
    EXPECT_TRUE(child<QLineEdit>("Area")->text().isEmpty());
    EXPECT_EQ(topEvent(), UndoEventType::DeleteArea);
    // (50, 0) lies on the triangle's top edge from (0, 0) to (100, 0), so background there means
    // that the canvas was painted again without the area.
    EXPECT_EQ(canvas->grab().toImage().pixel(50, 0), canvas->surface().background());
}

TEST_F(LayoutCommands, TranspositionOfTheTriangleAndBack) {
    draw().mask("m", 255).area("t", 0, {0, 0, 100, 0, 0, 100, 0, 0});
    showLayout();
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_T));
    // Transposition swaps x and y of each point: the corner (100, 0) becomes (0, 100) and the
    // other way round.
    EXPECT_EQ(points(0), (Points{0, 0, 0, 100, 100, 0, 0, 0}));
    EXPECT_EQ(topEvent(), UndoEventType::Transposition);
    toolbar("Transposition");
    EXPECT_EQ(points(0), (Points{0, 0, 100, 0, 0, 100, 0, 0}));
    // The base event counts as 1 and each transposition adds its own. The second one restores the
    // points but does not take the first event back.
    EXPECT_EQ(session->documents.history().TopNumber(), 3);
}

TEST_F(LayoutCommands, MaskColourFromTheColourButton) {
    threeMasks();
    selectMask(1);
    dialogs.answerColor(QColor(10, 20, 30));
    click("cmdColor");
    EXPECT_EQ(lastAsked().title, QStringLiteral("Specify color for mask :b"));
    EXPECT_EQ(lastAsked().initialColor, QColor(0, 255, 0));
    // Red sits in the low byte: 10, 20, 30 are 0x0a, 0x14, 0x1e and give 0x1e140a.
    EXPECT_EQ(session->documents.layout().Masks[1].Color, 0x1e140a);
    EXPECT_EQ(topEvent(), UndoEventType::MaskColor);

    // Cancel changes nothing: no event, and the layout is as it was saved.
    session->documents.history().markSaved();
    dialogs.answerColor(std::nullopt);
    command("mnuMaskColor");
    EXPECT_EQ(session->documents.layout().Masks[1].Color, 0x1e140a);
    // Still the base event and the one colour change from above.
    EXPECT_EQ(session->documents.history().TopNumber(), 2);
    EXPECT_FALSE(session->documents.ChangeGraphData());
    EXPECT_EQ(child<QAction>("mnuUndo")->text(), QStringLiteral("Undo mask color b"));
}

TEST_F(LayoutCommands, TheMaskBoxSelectorAndColourButtonShowTheAddedMask) {
    draw().mask("1", 0x00ff00).square("p", 0, 0, 0);
    showLayout();
    auto* color = child<QToolButton>("cmdColor");
    // Reads the colour that the button really paints, at its centre, and not the one stored in the
    // layout.
    const auto buttonColour = [color] {
        return color->grab().toImage().pixel(color->width() / 2, color->height() / 2);
    };
    auto* selector = child<UpDownControl>("UpDownMask");
    // The record of the added mask never held a colour: black.
    dialogs.answerInput(QStringLiteral("Metal"));
    click("buttonAddMask");
    ASSERT_EQ(session->documents.layout().CurrentMask, 1);
    EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("Metal"));
    EXPECT_EQ(selector->value(), 1);
    EXPECT_EQ(buttonColour(), qRgb(0, 0, 0));
    dialogs.answerColor(QColor(0, 0, 255));
    click("cmdColor");
    EXPECT_EQ(session->documents.layout().Masks[1].Color, 0xff0000);
    EXPECT_EQ(buttonColour(), qRgb(0, 0, 255));
    // A command that has nothing to do with colours must leave the button on the current mask's
    // colour.
    toolbar("Transposition");
    EXPECT_EQ(buttonColour(), qRgb(0, 0, 255));
    // The next selector click starts from the added mask.
    QTest::mouseClick(selector->downButton(), Qt::LeftButton);
    // Down from 1 gives 0. A selector that had not followed the added mask would have had nowhere
    // to go from 0.
    EXPECT_EQ(session->documents.layout().CurrentMask, 0);
    EXPECT_EQ(buttonColour(), qRgb(0, 255, 0));
}

// The command is given twice, first by the button and then by Ctrl+R, yet the history grows by one
// event, from 1 to 2.
TEST_F(LayoutCommands, ResizeAreaPushesOneSnapshot) {
    threeMasks();
    click("cmdResize");
    EXPECT_TRUE(window->editor().resizingArea());
    // Resizing starts with no point of the area selected.
    EXPECT_EQ(window->editor().selectedPoint(), -1);
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(session->documents.history().TopNumber(), 2);
    EXPECT_EQ(topEvent(), UndoEventType::ResizeArea);
}

// Assign areas is judged by its result and not by the moves made in it: an area taken off its mask
// and put back counts as no change.
TEST_F(LayoutCommands, AssignMovingAwayAndBackPushesNothingAndCancelRestores) {
    threeMasks();
    whenShown<frmAssignAreas>([](frmAssignAreas* dialog) {
        moveArea(dialog, "ListAreas", "p", "butRight");
        moveArea(dialog, "ListAreasAll", "p", "butLeft");
        press(dialog, "butOk");
    });
    // Returns once the dialog has closed, so the checks below see the finished command.
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
    EXPECT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{0, 1, 2, 0}));
    EXPECT_FALSE(session->documents.ChangeGraphData()) << "every area is where it was";

    dialogs.answerMessage(MessageResult::Ok);
    whenShown<frmAssignAreas>([](frmAssignAreas* dialog) {
        moveArea(dialog, "ListAreas", "s", "butRight");
        press(dialog, "butCancel");
    });
    toolbar("AssignAreas");
    // s was already off its mask in the dialog when Cancel was pressed, and is back on mask 0.
    EXPECT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{0, 1, 2, 0}));
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
    EXPECT_FALSE(session->documents.ChangeGraphData());
    EXPECT_EQ(panel("Edit"), QStringLiteral("  _  :  _  "));
}

namespace {

// Adds areas whose extents make the paste offsets easy to follow, and the steps of copying and
// pasting. The copy buffer stays in the documents between the two, so one copy can serve several
// pastes.
class CopyPaste : public LayoutCommands {
protected:
    void SetUp() override {
        LayoutCommands::SetUp();
        // Together a and b span x from 90 to 200 and y from 80 to 320. The smallest x comes from b
        // and the smallest y from a, so an offset taken from one area alone would give wrong
        // points.
        draw()
            .mask("m", 255)
            .mask("n", 0)
            .area("a", 0, {120, 80, 200, 80, 200, 150, 120, 80})
            .area("b", 1, {90, 300, 110, 300, 100, 320, 90, 300});
        // Three more areas bring the count to five, so the first pasted one gets index 5.
        for (const char* name : {"c", "d", "e"})
            draw().square(name, 0, 700, 700);
        showLayout();
    }

    // Copies the named areas through the Copy areas dialog.
    void copy(std::initializer_list<const char*> names) {
        // Capturing an initializer_list does not copy its elements; they live until the caller's
        // statement ends. That is long enough, as the dialog runs inside the toolbar call below.
        whenShown<frmCopyAreas>([names](frmCopyAreas* dialog) {
            for (const char* name : names)
                moveArea(dialog, "ListAreasAll", name, "butLeft");
            press(dialog, "butOk");
        });
        toolbar("Copy");
    }

    // Pastes with the prefix "-", clicking the canvas at (x, y) while the command waits.
    void paste(int x, int y) {
        // The Paste command waits for its point in an event loop of its own and returns after
        // that. The timer is set before the command and fires inside that loop, where the button,
        // pointer and hint of the wait can be checked.
        QTimer::singleShot(0, window.get(), [this, x, y] {
            EXPECT_TRUE(pasteButton()->isChecked());
            EXPECT_EQ(pasteButton()->toolTip(), QStringLiteral("Do not paste"));
            EXPECT_EQ(canvas->mousePointer(), MousePointer::CrossHair);
            EXPECT_EQ(child<QLabel>("CanvasHint")->text(),
                      QStringLiteral("Click where the copied areas go"));
            left(x, y);
        });
        // The prefix is asked for after the point is clicked, but its answer has to be queued
        // before the command starts.
        dialogs.answerInput(QStringLiteral("-"));
        toolbar("Paste");
    }

    QAction* pasteButton() const { return window->toolbarButton(QStringLiteral("Paste")); }

    // The state after any end of a paste, be it done, cancelled or refused: button, tooltip and
    // pointer are back, no point is awaited and the picked one is reset to -1.
    void expectPasteEnded() {
        EXPECT_FALSE(pasteButton()->isChecked());
        EXPECT_EQ(pasteButton()->toolTip(), QStringLiteral("Paste areas"));
        EXPECT_EQ(canvas->mousePointer(), MousePointer::Default);
        EXPECT_FALSE(window->editor().pickWaiting(PickWait::PastePoint));
        EXPECT_EQ(session->PickedY, -1.0f);
    }
};

} // namespace

TEST_F(CopyPaste, PastesTheCopiedAreasAtThePointTwice) {
    copy({"a", "b"});
    // The buffer holds indices into the area table, not the areas themselves.
    EXPECT_EQ(session->documents.areaBuffer(), (std::vector<std::int16_t>{0, 1}));
    EXPECT_EQ(session->documents.layout().AreaCount, 5);
    EXPECT_FALSE(session->documents.ChangeGraphData());

    paste(500, 500);
    EXPECT_EQ(lastAsked().text, QStringLiteral("Enter name prefix to add for each area"));
    EXPECT_EQ(lastAsked().title, QStringLiteral("Add group prefix"));
    EXPECT_EQ(lastAsked().defaultAnswer, QStringLiteral("-"));
    ASSERT_EQ(session->documents.layout().AreaCount, 7);
    EXPECT_EQ(areaNames(session->documents.layout())[5], QStringLiteral("-a"));
    EXPECT_EQ(areaNames(session->documents.layout())[6], QStringLiteral("-b"));
    // The copy of b stays on b's mask.
    EXPECT_EQ(maskIndices(session->documents.layout())[6], 1);
    // The pair's smallest x (90, of b) and smallest y (80, of a) land on the point.
    EXPECT_EQ(points(5), (Points{530, 500, 610, 500, 610, 570, 530, 500}));
    // The offset is 500 - 90 = 410 in x and 500 - 80 = 420 in y, so b's first corner (90, 300)
    // lands on (500, 720).
    EXPECT_EQ(points(6), (Points{500, 720, 520, 720, 510, 740, 500, 720}));
    EXPECT_EQ(child<UpDownControl>("UpDownArea")->maximum(), 6);
    EXPECT_EQ(topEvent(), UndoEventType::PasteAreas);
    expectPasteEnded();

    // The same buffer again: the offset in x is now 20 - 90 = -70, which takes a's first corner
    // from 120 to 50. A second "-a" is accepted although the name exists.
    paste(20, 30);
    EXPECT_EQ(session->documents.layout().AreaCount, 9);
    EXPECT_EQ(areaNames(session->documents.layout())[7], QStringLiteral("-a"));
    EXPECT_EQ(points(7)[0], 50.0f);
}

TEST_F(CopyPaste, ASecondPasteCancelsTheWait) {
    copy({"c"});
    // Given from inside the wait of the first Paste, through the menu entry; it ends that wait and
    // starts no new one.
    QTimer::singleShot(0, window.get(), [this] { command("mnuPaste"); });
    toolbar("Paste");
    EXPECT_EQ(session->documents.layout().AreaCount, 5);
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
    expectPasteEnded();
}

TEST_F(CopyPaste, CancellingThePrefixPastesNothing) {
    copy({"a", "b"});
    // The point is accepted here, so that the paste gets as far as its prefix box, which is then
    // cancelled.
    QTimer::singleShot(0, window.get(), [this] { left(500, 500); });
    dialogs.answerInput(std::nullopt);
    toolbar("Paste");
    EXPECT_EQ(lastAsked().title, QStringLiteral("Add group prefix"));
    EXPECT_EQ(session->documents.layout().AreaCount, 5);
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
    EXPECT_FALSE(session->documents.ChangeGraphData());
    expectPasteEnded();
}

// Which buffers fit is the paste's table in the layout tests; here a refused one is reported
// and no point is waited for.
TEST_F(CopyPaste, RefusesABufferTooLargeForTheTable) {
    // Buffer and count are set by hand: 9998 areas and three more would make 10001, without having
    // to draw them.
    session->documents.areaBuffer() = {0, 1, 2};
    session->documents.layout().AreaCount = 9998;
    dialogs.answerMessage(MessageResult::Ok);
    toolbar("Paste");
    EXPECT_EQ(lastAsked().text, QStringLiteral("Program areas buffer is empty."));
    EXPECT_EQ(lastAsked().title, QStringLiteral("Error"));
    EXPECT_EQ(session->documents.layout().AreaCount, 9998);
    expectPasteEnded();
}

TEST_F(CopyPaste, RefusesAPointThatTakesTheCopiesOffThePlane) {
    copy({"a", "b"});
    // At the plane's right edge, the group of 110 units wide would cross x = 10000.
    auto* hscroll = child<QScrollBar>("HScroll");
    // Scrolled fully to the right, the click 50 pixels from the canvas edge leaves the group of
    // 110 about 60 units too wide.
    hscroll->setValue(hscroll->maximum());
    QTimer::singleShot(0, window.get(), [this] { left(canvas->width() - 50, 100); });
    toolbar("Paste");
    EXPECT_EQ(session->documents.layout().AreaCount, 5);
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
    EXPECT_TRUE(child<QLabel>("CanvasHint")
                    ->text()
                    .startsWith(QStringLiteral("Paste refused: the copied areas would reach "
                                               "outside the layout plane")))
        << child<QLabel>("CanvasHint")->text().toStdString();
    expectPasteEnded();
    // The next click starts an area, and the hint says what clicks do again.
    left(100, 100);
    EXPECT_TRUE(child<QLabel>("CanvasHint")->text().startsWith(QStringLiteral("Click to add")));
}

TEST_F(CopyPaste, CopyClosedWithAnEmptyListEmptiesTheBuffer) {
    copy({"a"});
    // The dialog opens with the areas of the last copy in its list. Taking the only one out and
    // closing the window, without Ok, still changes the buffer.
    whenShown<frmCopyAreas>([](frmCopyAreas* dialog) {
        moveArea(dialog, "ListAreas", "a", "butRight");
        dialog->close();
    });
    command("mnuCopy");
    // An empty buffer is a single -1, not a vector of size zero.
    EXPECT_EQ(session->documents.areaBuffer(), std::vector<std::int16_t>{-1});
    dialogs.answerMessage(MessageResult::Ok);
    command("mnuPaste");
    EXPECT_EQ(lastAsked().text, Text(3041));
}

// Runs commands between the second and third corner of a polygon. The unfinished area must keep
// its points and close normally afterwards.
TEST_F(LayoutCommands, CommandsGivenWhileAPolygonIsDrawnLeaveItToBeFinished) {
    struct Case {
        const char* name;
        // Queues the answers and gives the command; check then looks at the command's own effect
        // before the drawing goes on.
        std::function<void()> give;
        std::function<void()> check;
    };
    // Set from inside a dialog, as proof that it appeared; cleared before each command.
    bool opened = false;
    const Case cases[] = {
        {"delete mask",
         [&] {
             dialogs.answerMessage(MessageResult::Yes);
             whenShown<frmAssignAreas>([&](frmAssignAreas* dialog) {
                 opened = true;
                 dialog->close();
             });
             click("buttonDeleteMask");
         },
         [&] {
             EXPECT_TRUE(opened);
             EXPECT_EQ(maskNames(session->documents.layout()), (std::vector<QString>{"b", "c"}));
         }},
        {"assign areas",
         [&] {
             whenShown<frmAssignAreas>([&](frmAssignAreas* dialog) {
                 opened = true;
                 dialog->close();
             });
             command("mnuAssignAreas");
         },
         [&] { EXPECT_TRUE(opened); }},
        {"rename mask",
         [&] {
             dialogs.answerInput(QStringLiteral("poly"));
             click("buttonRenameMask");
         },
         [&] { EXPECT_EQ(session->documents.layout().Masks[0].Name, QStringLiteral("poly")); }},
        {"rename area",
         [&] {
             dialogs.answerInput(QStringLiteral("gate"));
             // The polygon being drawn already has its record, index 4 after p, q, r and s, and is
             // the current area, so it is the one renamed.
             click("buttonRenameArea");
         },
         [&] { EXPECT_EQ(session->documents.layout().Areas[4].Name, QStringLiteral("gate")); }},
        {"copy areas",
         [&] {
             whenShown<frmCopyAreas>([&](frmCopyAreas* dialog) {
                 opened = true;
                 // q has index 1, which is what the buffer must hold.
                 moveArea(dialog, "ListAreasAll", "q", "butLeft");
                 press(dialog, "butOk");
             });
             command("mnuCopy");
         },
         [&] {
             EXPECT_TRUE(opened);
             EXPECT_EQ(session->documents.areaBuffer(), std::vector<std::int16_t>{1});
         }},
        {"mask colour",
         [&] {
             dialogs.answerColor(QColor(1, 2, 3));
             click("cmdColor");
         },
         [&] { EXPECT_EQ(session->documents.layout().Masks[0].Color, 0x030201); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Commands such as the mask deletion change the layout for good, so no case may start from
        // the result of another.
        freshWindow();
        threeMasks();
        // Kept to show that the corners went to the new area and not into area 0.
        const std::vector<float> first = points(0);
        left(500, 500);
        left(600, 500);
        opened = false;
        c.give();
        c.check();
        // The drawing goes on where it was and closes as usual.
        left(600, 600);
        // The right click closes the polygon by repeating its first corner; it adds no corner of
        // its own.
        right();
        EXPECT_FALSE(window->editor().drawingPolygon());
        EXPECT_EQ(session->documents.layout().AreaCount, 5);
        EXPECT_EQ(points(4), (Points{500, 500, 600, 500, 600, 600, 500, 500}));
        EXPECT_EQ(points(0), first);
        // Compared with the current mask and not with a fixed index, because the first case
        // deletes a mask during the drawing.
        EXPECT_EQ(session->documents.layout().Areas[4].MaskIndex,
                  session->documents.layout().CurrentMask);
        EXPECT_EQ(child<QLineEdit>("Area")->text(), session->documents.layout().Areas[4].Name);
        // The closed area is painted with the others.
        EXPECT_NE(canvas->grab().toImage().pixel(550, 500), canvas->surface().background());
    }
}
