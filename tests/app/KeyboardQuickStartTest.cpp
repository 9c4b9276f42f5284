#include "canvas/PolygonEditor.h"
#include "MainWindowFixture.h"
#include "ui/CanvasWidget.h"

#include <functional>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace crosmel;

namespace {

// The whole Quick start from the keyboard alone. Every key goes where the user's key would:
// to the open pop-up menu, else to the focused control of the active window, else to that
// window itself; a modal window is driven from inside its own event loop once it has become
// the active window.
class KeyboardQuickStart : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window->resize(1100, 800);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    static QWidget* keyboardTarget() {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* focused = QApplication::focusWidget())
            return focused;
        return QApplication::activeWindow();
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = keyboardTarget();
        ASSERT_NE(target, nullptr) << "no control has the keyboard";
        QTest::keyClick(target, key, modifiers);
    }

    static void type(const QString& text) {
        QWidget* target = keyboardTarget();
        ASSERT_NE(target, nullptr) << "no control has the keyboard";
        QTest::keyClicks(target, text);
    }

    static QString focusedName() {
        const QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }

    // Tab until the control of this name in the active window has the focus.
    static void tabTo(const QString& name) {
        for (int i = 0; i < 40 && focusedName() != name; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(focusedName().toStdString(), name.toStdString()) << "Tab never reaches it";
    }

    // Alt and the menu title's letter open the menu; the letter that the entry shows
    // underlined chooses it.
    void chooseFromMenu(Qt::Key title, const char* entry) {
        press(title, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        auto* action = window->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(menu->actions().contains(action)) << entry << " is not in the menu opened";
        const QKeySequence letter = QKeySequence::mnemonic(action->text());
        ASSERT_FALSE(letter.isEmpty()) << entry << " shows no mnemonic";
        press(static_cast<Qt::Key>(letter[0].key()));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // Runs `inside` in the modal window that `open` opens, once that window is active; a
    // window still open afterwards fails the test and is cancelled. The window may open after
    // a wait of the command (the start command waits for its point): until it shows, the
    // look for it comes again.
    void inModal(const char* what, const std::function<void(QDialog&)>& inside,
                 const std::function<void()>& open) {
        const auto drive = std::make_shared<Drive>(Drive{what, &inside});
        QTimer::singleShot(0, [drive] { lookForModal(drive); });
        open();
        drive->over = true;
        EXPECT_TRUE(drive->ran) << what << ": no window opened";
        // A window manager gives the activation back to the main window; the offscreen
        // platform leaves no window active, so the test does what the manager would.
        if (QApplication::activeWindow() == nullptr)
            window->activateWindow();
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    }

    struct Drive {
        const char* what;
        const std::function<void(QDialog&)>* inside;
        bool ran = false;
        bool over = false; // the command has returned: `inside` is gone
    };

    static void lookForModal(const std::shared_ptr<Drive>& drive) {
        if (drive->over)
            return;
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(10, [drive] { lookForModal(drive); });
            return;
        }
        drive->ran = true;
        // The window system activates a new window by an event that comes after this timer.
        // QTest::qWaitForWindowActive would not wait for it: a dialog counts as active while
        // the window it belongs to is, so the keys would still go there.
        if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
            ADD_FAILURE() << drive->what << ": the window never became active";
        else
            (*drive->inside)(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << drive->what << ": the window is still open";
            dialog->reject();
        }
    }

    // Append step from its shortcut: the operation typed over the proposed one, then Tab to
    // each field the operation enables, left to right, typed over (an empty text keeps what
    // the field proposes); Enter for Ok.
    void appendStep(const QString& operation, const QStringList& fields) {
        inModal(
            "step dialog",
            [&](QDialog& dialog) {
                EXPECT_EQ(focusedName(), QStringLiteral("Combo1"));
                type(operation);
                for (const QString& field : fields) {
                    press(Qt::Key_Tab);
                    if (!field.isEmpty())
                        type(field);
                }
                EXPECT_TRUE(dialog.isAncestorOf(QApplication::focusWidget()));
                press(Qt::Key_Return);
            },
            [] { press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier); });
    }

    const PolygonEditor& editor() { return window->editor(); }
};

} // namespace

