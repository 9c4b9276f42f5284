/*
 * Drives the modal type editor with mouse and key events and checks what its widgets show and
 * which bytes end up in crosmel.typ. openEditor gives the menu command and hands a callback the
 * dialog's controls as a TypeEditor; the callback clicks and checks while the dialog is up. What
 * Save or Cancel did to the file is read once openEditor has returned. The editor reads the file
 * as it opens, so a test that needs other contents writes them first. A row in one list stands for
 * the same row in the other two, and they must stay in step.
 */
#include "RouteWindowFixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace crosmel;

namespace {

// A line holds the abbreviation, a space, the description and one last character for the colour,
// whose code less 50 is the index into ColorCombo. '7' is 55 and gives 5, '<' is 60 and gives 10.
// The space before '<' belongs to the description.
const QByteArray DefaultFile =
    "p PType7\r\nn NType3\r\nO Oxidize4\r\nM Metalize5\r\nF Fotoresist <\r\n";

// The type editor's controls, found by name.
struct TypeEditor {
    explicit TypeEditor(QDialog& d)
        : dialog(d), List1(childOf<QListWidget>(d, "List1")),
          List2(childOf<QListWidget>(d, "List2")), TempList(childOf<QListWidget>(d, "TempList")),
          Label6(childOf<QLabel>(d, "Label6")), Shape1(childOf<QWidget>(d, "Shape1")),
          Shape2(childOf<QWidget>(d, "Shape2")), Text1(childOf<QLineEdit>(d, "Text1")),
          Text2(childOf<QLineEdit>(d, "Text2")), ColorCombo(childOf<QComboBox>(d, "ColorCombo")) {}

