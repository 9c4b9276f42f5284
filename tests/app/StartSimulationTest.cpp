/*
 * Follows the start of a simulation from the command, through the wait for a cut point on the
 * canvas, to the modal simulation window. The command does not return while it waits or while that
 * window is open, so the tests queue their next steps with zero timers before giving it, and nest
 * a second timer where the window follows the wait. Those steps must end the wait and close the
 * window, or the test would hang. Afterwards expectIdle confirms that button, pointer and picked
 * point are back at rest.
 */
#include "canvas/CutLineView.h"
#include "canvas/PolygonEditor.h"
#include "canvas/Scaling.h"
#include "layout/Geometry.h"
#include "MainWindowFixture.h"
#include "support/RouteSteps.h"
#include "ui/CanvasWidget.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace crosmel;

namespace {

// The main window with a one-line route and one area of mask Gate.
class StartSimulation : public MainWindowFixture {
protected:
    // Sets up just enough for the command not to refuse: one route line and one area. The window
    // exists only after the base SetUp, so the controls are looked up last.
    void SetUp() override {
        MainWindowFixture::SetUp();
        window->documents().openRoute(NonameRoute, {QStringLiteral("1 SUBS Si p 1E15 5")});
        LayoutModel& layout = session->documents.layout();
        layout.Masks[0].Name = QStringLiteral("Gate");
        layout.MaskCount = 1;
        // Flat x, y pairs of a rectangle from 100,100 to 300,200. The first corner is repeated at
        // the end to close it, so ten numbers describe four corners.
        layout.Areas[0].Points = {100, 100, 300, 100, 300, 200, 100, 200, 100, 100};
        layout.AreaCount = 1;
        canvas = child<CanvasWidget>("Picture1");
        button = window->toolbarButton(QStringLiteral("StartSimulation"));
    }

    void startFromMenu() { child<QAction>("mnuStartSimulation")->trigger(); }

    // Idle: the button raised with its own tool tip, the default pointer, no point picked.
    void expectIdle() {
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(button->toolTip(), QStringLiteral("Start simulation"));
        EXPECT_EQ(canvas->mousePointer(), MousePointer::Default);
        EXPECT_FALSE(window->editor().pickWaiting(PickWait::SimStart));
        EXPECT_EQ(session->PickedY, -1.0f);
    }

    // Holds only while the command is waiting, so it has to be called from a timer queued before
    // the command.
    void expectWaiting() {
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(button->toolTip(), QStringLiteral("Do not simulate"));
        EXPECT_EQ(canvas->mousePointer(), MousePointer::CrossHair);
        EXPECT_TRUE(window->editor().pickWaiting(PickWait::SimStart));
    }

    CanvasWidget* canvas = nullptr;
    // The action behind the toolbar button, so trigger() and isChecked() act on the command
    // itself.
    QAction* button = nullptr;
};

} // namespace

TEST_F(StartSimulation, RefusesWithoutRouteOrAreasOrWhileDrawingAndSaysWhy) {
    struct Case {
        const char* name;
        bool emptyRoute, noAreas, drawing;
        // The reasons the message must give; the others of the three must be absent from it.
        QStringList reasons;
    };
    const QString drawing = QStringLiteral("An area is being drawn");
    const QString route = QStringLiteral("The route has no line");
    const QString areas = QStringLiteral("The layout has no area");
    for (const Case& c : {
             // The last case breaks two conditions at once, so a message that stopped at the first
             // reason would fail.
             Case{"empty route", true, false, false, {route}},
             Case{"no areas", false, true, false, {areas}},
             Case{"drawing", false, false, true, {drawing}},
             Case{"a new document", true, true, false, {route, areas}},
         }) {
        SCOPED_TRACE(c.name);
        auto* list = child<QListWidget>("List1");
        if (c.emptyRoute)
            window->documents().renewRoute();
        // Set in every round, which also brings back the area an earlier case took away: only the
        // count changes, the points stay in place.
        session->documents.layout().AreaCount = c.noAreas ? 0 : 1;
        if (c.drawing)
            QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(50, 50)); // starts an area
        dialogs.answerMessage(MessageResult::Ok);
        button->trigger(); // a click shows the toolbar button pressed
        // Triggering a checkable action toggles it, so a refused command has to raise the button
        // again.
        expectIdle();
        const ScriptedDialogs::Request& told = dialogs.asked.back();
        // For the empty route, the route's reason must be found while those for drawing and areas
        // must not.
        for (const QString& reason : {drawing, route, areas})
            EXPECT_EQ(told.text.contains(reason), c.reasons.contains(reason))
                << told.text.toStdString();
        // Puts the line back if this case emptied the route, so that the next one fails only for
        // its own reason.
        if (list->count() == 0)
            window->documents().openRoute(NonameRoute, {QStringLiteral("1 SUBS Si p 1E15 5")});
        // Ends the area begun by the click; otherwise the next case would be refused for drawing
        // too.
        if (c.drawing)
            window->ClearGraphicalData();
    }
}

