/*
 * Drives the dialog that inserts, appends or edits one line of the process route, using the keys
 * and clicks a user would. The dialog is modal, so a test hands over its checks as a function that
 * runs while the dialog is open, together with the key press that opens it. Inside, the controls
 * are looked up by object name, filled in and confirmed or cancelled. Afterwards the test reads
 * the route list, the selected line and the changed flag. A message that a step will bring up has
 * to be announced with expectMessage before that step.
 */
#include "route/RouteLine.h"
#include "RouteWindowFixture.h"
#include "support/LayoutBuilder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>

using namespace crosmel;

namespace {

// Picks an item from a combo box's list, as the user does with its drop-down.
void choose(QComboBox* combo, const QString& item) {
    // The match is exact, including case and blanks: the conductivity items end in a blank, so "n
    // " is found and "n" is not. A missing item gives -1.
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user. Sending it
    // by hand also makes it count when the item was already the current one, as in choosing MASK
    // twice.
    emit combo->activated(index);
}

// The step dialog's controls, found by name.
struct StepDialog {
    // The pointers belong to the dialog and are good only while it exists, so a StepDialog is made
    // inside the function that runs during the dialog. The button names run against their order on
    // the screen: Command2 is Ok and Command1 is Cancel.
    explicit StepDialog(QDialog& d)
        : dialog(d), Combo1(childOf<QComboBox>(d, "Combo1")),
          Combo2(childOf<QComboBox>(d, "Combo2")), Combo3(childOf<QComboBox>(d, "Combo3")),
          Text1(childOf<QLineEdit>(d, "Text1")), Text2(childOf<QLineEdit>(d, "Text2")),
          Text3(childOf<QLineEdit>(d, "Text3")), Text4(childOf<QLineEdit>(d, "Text4")),
          Text5(childOf<QLineEdit>(d, "Text5")), Ok(childOf<QPushButton>(d, "Command2")),
          Cancel(childOf<QPushButton>(d, "Command1")) {}

    QLabel* label(int n) const {
        // The temporary string lives until the call has returned, so its c_str() may be passed on
        // but not kept.
        return childOf<QLabel>(dialog, ("Label" + std::to_string(n)).c_str());
    }
    void ok() const { QTest::mouseClick(Ok, Qt::LeftButton); }

    QDialog& dialog;
    QComboBox *Combo1, *Combo2, *Combo3;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5;
    QPushButton *Ok, *Cancel;
};

class StepDialogTest : public RouteWindowFixture {
protected:
    // Opens the dialog with the Insert key and runs inside while it is open. The key press is the
    // second argument but happens first; the first function is called once the dialog is up.
    void insert(const std::function<void(StepDialog&)>& inside) {
        onModal(
            [&](QDialog& d) {
                StepDialog step(d);
                inside(step);
            },
            [&] { QTest::keyClick(List1, Qt::Key_Insert); });
    }
    // Return edits the selected line, so the row, counted from 0, is clicked before the key is
    // sent.
    void edit(int row, const std::function<void(StepDialog&)>& inside) {
        clickLine(row);
        onModal(
            [&](QDialog& d) {
                StepDialog step(d);
                inside(step);
            },
            [&] { QTest::keyClick(List1, Qt::Key_Return); });
    }
};

} // namespace

TEST_F(StepDialogTest, InsertOpensEmptyWithSubs) {
    insert([](StepDialog& s) {
        EXPECT_EQ(s.dialog.windowTitle(), QStringLiteral("Insert NewString"));
        EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("SUBS"));
        EXPECT_EQ(s.Combo1->count(), 6);
        // A type item is the letter and a blank, and the box shows it that way.
        EXPECT_EQ(s.Combo2->currentText(), QStringLiteral("p "));
        EXPECT_EQ(s.Combo2->count(), 5);
        EXPECT_EQ(s.Combo3->currentText(), QStringLiteral("POSI"));
        // Gathered into one list, so that a failure prints all the boxes together.
        const std::vector<QString> texts{s.Text1->text(), s.Text2->text(), s.Text3->text(),
                                         s.Text4->text(), s.Text5->text()};
        EXPECT_EQ(texts, (std::vector<QString>{"", "0", "0", "0", ""}));
        const std::vector<QString> captions{
            s.label(1)->text(), s.label(2)->text(), s.label(3)->text(), s.label(4)->text(),
            s.label(5)->text(), s.label(6)->text(), s.label(7)->text(), s.label(8)->text()};
        EXPECT_EQ(captions, (std::vector<QString>{"Operation", "Title", "type", "Impu", "Depth",
                                                  "Delta", "Title of exposure", "Polar"}));
        EXPECT_EQ(s.Ok->text(), QStringLiteral("Ok"));
        EXPECT_EQ(s.Cancel->text(), QStringLiteral("Cancel"));
        EXPECT_NE(childOf<QWidget>(s.dialog, "Frame1"), nullptr);
    });
}