    void click(const char* button) const {
        QTest::mouseClick(childOf<QPushButton>(dialog, button), Qt::LeftButton);
    }
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself. The row has to exist, since item() returns null for one outside the list.
    void clickEntry(QListWidget* list, int row) const {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // The order is List1, List2, TempList. -1 stands for a list with no current row, which is not
    // the same as a list with nothing selected.
    std::vector<int> rows() const {
        return {List1->currentRow(), List2->currentRow(), TempList->currentRow()};
    }
    QStringList entries(const QListWidget* list) const {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
        return items;
    }
    // Reads the palette's Window colour given to the shape, not painted pixels.
    QColor preview(const QWidget* shape) const { return shape->palette().color(QPalette::Window); }

    // Refers to the dialog that onModal passes in, so a TypeEditor must not outlive the callback.
    QDialog& dialog;
    QListWidget *List1, *List2, *TempList;
    QLabel* Label6;
    QWidget *Shape1, *Shape2;
    QLineEdit *Text1, *Text2;
    QComboBox* ColorCombo;
};

const QColor Grey(192, 192, 192);

class TypeDescription : public RouteWindowFixture {
protected:
    // An ASSERT_ that fails in the callback returns from the callback alone; the test goes on
    // after openEditor.
    void openEditor(const std::function<void(TypeEditor&)>& inside) {
        onModal(
            [&](QDialog& d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Type Description"));
                TypeEditor editor(d);
                inside(editor);
            },
            [&] { trigger("mnuTypeDescription"); });
    }
    QByteArray typeFile() const { return folder.read(QStringLiteral("crosmel.typ")); }
};

} // namespace

TEST_F(TypeDescription, ListsTheTypesAndShowsTheSelectedColour) {
    openEditor([](TypeEditor& e) {
        EXPECT_EQ(e.entries(e.List1), (QStringList{"p", "n", "O", "M", "F"}));
        EXPECT_EQ(e.entries(e.List2),
                  (QStringList{"PType", "NType", "Oxidize", "Metalize", "Fotoresist "}));
        // The colour indices as text, worked out from the last characters in DefaultFile: '3' is
        // 51, which gives 1.
        EXPECT_EQ(e.entries(e.TempList), (QStringList{"5", "1", "2", "3", "10"}));
        EXPECT_FALSE(e.TempList->isVisible());
        EXPECT_EQ(e.rows(), (std::vector<int>{-1, -1, -1}));
        EXPECT_EQ(e.Label6->text(), QString());
        EXPECT_EQ(e.preview(e.Shape1), Grey);
        // Row 4 holds colour 10, Light Green, and row 0 below holds colour 5, Magenta. A click in
        // either visible list moves the other two.
        e.clickEntry(e.List2, 4);
        EXPECT_EQ(e.rows(), (std::vector<int>{4, 4, 4}));
        EXPECT_EQ(e.Label6->text(), QStringLiteral("Light Green"));
        EXPECT_EQ(e.preview(e.Shape1), QColor(0, 255, 0));
        e.clickEntry(e.List1, 0);
        EXPECT_EQ(e.rows(), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(e.Label6->text(), QStringLiteral("Magenta"));
    });
}

TEST_F(TypeDescription, AClickBelowTheEntriesIsFollowedByTheOtherLists) {
    openEditor([](TypeEditor& e) {
        for (QListWidget* list : {e.List2, e.List1}) {
            SCOPED_TRACE(list->objectName().toStdString());
            e.clickEntry(list, 2);
            const QRect last = list->visualItemRect(list->item(list->count() - 1));
            // The click goes 10 pixels below the last entry. Were the list not tall enough for
            // that, it would miss the empty part of the viewport.
            ASSERT_LT(last.bottom() + 10, list->viewport()->height());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(last.center().x(), last.bottom() + 10));
            // All three lists and the preview show the same entry, or none.
            const int shown = list->selectedItems().isEmpty() ? -1 : list->currentRow();
            // Qt keeps the current row and the selection apart, and a current row can outlast a
            // cleared selection. Reading a list without a selection as -1 accepts either outcome,
            // as long as the lists agree.
            for (QListWidget* each : {e.List1, e.List2, e.TempList}) {
                EXPECT_EQ(each->selectedItems().isEmpty() ? -1 : each->currentRow(), shown)
                    << each->objectName().toStdString();
            }
            EXPECT_EQ(e.Label6->text(),
                      shown < 0 ? QString()
                                : e.ColorCombo->itemText(e.TempList->item(shown)->text().toInt()));
        }
    });
}

TEST_F(TypeDescription, ShowsNothingSelectedOnceTheWindowIsActive) {
    // The first list takes the focus when the window opens; it must not make an entry look
    // selected that Remove would then ignore.
    openEditor([](TypeEditor& e) {
        // Focus events depend on the window being active; without it the checks below could pass
        // with nothing tested.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e.dialog));
        // List2 comes first so that List1 has lost the focus by its turn; setFocus on a widget
        // that already has it sends no focus event.
        for (QListWidget* list : {e.List2, e.List1}) {
            SCOPED_TRACE(list->objectName().toStdString());
            list->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            // A Qt item view with no current item makes its first one current when the keyboard
            // brings it the focus. The rows must read -1 all the same.
            EXPECT_EQ(e.rows(), (std::vector<int>{-1, -1, -1}));
            EXPECT_TRUE(e.List1->selectedItems().isEmpty());
            EXPECT_EQ(e.Label6->text(), QString());
            EXPECT_EQ(e.preview(e.Shape1), Grey);
        }
    });
}

TEST_F(TypeDescription, KeysMoveTheThreeListsTogetherOneLineAtATime) {
    struct Case {
        const char* name;
        int start;
        Qt::Key key;
        int expected;
    };
    // The page keys move by a single line like the arrows: Page Down from 1 gives 2, where End
    // gives 4. At either end the row stays put and does not wrap round.
    const Case cases[] = {
        {"down", 1, Qt::Key_Down, 2},
        {"up", 1, Qt::Key_Up, 0},
        {"up at the top", 0, Qt::Key_Up, 0},
        {"down at the bottom", 4, Qt::Key_Down, 4},
        {"home", 3, Qt::Key_Home, 0},
        {"end", 1, Qt::Key_End, 4},
        {"page down", 1, Qt::Key_PageDown, 2},
        {"page up", 3, Qt::Key_PageUp, 2},
        {"page up at the top", 0, Qt::Key_PageUp, 0},
    };
    openEditor([&](TypeEditor& e) {
        // With no current line the list goes to the first one, and so do the others.
        QTest::keyClick(e.List2, Qt::Key_Up);
        EXPECT_EQ(e.rows(), (std::vector<int>{0, 0, 0}));
        for (QListWidget* list : {e.List1, e.List2}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(list->objectName().toStdString() + " " + c.name);
                // The click sets the start row anew, so a case does not depend on where the one
                // before it ended.
                e.clickEntry(list, c.start);
                QTest::keyClick(list, c.key);
                EXPECT_EQ(e.rows(), (std::vector<int>{c.expected, c.expected, c.expected}));
                EXPECT_EQ(e.Label6->text(),
                          e.ColorCombo->itemText(e.TempList->item(c.expected)->text().toInt()));
            }
        }
    });
}