TEST_F(StartSimulation, StatusBarSaysTheClickPicksTheCut) {
    // Runs while the trigger below is still waiting. The menu entry then ends that wait, and the
    // hint goes back to the one for drawing.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(child<QLabel>("CanvasHint")->text(),
                  QStringLiteral("Click on the layout to pick the cut"));
        startFromMenu();
    });
    button->trigger();
    EXPECT_EQ(child<QLabel>("CanvasHint")->text(), QStringLiteral("Click to start a new area"));
}

TEST_F(StartSimulation, SecondCommandCancelsTheWait) {
    bool waited = false;
    QTimer::singleShot(0, [&] {
        waited = true;
        expectWaiting();
        // The main window stays usable meanwhile.
        window->documents().appendStep(oxidation("Ox"));
        // Given from inside the wait, the same command cancels it; the idle state is already back
        // before the outer trigger returns.
        startFromMenu();
        expectIdle();
    });
    button->trigger();
    // Guards against a command that returned at once, in which case the timer's checks would not
    // have run.
    EXPECT_TRUE(waited);
    expectIdle();
    // The second line is the step appended during the wait.
    EXPECT_EQ(child<QListWidget>("List1")->count(), 2);
}

// With the keyboard: Enter picks the cut at the keyboard cursor, Escape cancels the wait.
TEST_F(StartSimulation, EnterPicksTheCutAndEscapeCancels) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    canvas->setFocus(Qt::TabFocusReason);
    QTimer::singleShot(0, [&] {
        expectWaiting();
        // With the keyboard focus on the canvas the hint names the keys, where the test started
        // from the button alone expects the hint about clicking.
        EXPECT_TRUE(
            child<QLabel>("CanvasHint")
                ->text()
                .startsWith(QStringLiteral("Enter picks the cut at the crosshair, Esc cancels")));
        QTest::keyClick(canvas, Qt::Key_Escape);
    });
    QTest::keyClick(canvas, Qt::Key_F9);
    expectIdle();

    QTest::mouseMove(canvas, QPoint(40, 30));
    // Worked out from wherever the cursor stands after the mouse move: three presses of Ctrl+Right
    // at one pixel each bring it 3 pixels to the right.
    const QPoint cursor = window->editor().keyCursor() + QPoint(3, 0);
    bool simulated = false;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
        // Queued before Enter is pressed, so that it is ready to run in the event loop of the
        // simulation window and can close it with Escape.
        QTimer::singleShot(0, [&] {
            auto* simulation = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(simulation, nullptr);
            simulated = true;
            QTest::keyClick(simulation, Qt::Key_Escape);
        });
        QTest::keyClick(canvas, Qt::Key_Return);
    });
    QTest::keyClick(canvas, Qt::Key_F9);
    EXPECT_TRUE(simulated);
    EXPECT_EQ(window->editor().keyCursor(), cursor);
    expectIdle();
}

TEST_F(StartSimulation, PickedPointOpensTheSimulation) {
    const QPoint click(40, 30);
    bool simulated = false;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(canvas, Qt::LeftButton, {}, click);
        // The click only ends the wait. The simulation window opens after this function has
        // returned, and its event loop then runs the inner one.
        QTimer::singleShot(0, [&] {
            auto* simulation = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(simulation, nullptr);
            EXPECT_EQ(simulation->objectName(), QStringLiteral("frmSimulation"));
            EXPECT_FALSE(window->editor().pickWaiting(PickWait::SimStart));
            QTest::mouseClick(simulation->findChild<QPushButton*>(QStringLiteral("cmdStart")),
                              Qt::LeftButton);
            EXPECT_EQ(
                simulation->findChild<QProgressBar*>(QStringLiteral("pbProgressBar"))->value(), 1);
            // The readout names the column's layout x: the picked x taken to a whole unit.
            auto* picture = simulation->findChild<QWidget*>(QStringLiteral("Picture1"));
            // Pixel column 10 stands 10 units right of the picked point. If the click lay at
            // layout x 40.4, the cut would start at 40 and the readout would say 50.
            QTest::mouseMove(picture, QPoint(10, 150));
            const int x =
                roundToInt32(ToLayoutX(static_cast<float>(click.x()), session->view)) + 10;
            EXPECT_EQ(simulation->findChild<QLabel*>(QStringLiteral("lblArea"))->text(),
                      QStringLiteral("p Si 1E+15 At %1 :3.75").arg(x));
            // While the window is open the canvas shows the cut from the picked point on.
            const QImage shown = canvas->grab().toImage();
            const QRgb cutColour =
                cutLineColor(session->documents.layout(), canvas->surface().background());
            // The cut line runs to the right from the click, so a pixel 60 further on at the same
            // height lies on it.
            EXPECT_EQ(shown.pixel(click + QPoint(60, 0)), cutColour);
            QTest::keyClick(simulation, Qt::Key_Escape);
            // Set last, so a missing window, which ends this function at the assertion, leaves it
            // false.
            simulated = true;
        });
    });
    button->trigger();
    EXPECT_TRUE(simulated);
    expectIdle();
    // The same pixel has lost the cut's colour: closing the simulation takes the line off the
    // canvas.
    EXPECT_NE(canvas->grab().toImage().pixel(click + QPoint(60, 0)),
              cutLineColor(session->documents.layout(), canvas->surface().background()));
}