TEST_F(StepDialogTest, EachOperationEnablesItsFields) {
    struct Case {
        const char* operation;
        const char* label4;
        const char* label5; // ETCH's value is its depth: no second "Depth" beside it
        // Combo2 Combo3 | Label2 Label3 Label5 Label6 Label7 Label8 | Text1 .. Text5
        std::string enabled;
    };
    // The digits follow the order given above, 1 for enabled. SUBS, "10 111000 11100", has the
    // type box on and the POSI/NEGA box off, labels 2, 3 and 5 on and 6 to 8 off, and the first
    // three text boxes on. ETCH comes a second time after DEPO, so that its fields are also
    // checked when an operation with more fields came before it.
    const Case cases[] = {
        {"SUBS", "Impu", "Depth", "10 111000 11100"},
        {"ETCH", "Depth", "", "00 100000 11000"},
        {"OXID", "Thick", "Depth", "00 100000 11000"},
        {"DEPO", "Thick", "Depth", "10 110000 11000"},
        {"ETCH", "Depth", "", "00 100000 11000"},
        {"DOPE", "Peak", "Depth", "10 011100 01110"},
        {"MASK", "Name of mask", "Depth", "01 100011 11001"},
    };
    // One dialog serves all the cases, so each operation has to undo what the one before had set.
    // MASK stands last because its caption for the type label stays.
    insert([&](StepDialog& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.operation);
            choose(s.Combo1, QString::fromLatin1(c.operation));
            std::string enabled;
            for (QWidget* w : {s.Combo2, s.Combo3})
                enabled += w->isEnabled() ? '1' : '0';
            enabled += ' ';
            // Label 4 is left out of the pattern; its changing caption is compared below.
            for (int n : {2, 3, 5, 6, 7, 8})
                enabled += s.label(n)->isEnabled() ? '1' : '0';
            enabled += ' ';
            for (QWidget* w : {s.Text1, s.Text2, s.Text3, s.Text4, s.Text5})
                enabled += w->isEnabled() ? '1' : '0';
            EXPECT_EQ(enabled, c.enabled);
            EXPECT_EQ(s.label(4)->text(), QString::fromLatin1(c.label4));
            EXPECT_EQ(s.label(5)->text(), QString::fromLatin1(c.label5));
            EXPECT_EQ(s.label(2)->text(), QStringLiteral("Title"));
        }
        // Once MASK has been chosen the type label keeps its photoresist caption.
        EXPECT_EQ(s.label(3)->text(), QStringLiteral("Photoresist"));
    });
}