// Which entry Remove selects is the material types' table; here the three lists follow it, and
// the preview empties with the last entry.
TEST_F(TypeDescription, RemoveSelectsThePreviousEntry) {
    struct Case {
        const char* name;
        int count;
        int removed;
        int expected;
    };
    const Case cases[] = {
        {"entry 3", 5, 3, 2},
        {"the only entry", 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first 10 bytes are exactly the line for p with its line end, so one entry. 1000 is
        // past the end, and left() then gives the whole file.
        folder.write(QStringLiteral("crosmel.typ"), DefaultFile.left(c.count == 1 ? 10 : 1000));
        openEditor([&](TypeEditor& e) {
            ASSERT_EQ(e.List2->count(), c.count);
            // Kept before Remove, after which the row holds another entry or none.
            const QString removedText = e.List2->item(c.removed)->text();
            e.clickEntry(e.List2, c.removed);
            e.click("RemoveButton");
            EXPECT_EQ(e.List1->count(), c.count - 1);
            EXPECT_EQ(e.TempList->count(), c.count - 1);
            EXPECT_FALSE(e.entries(e.List2).contains(removedText));
            EXPECT_EQ(e.rows(), (std::vector<int>{c.expected, c.expected, c.expected}));
            if (c.expected < 0) {
                EXPECT_EQ(e.Label6->text(), QString());
                EXPECT_EQ(e.preview(e.Shape1), Grey);
            }
        });
    }
    // The loop left the editor without Save, so the one-entry file written last is still there and
    // the count starts at 1 again.
    openEditor([](TypeEditor& e) {
        e.click("RemoveButton"); // nothing selected: nothing removed
        EXPECT_EQ(e.List2->count(), 1);
    });
}

TEST_F(TypeDescription, AddChecksTheColourFirstThenTheFields) {
    struct Case {
        const char* name;
        const char* abbreviation;
        const char* description;
        const char* color;
        const char* message;
    };
    // The second case leaves the three fields empty and still gets the colour message, which shows
    // that the colour is checked first. "black" is refused because names are matched with their
    // case.
    const Case cases[] = {
        {"lower-case colour", "x", "Poly", "black", "Unknown color"},
        {"no colour", "", "", "", "Unknown color"},
        {"no abbreviation", "", "Poly", "Red", "Some of important fields are empty!!!"},
        {"no description", "x", "", "Red", "Some of important fields are empty!!!"},
        {"abbreviation taken", "p", "Poly", "Red",
         "There is a type p already: each type needs an abbreviation of its own."},
    };
    openEditor([&](TypeEditor& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            typeInto(e.Text1, QString::fromLatin1(c.abbreviation));
            typeInto(e.Text2, QString::fromLatin1(c.description));
            typeInto(e.ColorCombo->lineEdit(), QString::fromLatin1(c.color));
            // Enter takes no colour whose name is written otherwise.
            QTest::keyClick(e.ColorCombo, Qt::Key_Return);
            // A click must bring exactly one message: an Add that went on to report a second
            // problem would raise the count by 2.
            const std::size_t asked = dialogs.asked.size();
            expectMessage();
            e.click("AddButton");
            ASSERT_EQ(dialogs.asked.size(), asked + 1);
            EXPECT_EQ(lastMessage().text, QString::fromLatin1(c.message));
            EXPECT_EQ(lastMessage().title, ProgramTitle);
            EXPECT_EQ(e.List1->count(), 5);
            EXPECT_EQ(e.Text2->text(), QString::fromLatin1(c.description));
            EXPECT_EQ(e.ColorCombo->currentText(), QString::fromLatin1(c.color));
        }
    });
}