TEST_F(KeyboardQuickStart, EveryStepWithKeysOnly) {
    // 1. Tab to the canvas and draw a square with the crosshair; Shift+Enter closes it.
    tabTo(QStringLiteral("Picture1"));
    auto* canvas = child<CanvasWidget>("Picture1");
    ASSERT_TRUE(canvas->keyCursorShown());
    std::vector<float> placed;
    const auto place = [&] {
        placed.push_back(static_cast<float>(editor().keyCursor().x()));
        placed.push_back(static_cast<float>(editor().keyCursor().y()));
        press(Qt::Key_Return);
    };
    place();
    for (const Qt::Key side : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
        press(side, Qt::ShiftModifier);
        press(side, Qt::ShiftModifier);
        place();
    }
    press(Qt::Key_Return, Qt::ShiftModifier);
    placed.push_back(placed[0]);
    placed.push_back(placed[1]);
    ASSERT_EQ(session->documents.layout().AreaCount, 1);
    EXPECT_FALSE(editor().drawingPolygon());
    EXPECT_EQ(session->documents.layout().Areas[0].Points, placed);
    const float side = placed[2] - placed[0];
    ASSERT_GT(side, 20.0f);
    EXPECT_EQ(placed[5] - placed[3], side);

    // 2. Rename the mask the area got, and add another one.
    dialogs.answerInput(QStringLiteral("Active"));
    chooseFromMenu(Qt::Key_E, "mnuRenameMask");
    dialogs.answerInput(QStringLiteral("Gate"));
    chooseFromMenu(Qt::Key_E, "mnuAddMask");
    ASSERT_EQ(session->documents.layout().MaskCount, 2);
    EXPECT_EQ(session->documents.layout().Masks[0].Name, QStringLiteral("Active"));
    EXPECT_EQ(session->documents.layout().Masks[1].Name, QStringLiteral("Gate"));
    EXPECT_EQ(session->documents.layout().Areas[0].MaskIndex, 0);

    // 3. and 4. The route from the top down, through the step dialog.
    appendStep(QStringLiteral("SUBS"), {"Substrate", "", "1E15", "3"});
    appendStep(QStringLiteral("OXID"), {"FieldOxide", "1"});
    appendStep(QStringLiteral("DEPO"), {"Resist", "F", "0.125"});
    appendStep(QStringLiteral("MASK"), {"Resist", "Active", "Open", "POSI"});
    appendStep(QStringLiteral("ETCH"), {"OpenActive", "1.125"});
    const QStringList route{"1 SUBS Substrate p 1E15 3", "2 OXID FieldOxide 1",
                            "3 DEPO Resist F 0.125", "4 MASK Resist Open Active POSI",
                            "5 ETCH OpenActive 1.125"};
    EXPECT_EQ(window->documents().route().lines, route);

    // 5. Back on the canvas, F9 and Enter pick the cut left of the square, through its middle.
    tabTo(QStringLiteral("Picture1"));
    const QPoint cutAt(static_cast<int>(placed[0] - side / 2),
                       static_cast<int>(placed[1] + side / 2));
    QImage structure;
    int madeSteps = 0;
    inModal(
        "simulation window",
        [&](QDialog& simulation) {
            // 6. Tab to Start simulation and press it.
            tabTo(QStringLiteral("cmdStart"));
            press(Qt::Key_Space);
            madeSteps =
                simulation.findChild<QProgressBar*>(QStringLiteral("pbProgressBar"))->value();
            structure =
                simulation.findChild<QWidget*>(QStringLiteral("Picture1"))->grab().toImage();
            press(Qt::Key_Escape);
        },
        [&] {
            QTimer::singleShot(0, [&] {
                EXPECT_TRUE(editor().pickWaiting(PickWait::SimStart));
                // From the square's last corner, one long step left and one up.
                press(Qt::Key_Left, Qt::ShiftModifier);
                press(Qt::Key_Up, Qt::ShiftModifier);
                EXPECT_EQ(editor().keyCursor(), cutAt);
                press(Qt::Key_Return);
            });
            press(Qt::Key_F9);
        });
    EXPECT_FALSE(editor().pickWaiting(PickWait::SimStart));
    EXPECT_EQ(madeSteps, route.size());
    ASSERT_FALSE(structure.isNull());
    // The first columns lie outside the square, where the oxide stays; over the square it is
    // etched away.
    const int outside = 2;
    const int inside = static_cast<int>(side);
    bool differ = false;
    for (int y = 0; y < structure.height() && !differ; ++y)
        differ = structure.pixel(outside, y) != structure.pixel(inside, y);
    EXPECT_TRUE(differ) << "the etch through the mask left the square's columns as the others";
    EXPECT_EQ(window->documents().route().lines, route);
    EXPECT_EQ(session->documents.layout().AreaCount, 1);
}