TEST_F(StepDialogTest, ChoosingAnOperationResetsWhatItMust) {
    // The steps build on each other in one dialog; a changed order would change the expected
    // values, because what an operation clears depends on the one chosen before.
    insert([](StepDialog& s) {
        choose(s.Combo1, QStringLiteral("MASK"));
        EXPECT_EQ(s.Text2->text(), QString()) << "MASK clears the value box";
        // A name other than the default, so that the following choices show whether the box was
        // kept or reset.
        typeInto(s.Text2, QStringLiteral("m1"));
        choose(s.Combo1, QStringLiteral("MASK"));
        EXPECT_EQ(s.Text2->text(), QStringLiteral("m1")) << "MASK again keeps the mask name";
        // Values that SUBS has to throw away further down. OXID comes in between to show that not
        // every change of operation touches the value box.
        typeInto(s.Text5, QStringLiteral("Exp"));
        typeInto(s.Text4, QStringLiteral("7"));
        choose(s.Combo1, QStringLiteral("OXID"));
        EXPECT_EQ(s.Text2->text(), QStringLiteral("m1")) << "OXID keeps the value box";
        choose(s.Combo1, QStringLiteral("SUBS"));
        EXPECT_EQ(s.Text4->text(), QStringLiteral("0"));
        EXPECT_EQ(s.Text5->text(), QString());
        choose(s.Combo1, QStringLiteral("MASK"));
        EXPECT_EQ(s.Text2->text(), QString()) << "MASK after SUBS clears the mask name";
        typeInto(s.Text2, QStringLiteral("5"));
        choose(s.Combo1, QStringLiteral("ETCH"));
        EXPECT_EQ(s.Text2->text(), QStringLiteral("0")) << "ETCH resets the value when inserting";
        // Typing a keyword chooses that operation.
        s.Combo1->lineEdit()->clear();
        // Typed key by key without choosing an item, so the fields must follow the text of the box
        // and not just a selection from the list. DOPE has no title, but it uses Text4.
        QTest::keyClicks(s.Combo1->lineEdit(), QStringLiteral("DOPE"));
        EXPECT_FALSE(s.Text1->isEnabled());
        EXPECT_TRUE(s.Text4->isEnabled());
    });
}

// Which names are offered is the layout's table; here the drop-down beside the value box.
// Typing an operation into the box replaces the proposed one, however the box got the focus.
TEST_F(StepDialogTest, OperationBoxSelectsItsTextOnFocus) {
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::MouseFocusReason}) {
        SCOPED_TRACE(reason);
        insert([&](StepDialog& s) {
            // Focus events reach only the active window, so the dialog is made active before the
            // focus is moved.
            QApplication::setActiveWindow(&s.dialog);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&s.dialog));
            // The focus is put elsewhere first; otherwise Combo1 might have it already and would
            // get no focus event.
            s.Text1->setFocus(Qt::OtherFocusReason);
            s.Combo1->setFocus(reason);
            // Lets anything that the focus change has queued run before the typing starts.
            QCoreApplication::processEvents();
            // Were the proposed SUBS not selected, these letters would be added to it instead of
            // replacing it.
            QTest::keyClicks(s.Combo1, QStringLiteral("MASK"));
            EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("MASK"));
        });
    }
}

TEST_F(StepDialogTest, MaskOffersTheLayoutsMasksAndTakesAnyName) {
    // The first name is padded with blanks, which the list has to leave off: "Active" is what is
    // offered.
    LayoutBuilder(session->documents.layout())
        .mask("Active                        ")
        .mask("Poly")
        .mask("Gate");
    insert([](StepDialog& s) {
        auto* dropDown = childOf<QAction>(s.dialog, "cmdMaskNames");
        ASSERT_NE(dropDown, nullptr);
        EXPECT_FALSE(dropDown->isVisible()) << "SUBS has no mask";
        choose(s.Combo1, QStringLiteral("MASK"));
        EXPECT_TRUE(dropDown->isVisible());
        ASSERT_NE(s.Text2->completer(), nullptr);

        // The drop-down lists every mask; the arrow keys and Enter take one.
        dropDown->trigger();
        QAbstractItemView* list = s.Text2->completer()->popup();
        ASSERT_TRUE(list->isVisible());
        QStringList listed;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            listed << list->model()->index(row, 0).data().toString();
        EXPECT_EQ(listed, (QStringList{"Active", "Poly", "Gate"}));
        // No row is current when the list opens, so the first Down goes to Active and the second
        // to Poly.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(s.Text2->text(), QStringLiteral("Poly"));

        // Typing offers the names it begins.
        s.Text2->clear();
        QTest::keyClicks(s.Text2, QStringLiteral("G"));
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(s.Text2->completer()->currentCompletion(), QStringLiteral("Gate"));
        // Closes the list, so that the following keys go to the boxes and not to the pop-up.
        QTest::keyClick(list, Qt::Key_Escape);

        // Any other name is still taken.
        typeInto(s.Text2, QStringLiteral("Metal"));
        typeInto(s.Text1, QStringLiteral("M"));
        typeInto(s.Text5, QStringLiteral("E"));
        s.ok();
    });
    // The line's order is not that of the boxes: title, title of exposure from Text5, mask name
    // from Text2, then the lighting.
    EXPECT_EQ(routeLines(), QStringList{"1 MASK M E Metal POSI"});

    insert([](StepDialog& s) {
        // MASK is chosen first so that there is a completer for ETCH to take away.
        choose(s.Combo1, QStringLiteral("MASK"));
        choose(s.Combo1, QStringLiteral("ETCH"));
        EXPECT_FALSE(childOf<QAction>(s.dialog, "cmdMaskNames")->isVisible());
        EXPECT_EQ(s.Text2->completer(), nullptr) << "a depth is no mask name";
    });
}