TEST_F(TypeDescription, AddedTypesAreSavedAfterTheOthers) {
    openEditor([](TypeEditor& e) {
        e.clickEntry(e.List1, 1);
        // Just the first character is kept as the abbreviation: "xy" is listed as "x".
        typeInto(e.Text1, QStringLiteral("xy"));
        typeInto(e.Text2, QStringLiteral("Poly "));
        const int lightRed = e.ColorCombo->findText(QStringLiteral("Light Red"));
        e.ColorCombo->setCurrentIndex(lightRed);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it.
        emit e.ColorCombo->activated(lightRed);
        EXPECT_EQ(e.preview(e.Shape2), QColor(255, 0, 0));
        e.click("AddButton");
        EXPECT_EQ(e.entries(e.List1).back(), QStringLiteral("x"));
        EXPECT_EQ(e.rows(), (std::vector<int>{1, 1, 1})) << "the selection stays";
        EXPECT_EQ(e.Text1->text(), QString());
        EXPECT_EQ(e.Text2->text(), QString());
        EXPECT_EQ(e.ColorCombo->currentText(), QString());
        EXPECT_EQ(e.preview(e.Shape2), Grey);
        e.click("SaveButton");
        EXPECT_FALSE(e.dialog.isVisible());
    });
    // Light Red is written as '>', 62, which is 50 + 12. The space typed after Poly is kept before
    // it.
    EXPECT_EQ(typeFile(), DefaultFile + "x Poly >\r\n");
}

TEST_F(TypeDescription, SaveRewritesTheFileAndCancelWritesNothing) {
    // '~' is 126 and gives 76, which names no colour; the entry is shown as Black, index 0. The
    // blank line and "ab" make no entries.
    folder.write(QStringLiteral("crosmel.typ"), DefaultFile + "x Bad~\r\n\r\nab\r\n");
    openEditor([](TypeEditor& e) {
        e.clickEntry(e.List2, 5);
        EXPECT_EQ(e.Label6->text(), QStringLiteral("Black"));
        e.click("RemoveButton");
        e.click("CancelButton");
    });
    EXPECT_EQ(typeFile(), DefaultFile + "x Bad~\r\n\r\nab\r\n");
    openEditor([](TypeEditor& e) { e.click("SaveButton"); });
    // Saving writes the table and not the old lines: Black becomes 50 + 0, '2', and the two lines
    // without an entry are gone.
    EXPECT_EQ(typeFile(), DefaultFile + "x Bad2\r\n");

    folder.write(QStringLiteral("crosmel.typ"), "p PType7\r\n");
    openEditor([](TypeEditor& e) {
        e.clickEntry(e.List1, 0);
        e.click("RemoveButton");
        e.click("SaveButton");
    });
    EXPECT_EQ(typeFile(), QByteArray());
}

TEST_F(TypeDescription, BoxesRefuseCharactersThatLatin1CannotStore) {
    openEditor([](TypeEditor& e) {
        e.Text1->clear();
        // The characters are typed one by one, so a refused one must not take those after it
        // along.
        typeCharacters(e.Text1, QStringLiteral(u"\u017aC"));
        e.Text2->clear();
        typeCharacters(e.Text2, QStringLiteral(u"Mied\u017a\u00e9"));
        // The type file is Latin-1: the letter with the acute accent stays, the z does not.
        EXPECT_EQ(e.Text1->text(), QStringLiteral("C"));
        EXPECT_EQ(e.Text2->text(), QStringLiteral(u"Mied\u00e9"));
    });
}

TEST_F(TypeDescription, FilesThatCannotBeUsedAreReported) {
    openEditor([this](TypeEditor& e) {
        // The file is replaced by a folder of the same name while the editor is open.
        QFile::remove(folder.path(QStringLiteral("crosmel.typ")));
        // A folder under that name makes opening the file for writing fail without any change to
        // permissions.
        QDir().mkdir(folder.path(QStringLiteral("crosmel.typ")));
        expectMessage();
        e.click("SaveButton");
        EXPECT_TRUE(e.dialog.isVisible()) << "the unsaved table stays open";
        EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("crosmel.typ")));
    });
    QDir().rmdir(folder.path(QStringLiteral("crosmel.typ")));
    expectMessage();
    // The folder is gone and no file took its place, so the command reports that and returns with
    // no dialog open. openEditor would not do here, as it waits on one.
    trigger("mnuTypeDescription");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("crosmel.typ")));
}