TEST_F(StepDialogTest, OkChecksTrimsAndWritesTheLine) {
    // What is typed, and either the message that refuses it or the line that it makes; just one of
    // message and line is filled.
    struct Case {
        const char* name;
        const char* operation;
        const char* title;
        const char* value;    // Text2
        const char* exposure; // Text5
        const char* depth;    // Text3
        const char* message;  // empty when the line is written
        const char* line;
    };
    // Title, value and exposure title are trimmed, but the depth is not: " 5 " after the
    // separating blank gives "1 SUBS Base p 0  5 ". Only fields that the operation uses are
    // checked, so OXID passes with an empty depth and DOPE with an empty title. The last 0 of the
    // DOPE line is what Text4 held from the start.
    const Case cases[] = {
        {"empty title", "SUBS", "", "0", "", "0", "Some of important fields are empty!!!", ""},
        {"title of blanks", "SUBS", "   ", "0", "", "0", "Some of important fields are empty!!!",
         ""},
        {"disabled depth may be empty", "OXID", "Ox1", "0", "", "", "", "1 OXID Ox1 0"},
        {"title is trimmed", "SUBS", "  Base  ", " 1E15 ", "", "5", "", "1 SUBS Base p 1E15 5"},
        {"title with a space", "SUBS", "Ba se", "0", "", "0",
         "Some of value of important fields have a spaces", ""},
        {"mask name with a space", "MASK", "Gate", "m 1", "Exp1", "0",
         "Some of value of important fields have a spaces", ""},
        {"empty exposure title", "MASK", "Gate", "m1", "", "0",
         "Some of important fields are empty!!!", ""},
        {"mask", "MASK", "Gate", "m1", " Exp1", "0", "", "1 MASK Gate Exp1 m1 POSI"},
        {"dope without title", "DOPE", "", "1", "", "2", "", "1 DOPE p 1 2 0"},
        {"depth taken as typed", "SUBS", "Base", "0", "", " 5 ", "", "1 SUBS Base p 0  5 "},
        {"unknown operation", "SUBX", "Base", "0", "", "0", "Unknown operation", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadRoute({});
        // Clears the changed flag, so that the check at the end speaks of this insertion alone.
        window->documents().routeSaved();
        const bool refused = *c.message != '\0';
        // Announced before the dialog opens, because the message comes up inside ok().
        if (refused)
            expectMessage();
        insert([&](StepDialog& s) {
            s.Combo1->lineEdit()->clear();
            // Typed instead of chosen, since SUBX is not in the list and choose would fail on it.
            QTest::keyClicks(s.Combo1->lineEdit(), QString::fromLatin1(c.operation));
            typeInto(s.Text1, QString::fromLatin1(c.title));
            typeInto(s.Text2, QString::fromLatin1(c.value));
            typeInto(s.Text3, QString::fromLatin1(c.depth));
            typeInto(s.Text5, QString::fromLatin1(c.exposure));
            s.ok();
            // A refused entry leaves the dialog open for correction; an accepted one closes it.
            EXPECT_EQ(s.dialog.isVisible(), refused);
            // An entry refused for its spaces keeps the trimmed text.
            if (QByteArray(c.message).contains("spaces")) {
                EXPECT_EQ(s.Text1->text(), QString::fromLatin1(c.title).trimmed());
            }
        });
        if (refused) {
            EXPECT_EQ(lastMessage().text, QString::fromLatin1(c.message));
            EXPECT_EQ(lastMessage().title, ProgramTitle);
            EXPECT_EQ(lastMessage().buttons, MessageButtons::Ok);
            // A refusal must leave no trace: no line in the list and no unsaved change.
            EXPECT_EQ(List1->count(), 0);
            EXPECT_FALSE(window->documents().ChangeCurData());
        } else {
            EXPECT_EQ(routeLines(), QStringList{QString::fromLatin1(c.line)});
            EXPECT_TRUE(window->documents().ChangeCurData());
        }
    }
}

// Where a step goes is the route editing's table; here the dialog's step reaches the list, marks
// a route as present and gives the focus back.
TEST_F(StepDialogTest, InsertPutsTheLineInFrontOfTheSelectedOne) {
    struct Case {
        const char* name;
        QStringList route;
        int selected;
        QStringList expected;
        int expectedSelection;
    };
    const Case cases[] = {
        {"empty route", {}, -1, {"1 ETCH New 0"}, 0},
        {"line 3 selected",
         {"1 OXID A 1", "2 OXID B 1", "3 OXID C 1", "4 OXID D 1"},
         2,
         {"1 OXID A 1", "2 OXID B 1", "3 ETCH New 0", "4 OXID C 1", "5 OXID D 1"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadRoute(c.route, c.selected);
        // The focus is taken off the list first; otherwise finding it there at the end would prove
        // nothing. The Insert key still arrives, because keyClick sends it to the list directly.
        window->findChild<QWidget*>(QStringLiteral("Picture1"))->setFocus();
        insert([](StepDialog& s) {
            choose(s.Combo1, QStringLiteral("ETCH"));
            typeInto(s.Text1, QStringLiteral("New"));
            s.ok();
        });
        EXPECT_EQ(routeLines(), c.expected);
        EXPECT_EQ(selectedLine(), c.expectedSelection);
        EXPECT_TRUE(window->documents().DataPresent());
        EXPECT_TRUE(window->documents().ChangeCurData());
        EXPECT_EQ(window->focusWidget(), List1) << "the focus goes back to the route list";
    }
}

TEST_F(StepDialogTest, AppendStepBuildsTheRouteTopDown) {
    struct Step {
        const char* operation;
        const char* title;
    };
    // From the menu entry, the route list's pop-up menu and the shortcut, with or without a
    // selected line: the new line always goes after the last one and becomes the selected one.
    const std::function<void()> appenders[] = {
        [this] { trigger("mnuAppendSt"); },
        [this] { QTest::keyClick(List1, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier); },
        [this] { child<QAction>("mnuAppendStr")->trigger(); },
    };
    const Step steps[] = {
        {"SUBS", "Si"}, {"OXID", "Ox"}, {"DEPO", "Resist"}, {"ETCH", "Open"}, {"OXID", "Gate"}};
    int appended = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        // The window takes the shortcut once it is active again after the last dialog.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // From here the first line is selected instead of the last, so the fourth step shows that
        // appending does not depend on the selection.
        if (appended == 3)
            clickLine(0);
        onModal(
            [&](QDialog& d) {
                StepDialog s(d);
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Append NewString"));
                choose(s.Combo1, QString::fromLatin1(step.operation));
                typeInto(s.Text1, QString::fromLatin1(step.title));
                typeInto(s.Text2, QStringLiteral("1"));
                s.ok();
            },
            appenders[appended % 3]);
        ++appended;
        EXPECT_EQ(List1->count(), appended);
        // The row of the new line is one less than the count, as rows start at 0.
        EXPECT_EQ(selectedLine(), appended - 1);
    }
    // Each operation writes its own fields: OXID and ETCH have no type, and only SUBS adds the
    // depth, still 0.
    EXPECT_EQ(routeLines(), (QStringList{"1 SUBS Si p 1 0", "2 OXID Ox 1", "3 DEPO Resist p 1",
                                         "4 ETCH Open 1", "5 OXID Gate 1"}));
    EXPECT_TRUE(window->documents().DataPresent());
    EXPECT_TRUE(window->documents().ChangeCurData());
    EXPECT_EQ(child<QAction>("mnuUndo")->text(), QStringLiteral("Undo append line 5"));
}

TEST_F(StepDialogTest, TheTypeListShowsEachDescriptionBesideItsLetter) {
    insert([](StepDialog& s) {
        // The descriptions are added by the view's delegate when it draws, so the items themselves
        // keep the short text that goes into the route line. The cast gives null if another kind
        // of delegate is set.
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(s.Combo2->view()->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        QStringList shown;
        for (int i = 0; i < s.Combo2->count(); ++i)
            shown << delegate->displayText(s.Combo2->itemText(i), QLocale());
        EXPECT_EQ(shown, (QStringList{"p  PType", "n  NType", "O  Oxidize", "M  Metalize",
                                      "F  Fotoresist"}));
        // Choosing an item still puts the type item, letter and blank, into the box.
        choose(s.Combo2, QStringLiteral("n "));
        EXPECT_EQ(s.Combo2->currentText(), QStringLiteral("n "));
    });
}

TEST_F(StepDialogTest, BoxesRefuseCharactersThatTheRouteFileCannotStore) {
    insert([](StepDialog& s) {
        // The type box is included through its line edit, as it can be typed into like the others.
        for (QWidget* box : std::initializer_list<QWidget*>{s.Text1, s.Text2, s.Text3, s.Text4,
                                                            s.Text5, s.Combo2->lineEdit()}) {
            auto* line = qobject_cast<QLineEdit*>(box);
            SCOPED_TRACE(box->objectName().toStdString());
            // The dialog opens with SUBS, which turns some of these boxes off; a disabled box
            // would take no keys.
            line->setEnabled(true);
            line->clear();
            // The refused characters drop out one by one and the typing goes on behind them, so
            // the final x still arrives.
            typeCharacters(line, QStringLiteral("G\u00e4te\u20ac\u0416x"));
            // Latin-1 holds the umlaut but neither the euro sign nor the Cyrillic letter.
            EXPECT_EQ(line->text(), QStringLiteral("G\u00e4tex"));
        }
    });
}

TEST_F(StepDialogTest, EditFillsTheDialogFromTheLineAndReplacesIt) {
    struct Case {
        const char* line;
        const char* operation;
        std::vector<QString> boxes; // Text1 .. Text5, Combo2, Combo3
    };
    // A line's fields go to different boxes for each operation. DOPE has no title, so its 1, 2 and
    // 3 fill Text2, Text3 and Text4; MASK puts Exp1 into Text5 and m1 into Text2. A box without a
    // field in the line shows its default. The first line has double blanks, which reading must
    // skip.
    const Case cases[] = {
        {"2 SUBS Base  p  1E15 5", "SUBS", {"Base", "1E15", "5", "0", "", "p ", "POSI"}},
        {"2 DEPO Poly p 0", "DEPO", {"Poly", "0", "0", "0", "", "p ", "POSI"}},
        {"2 ETCH Win 5", "ETCH", {"Win", "5", "0", "0", "", "p ", "POSI"}},
        {"2 DOPE n 1 2 3", "DOPE", {"", "1", "2", "3", "", "n ", "POSI"}},
        {"2 MASK Gate Exp1 m1 NEGA", "MASK", {"Gate", "m1", "0", "0", "Exp1", "p ", "NEGA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        loadRoute({});
        loadRoute({"1 OXID A 1", QString::fromLatin1(c.line), "3 OXID C 1"});
        // Starts from a saved route, so that the changed flag below can come only from the Ok in
        // this dialog.
        window->documents().routeSaved();
        edit(1, [&](StepDialog& s) {
            EXPECT_EQ(s.dialog.windowTitle(), QStringLiteral("Edit String"));
            EXPECT_EQ(s.Combo1->currentText(), QString::fromLatin1(c.operation));
            const std::vector<QString> boxes{
                s.Text1->text(), s.Text2->text(),         s.Text3->text(),        s.Text4->text(),
                s.Text5->text(), s.Combo2->currentText(), s.Combo3->currentText()};
            EXPECT_EQ(boxes, c.boxes);
            // Nothing was altered, yet Ok writes the line again and the route counts as changed.
            s.ok();
            EXPECT_FALSE(s.dialog.isVisible());
        });
        // Written back with single spaces and its position's number; the others are untouched.
        const QString written = routeLines().value(1);
        EXPECT_TRUE(written.startsWith(QStringLiteral("2 ") + QString::fromLatin1(c.operation)));
        EXPECT_FALSE(written.contains(QStringLiteral("  "))) << written.toStdString();
        EXPECT_EQ(routeLines().value(2), QStringLiteral("3 OXID C 1"));
        EXPECT_EQ(selectedLine(), 1);
        EXPECT_TRUE(window->documents().ChangeCurData());
    }
    // Still the route of the last case: the MASK line comes back exactly as it was loaded.
    EXPECT_EQ(routeLines().value(1), QStringLiteral("2 MASK Gate Exp1 m1 NEGA"));
}

TEST_F(StepDialogTest, EditOfTheDepoExampleWritesItBack) {
    // The second line carries the number 7 on purpose. It is written back as 2, because the number
    // follows the position and not the old text.
    loadRoute({"1 SUBS Base p 0 0", "7 OXID Ox1 0"});
    edit(1, [](StepDialog& s) {
        choose(s.Combo1, QStringLiteral("DEPO"));
        typeInto(s.Text1, QStringLiteral("Poly"));
        typeInto(s.Text2, QStringLiteral("0"));
        s.ok();
    });
    EXPECT_EQ(routeLines(), (QStringList{"1 SUBS Base p 0 0", "2 DEPO Poly p 0"}));
}

TEST_F(StepDialogTest, EditCancelledLeavesTheLine) {
    loadRoute({"1 MASK Gate Exp1 m1 POSI"});
    edit(0, [](StepDialog& s) {
        typeInto(s.Text2, QStringLiteral("other"));
        // Cancel must drop the typed mask name; the line and the changed flag both stay as they
        // were.
        QTest::mouseClick(s.Cancel, Qt::LeftButton);
    });
    EXPECT_EQ(routeLines(), QStringList{"1 MASK Gate Exp1 m1 POSI"});
    EXPECT_FALSE(window->documents().ChangeCurData());
}

TEST_F(StepDialogTest, LinesThatCannotBeReadAreReportedAndKept) {
    struct Case {
        const char* line;
        QString message;
    };
    // Keywords are compared with their case, so subs is unknown. The blank behind POSI counts as
    // part of that field and makes it unknown, too. The last line ends before its value.
    const Case cases[] = {
        {"1 subs Base p 0 0", "Unknown operation"},
        {"1 SUBS Base x 0 0", "Unknown type of conductivity"},
        {"1 MASK Gate Exp1 m1 POSI ", "Unknown type of character lighting"},
        {"1 OXID Ox1", readErrorText(ReadError::MissingField)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        loadRoute({});
        loadRoute({QString::fromLatin1(c.line)}, 0);
        expectMessage();
        // Sent directly and not through edit, since no step dialog opens for such a line, only the
        // message.
        QTest::keyClick(List1, Qt::Key_Return);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(lastMessage().text, c.message);
        EXPECT_EQ(lastMessage().title, QStringLiteral("Error!"));
        // The line stays in the list just as it was loaded, and the route does not count as
        // changed.
        EXPECT_EQ(routeLines(), QStringList{QString::fromLatin1(c.line)});
        EXPECT_FALSE(window->documents().ChangeCurData());
    }
}

TEST_F(StepDialogTest, AMissingTypeFileIsReportedInsteadOfOpeningTheDialog) {
    // Removed when the window is already there: the type file is needed at the moment the dialog
    // is to open.
    QFile::remove(folder.path(QStringLiteral("crosmel.typ")));
    loadRoute({"1 OXID Ox1 0"}, 0);
    // Inserting and editing both need the types, so each key has to bring the message, and each
    // needs its own expectMessage.
    for (Qt::Key key : {Qt::Key_Insert, Qt::Key_Return}) {
        expectMessage();
        QTest::keyClick(List1, key);
        EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("crosmel.typ")));
        EXPECT_EQ(routeLines(), QStringList{"1 OXID Ox1 0"});
    }
}
