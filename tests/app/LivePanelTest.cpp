/*
 * Drives the live cross-section panel in a real main window and compares its pictures with those
 * the batch mode writes for the same documents and cut. Most tests start from a fixture that opens
 * the NMOS example, shows the panel and waits until it has settled. A test then changes the cut,
 * the route, a control or the window, calls settle(), and reads the panel's result, picture,
 * labels or message list. Answers to dialogs are queued before the action that asks for them.
 * Settings and the type file are shared between the window, a second window and the batch runs, so
 * a change made through one shows in the others.
 */
#include "app/frmLiveCrossSection.h"
#include "canvas/CutLineView.h"
#include "canvas/PolygonEditor.h"
#include "canvas/Scaling.h"
#include "MainWindowFixture.h"
#include "SettleLivePanel.h"
#include "simulation/CrossSection.h"
#include "support/BatchRunner.h"
#include "ui/CanvasWidget.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QTimer>

using namespace crosmel;

namespace {

// The report of the panel's last run, which was not given up.
const RouteRunReport& liveReport(const frmLiveCrossSection* panel) {
    // std::get throws if the report holds a Fault, so a run that was given up fails the test here
    // instead of being read as an empty report.
    return std::get<RouteRunReport>(panel->result()->report);
}

// The main window with the NMOS example open and the live panel shown.
class LivePanel : public MainWindowFixture {
protected:
    // The order matters: the document is open before the panel is shown, and the closing settle()
    // lets a test start from a finished run. Counts taken from runsStarted() at the start of a
    // test therefore leave out the run that SetUp caused.
    void SetUp() override {
        MainWindowFixture::SetUp();
        window->resize(1200, 900);
        window->OpenDocument(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"));
        canvas = child<CanvasWidget>("Picture1");
        panel = child<frmLiveCrossSection>("LiveCrossSection");
        child<QAction>("mnuLiveCrossSection")->trigger();
        settle();
    }

    // Belongs between a change and any look at the panel's result or picture. Without it a test
    // could still read the state from before the change.
    void settle() { settleLivePanel(*panel); }

    // Goes through the session's present view, so a point worked out before a change of zoom is
    // stale and has to be asked for again after it.
    QPointF canvasPoint(float x, float y) const {
        return {ToCanvasX(x, session->view), ToCanvasY(y, session->view)};
    }

    // Drags with the left button from one canvas point to another, as the user does.
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) {
        // The press goes to the starting pixel, which decides what is caught: the cut's marker or,
        // with Ctrl, the cut from wherever the pointer is.
        QTest::mousePress(canvas, Qt::LeftButton, modifiers, from.toPoint());
        // Four moves at a quarter, half, three quarters and the whole of the way: from x 0 to x
        // 150 they fall at 37.5, 75, 112.5 and 150. The last one is at the target already, so the
        // release adds no further movement.
        for (int step = 1; step <= 4; ++step) {
            const QPointF at = from + (to - from) * step / 4.0;
            // A move has no button that changed, hence NoButton, while the left button is passed
            // as held. That second value is what tells a drag from a mere hover.
            QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(canvas, &move);
        }
        // The modifiers are given to the press, the moves and the release alike, as if the user
        // held Ctrl down to the end.
        QTest::mouseRelease(canvas, Qt::LeftButton, modifiers, to.toPoint());
    }

    // The picture the batch mode writes for the same documents and cut.
    QImage batchPicture(const CutLine& cut, const QStringList& more = {}) {
        // Each call writes over the same batch.png, so the picture has to be loaded before the
        // next call. It is returned as an image in memory for that reason.
        const QString png = folder.path(QStringLiteral("batch.png"));
        // The type file is the one in the test's own folder, which the window uses too. A test
        // that rewrites that file thus changes the colours on both sides of the comparison. What
        // is in `more` comes last, after the common arguments.
        const BatchRun run = RunBatchCapturing(
            QStringList{QStringLiteral("--simulate"), QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"),
                        QStringLiteral("--cut"), QStringLiteral("%1,%2").arg(cut.x).arg(cut.y),
                        QStringLiteral("--types"), folder.path(QStringLiteral("crosmel.typ")),
                        QStringLiteral("--png"), png} +
            more);
        // Just the status for wrong arguments is ruled out here. The conversion to RGB32 is needed
        // because QImage counts two images of different formats as unequal even when their pixels
        // agree.
        EXPECT_NE(run.status, ExitWrongArguments) << run.standardError.toStdString();
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }

    // The pointer moved over the panel's picture to this pixel.
    void hover(QPoint at) {
        // Looked up below the panel, not through the window, because the layout canvas bears the
        // same object name, Picture1.
        auto* picture = panel->findChild<QWidget*>(QStringLiteral("Picture1"));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), picture->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &move);
    }

    // Copies the texts in the order of the list, so a test can compare them at once and index them
    // by row.
    QStringList messages() {
        QStringList texts;
        auto* list = child<QListWidget>("lstMessages");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Both pointers are found by name in SetUp and belong to the window's widget tree; the fixture
    // must not delete them.
    CanvasWidget* canvas = nullptr;
    frmLiveCrossSection* panel = nullptr;
};

} // namespace

// SetUp has triggered the menu entry once already, so the panel is visible at the start and the
// trigger further down hides it.
TEST_F(LivePanel, ShownFromTheViewMenuAndRemembered) {
    auto* entry = child<QAction>("mnuLiveCrossSection");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(settings.values.at(QStringLiteral("Crosmel 97/Settings/LiveCrossSection")),
              QStringLiteral("1"));
    // The next start shows it again; hidden, it stays hidden.
    {
        // A second session and window over the same folder and settings play the next start while
        // the first window is still open. Nothing but the stored "1" can tell the new window to
        // show its panel.
        Session other;
        other.AppFolder = folder.path();
        frmMain next(other, dialogs, settings);
        next.Form_Load();
        next.show();
        EXPECT_TRUE(next.findChild<frmLiveCrossSection*>()->isVisible());
    }
    entry->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(settings.values.at(QStringLiteral("Crosmel 97/Settings/LiveCrossSection")),
              QStringLiteral("0"));
}

// Uses settings of its own with nothing stored in them, so it checks the default. The fixture
// above would not do, as its SetUp shows the panel.
TEST(LivePanelFirstStart, IsHidden) {
    TempFolder folder;
    ScriptedDialogs dialogs;
    MemorySettings settings;
    Session session;
    session.AppFolder = folder.path();
    frmMain window(session, dialogs, settings);
    window.Form_Load();
    window.show();
    EXPECT_FALSE(window.findChild<frmLiveCrossSection*>()->isVisible());
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("mnuLiveCrossSection"))->isChecked());
}

using LivePanelInFirstStartWindow = MainWindowFixture;

// The alias gives the plain main window fixture a suite name of its own. Its SetUp neither resizes
// the window nor shows the panel, so the height is shared out here for the first time.
TEST_F(LivePanelInFirstStartWindow, LeavesHalfTheHeightToTheLayout) {
    // The first-start window on a 1280x900 screen.
    window->resize(853, 600);
    window->OpenDocument(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"));
    child<QAction>("mnuLiveCrossSection")->trigger();
    // Handling the first batch of events can post new layout requests; the second pass gives those
    // their turn before the heights are read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // With the window 600 high the layout must keep at least 300 - 4 = 296 pixels. The window's
    // actual height is used, so the bound follows it if the window comes out at another size.
    EXPECT_GE(window->centralWidget()->height(), window->height() / 2 - 4);
    EXPECT_GE(child<QWidget>("Picture1")->height(), 150);
    // Nothing to list: the message list keeps its place, one line high.
    auto* panel = child<frmLiveCrossSection>("LiveCrossSection");
    auto* messages = panel->findChild<QListWidget*>(QStringLiteral("lstMessages"));
    EXPECT_TRUE(messages->isVisible());
    EXPECT_LE(messages->height(), 2 * messages->fontMetrics().height());
    EXPECT_GE(panel->findChild<QWidget*>(QStringLiteral("scrPicture"))->height(), 60);
}

// No cut is set here: the one examined is the cut the panel chose by itself when it was first
// shown.
TEST_F(LivePanel, FirstCutShowsItsMarkerWholeOnTheCanvas) {
    const CutLine cut = panel->cut();
    EXPECT_EQ(panel->result()->cut, cut);
    const QPoint start = canvasPoint(cut.x, cut.y).toPoint();
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The colour is worked out from the layout and the canvas background, so it has to be asked
    // for and cannot be written down as a constant.
    const QRgb colour = cutLineColor(session->documents.layout(), canvas->surface().background());
    // Four points three pixels to the left, right, above and below the start point. If the start
    // lay on the canvas edge, one of them would fall outside the grabbed picture and the check on
    // the rectangle would fail.
    for (const QPoint side : {QPoint(-3, 0), QPoint(3, 0), QPoint(0, -3), QPoint(0, 3)}) {
        // Gives the four sides distinct labels in a failure: -30, 30, -3 and 3.
        SCOPED_TRACE(side.x() * 10 + side.y());
        ASSERT_TRUE(shown.rect().contains(start + side));
        EXPECT_EQ(shown.pixel(start + side), colour);
    }
    // The marker can be caught where it is drawn.
    drag(start + QPoint(-3, 0), canvasPoint(150, 250));
    settle();
    // The marker was caught three pixels left of the start point, yet the cut ends exactly at
    // (150, 250). The start point goes to the pointer and keeps no offset from where it was
    // caught.
    EXPECT_EQ(panel->cut(), (CutLine{150, 250, CutDirection::Horizontal}));
}

// The cut is painted over the canvas and not into the layout's own picture, and it has to follow
// the zoom.
TEST_F(LivePanel, CutIsDrawnOnTheCanvasAtTwoZooms) {
    panel->setCut({40, 300, CutDirection::Horizontal});
    settle();
    const QRgb colour = cutLineColor(session->documents.layout(), canvas->surface().background());
    // The larger index has to come first, because the loop below only steps upwards through the
    // list, towards smaller indexes.
    for (const int zoomIndex : {9, 4}) { // 100%, 50%
        SCOPED_TRACE(zoomIndex);
        auto* scale = child<QComboBox>("ScaleV");
        scale->setFocus();
        while (scale->currentIndex() > zoomIndex)
            QTest::keyClick(scale, Qt::Key_Up);
        // Lets the canvas repaint at the new zoom before it is grabbed.
        QCoreApplication::processEvents();
        const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const float scaleNow = session->view.ViewScale;
        const QPoint start = canvasPoint(40, 300).toPoint();
        // Along the columns the line is there; just past the last column it is not.
        for (const float column : {0.0f, 100.0f, 320.0f, 599.0f}) {
            // Converted anew on each round, since the same layout point lies at another pixel
            // after the zoom has changed.
            const QPoint at = canvasPoint(40 + column, 300).toPoint();
            EXPECT_EQ(shown.pixel(at), colour) << column;
        }
        // The last column is at offset 599, so the line ends at layout x 40 + 599 = 639; two
        // pixels farther right the canvas must show something else.
        EXPECT_NE(shown.pixel(canvasPoint(40 + 599, 300).toPoint() + QPoint(2, 0)), colour);
        // The marker around the start point.
        EXPECT_EQ(shown.pixel(start + QPoint(0, 3)), colour);
        EXPECT_EQ(shown.pixel(start + QPoint(0, -3)), colour);
        // The picture the layout is painted on holds no cut.
        EXPECT_NE(canvas->surface().image().pixel(canvasPoint(40 + 200, 300).toPoint()), colour);
        // Confirms that the key presses really led to the intended zoom. Without it both rounds
        // could pass at one and the same scale.
        EXPECT_FLOAT_EQ(scaleNow, zoomIndex == 9 ? 1.0f : 0.5f);
    }
    // Setting a cut and zooming are no edits of the layout, so the document must not count as
    // changed.
    EXPECT_FALSE(session->documents.ChangeGraphData());
}

// Compares a dragged cut with a separate batch run, so both the end point of the drag and the
// picture drawn from it are covered.
TEST_F(LivePanel, DraggingTheCutRerunsAndEqualsTheBatchRun) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    const QImage before = panel->picture();
    // The marker is dragged from the start point to (150, 250); Ctrl drags from anywhere.
    drag(canvasPoint(0, 300), canvasPoint(150, 250));
    settle();
    EXPECT_EQ(panel->cut(), (CutLine{150, 250, CutDirection::Horizontal}));
    EXPECT_EQ(panel->result()->cut, panel->cut());
    EXPECT_NE(panel->picture(), before);
    EXPECT_EQ(panel->picture(), batchPicture(panel->cut()));
    // The readout under the pointer names the column's layout x and the layer.
    const PictureLayout shown = *panel->shownLayout();
    // The left edge of the structure is column 0, which lies at the cut's own x, 150. Two pixels
    // above the bottom is inside the lowest layer, which the readout counts as layer 1.
    hover(QPoint(shown.structureX, shown.structureY + shown.structureHeight - 2));
    EXPECT_TRUE(child<QLabel>("lblArea")->text().startsWith(QStringLiteral("x 150, layer 1 of ")))
        << child<QLabel>("lblArea")->text().toStdString();
    EXPECT_TRUE(child<QLabel>("lblArea")->text().contains(QStringLiteral(": p Substrate, ")));

    // Starts far away from the marker, which is now at (150, 250), so it is Ctrl alone that makes
    // this a drag of the cut. As before, the cut ends where the pointer is let go.
    drag(canvasPoint(400, 500), canvasPoint(60, 320), Qt::ControlModifier);
    settle();
    EXPECT_EQ(panel->cut(), (CutLine{60, 320, CutDirection::Horizontal}));
    EXPECT_EQ(panel->picture(), batchPicture(panel->cut()));
    // Neither drag drew an area.
    EXPECT_EQ(session->documents.layout().AreaCount, 9);
    EXPECT_FALSE(session->documents.ChangeGraphData());
}

// The choices are asked for first and the file name second, and the answers are queued in that
// order. A name typed without an ending, "live", becomes live.png; "live.svg" keeps its ending and
// gives an SVG picture.
TEST_F(LivePanel, SavePictureWritesTheBatchPictureAsPngOrSvg) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    ASSERT_TRUE(child<QPushButton>("cmdSavePicture")->isEnabled());
    // With nothing chosen beside the structure, the plain picture.
    dialogs.answerPicture(PictureChoices{});
    dialogs.answerSaveFile(folder.path(QStringLiteral("live")));
    child<QPushButton>("cmdSavePicture")->click();
    EXPECT_EQ(QImage(folder.path(QStringLiteral("live.png"))).convertToFormat(QImage::Format_RGB32),
              batchPicture(panel->cut()));
    EXPECT_TRUE(dialogs.asked.back().defaultAnswer.contains(QLatin1String("(*.svg)")));

    dialogs.answerPicture(PictureChoices{});
    dialogs.answerSaveFile(folder.path(QStringLiteral("live.svg")));
    child<QPushButton>("cmdSavePicture")->click();
    const QString svg = folder.path(QStringLiteral("batch.svg"));
    const BatchRun run = RunBatchCapturing(
        QStringList{QStringLiteral("--simulate"), QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"),
                    QStringLiteral("--cut"), QStringLiteral("0,300"), QStringLiteral("--types"),
                    folder.path(QStringLiteral("crosmel.typ")), QStringLiteral("--svg"), svg});
    ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
    // SVG is text, so the two files are compared byte for byte without being drawn.
    EXPECT_EQ(folder.read(QStringLiteral("live.svg")), folder.read(QStringLiteral("batch.svg")));
}

TEST_F(LivePanel, SavePictureFollowsTheChosenTypeAndAsksBeforeReplacing) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    // Queues the answers of one save and then presses the button. The answer about replacing is
    // queued only where the question is expected, so that done() can show that no answer was left
    // over.
    auto save = [this](const char* typed, const char* filter,
                       std::optional<MessageResult> replace = std::nullopt) {
        dialogs.answerPicture(PictureChoices{});
        dialogs.answerSaveFile(folder.path(QLatin1String(typed)), QLatin1String(filter));
        if (replace)
            dialogs.answerMessage(*replace);
        child<QPushButton>("cmdSavePicture")->click();
    };
    const char* svgType = "SVG pictures (*.svg)";
    save("nmos-cut", "PNG pictures (*.png)");
    // The dialog starts in the document's folder.
    EXPECT_EQ(dialogs.asked.back().text, QStringLiteral(CROSMEL_EXAMPLES));
    const QByteArray png = folder.read(QStringLiteral("nmos-cut.png"));
    ASSERT_FALSE(png.isEmpty());
    // The same name with the SVG type chosen is an SVG picture beside the PNG one.
    save("nmos-cut", svgType);
    EXPECT_TRUE(folder.read(QStringLiteral("nmos-cut.svg")).startsWith("<?xml"));
    // Saving the SVG picture under the same typed name must leave the PNG file as it was.
    EXPECT_EQ(folder.read(QStringLiteral("nmos-cut.png")), png);
    EXPECT_TRUE(dialogs.done());

    // Once more: the dialog saw "nmos-cut", which does not exist; the file it stands for does,
    // and is replaced only after Yes.
    folder.write(QStringLiteral("nmos-cut.svg"), "kept");
    save("nmos-cut", svgType, MessageResult::No);
    // Refers into the list of requests, which the next save() makes longer, so it is used only
    // before that call.
    const ScriptedDialogs::Request& asked = dialogs.asked.back();
    EXPECT_EQ(asked.kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_TRUE(asked.text.startsWith(
        QDir::toNativeSeparators(folder.path(QStringLiteral("nmos-cut.svg")))))
        << asked.text.toStdString();
    // After No the old content is still there, which shows that the question comes before the file
    // is opened for writing.
    EXPECT_EQ(folder.read(QStringLiteral("nmos-cut.svg")), "kept");
    save("nmos-cut", svgType, MessageResult::Yes);
    EXPECT_TRUE(folder.read(QStringLiteral("nmos-cut.svg")).startsWith("<?xml"));
}

// The tool tip depends on whether the pointer is over the marker, the hint on whether the panel is
// shown. Hiding the panel therefore takes the part about the cut out of the hint.
TEST_F(LivePanel, MarkerSaysHowToMoveTheCut) {
    panel->setCut({100, 300, CutDirection::Horizontal});
    QTest::mouseMove(canvas, canvasPoint(100, 300).toPoint());
    EXPECT_TRUE(canvas->toolTip().contains(QStringLiteral("drag"), Qt::CaseInsensitive));
    EXPECT_EQ(child<QLabel>("CanvasHint")->text(),
              QStringLiteral("Click to start a new area; drag the cut's marker, or Ctrl+drag "
                             "anywhere, to move the cut"));
    // Well away from the marker at (100, 300), so the tool tip must be empty again.
    QTest::mouseMove(canvas, canvasPoint(300, 100).toPoint());
    EXPECT_TRUE(canvas->toolTip().isEmpty());
    child<QAction>("mnuLiveCrossSection")->trigger();
    EXPECT_EQ(child<QLabel>("CanvasHint")->text(), QStringLiteral("Click to start a new area"));
}

// The keys work on the picture widget, not on the canvas, and each press moves the cut by one
// layout unit. From (0, 300), Right twice and Down once give (2, 301), as y grows downwards.
TEST_F(LivePanel, ArrowKeysMoveTheCutWhileThePictureHasTheFocus) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    QWidget* picture = panel->findChild<QWidget*>(QStringLiteral("Picture1"));
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Right);
    QTest::keyClick(picture, Qt::Key_Right);
    QTest::keyClick(picture, Qt::Key_Down);
    settle();
    // Reads the cut from the result and not from the panel, so the run itself must have caught up
    // with the last key.
    EXPECT_EQ(panel->result()->cut, (CutLine{2, 301, CutDirection::Horizontal}));
}

// Ctrl with an arrow key moves the canvas's keyboard cursor and takes the cut to it. The cut does
// not just shift by one from its old place.
TEST_F(LivePanel, TheCutFollowsTheKeyboardCursorWithCtrlArrows) {
    panel->setCut({100, 300, CutDirection::Horizontal});
    settle();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Keyboard focus is given with the reason Tab would give, after the window is active, since
    // key presses need both.
    canvas->setFocus(Qt::TabFocusReason);
    QTest::mouseMove(canvas, canvasPoint(40, 50).toPoint());
    // The starting point is read from the editor after the pointer has moved, so the test does not
    // depend on how a canvas pixel is turned into a cursor position.
    const QPoint start = window->editor().keyCursor();
    // Without Ctrl only the cursor moves.
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(panel->cut(), (CutLine{100, 300, CutDirection::Horizontal}));
    EXPECT_TRUE(
        child<QLabel>("CanvasHint")->text().contains(QStringLiteral("Ctrl+arrows move the cut")));
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ControlModifier);
    const QPoint at = window->editor().keyCursor();
    // Right without Ctrl changed only x, so after Ctrl+Down the cursor is exactly one below the
    // start.
    EXPECT_EQ(at.y(), start.y() + 1);
    settle();
    // The cut was at (100, 300) and is now expected at the cursor's own position, with its
    // direction unchanged.
    EXPECT_EQ(panel->result()->cut, (CutLine{static_cast<float>(at.x()), static_cast<float>(at.y()),
                                             CutDirection::Horizontal}));
}

// The route has 28 lines, so the slider runs from 0, before the first line, to 28, after the last,
// and stands at the end after a full run.
TEST_F(LivePanel, SliderShowsTheStructureAfterTheFirstKLines) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    auto* slider = child<QSlider>("sldStep");
    EXPECT_EQ(slider->maximum(), 28);
    EXPECT_EQ(slider->value(), 28);
    slider->setFocus();
    // The structure of every step is kept from the run: moving the slider runs nothing.
    const long long runs = panel->runsStarted();
    // Each key starts from where the one before it left the slider, so the order matters: Home
    // gives 0, Right 1, Page Up 2, End 28 and Left 27. Page Up going from 1 to 2 shows that a page
    // is a single line.
    for (const auto& [key, k] :
         std::initializer_list<std::pair<Qt::Key, int>>{{Qt::Key_Home, 0},
                                                        {Qt::Key_Right, 1},
                                                        {Qt::Key_PageUp, 2},
                                                        {Qt::Key_End, 28},
                                                        {Qt::Key_Left, 27}}) {
        SCOPED_TRACE(k);
        QTest::keyClick(slider, key);
        settle();
        // Compared on every round, so a run started by any one of the keys would be seen at that
        // key.
        EXPECT_EQ(panel->runsStarted(), runs);
        EXPECT_EQ(panel->shownStep(), k);
        EXPECT_EQ(panel->picture(),
                  batchPicture(panel->cut(), {QStringLiteral("--until"), QString::number(k)}));
        // The line the structure stands after is highlighted in the route list.
        if (k > 0) {
            // List rows count from 0 and steps from 1: after step 1 row 0 is current. Step 0
            // stands before the first line and has no row to check.
            EXPECT_EQ(child<QListWidget>("List1")->currentRow(), k - 1);
        }
    }
}

// The cut is set as horizontal and turned by the radio button, which must keep the start point
// (290, 0) and change only the direction.
TEST_F(LivePanel, VerticalCutEqualsTheBatchRun) {
    panel->setCut({290, 0, CutDirection::Horizontal});
    child<QRadioButton>("optVertical")->click();
    settle();
    EXPECT_EQ(panel->result()->cut, (CutLine{290, 0, CutDirection::Vertical}));
    EXPECT_EQ(panel->picture(), batchPicture(panel->cut(), {QStringLiteral("--vertical")}));
    // The canvas shows the cut running downwards.
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A point 200 below the start and at the same x lies on the line only if the cut runs
    // downwards.
    EXPECT_EQ(shown.pixel(canvasPoint(290, 200).toPoint()),
              cutLineColor(session->documents.layout(), canvas->surface().background()));
}

// Edits the route through the list as a user would, without calling setDocuments(), so the panel
// has to hear of the change through the window.
TEST_F(LivePanel, EditsRerunTheCut) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    const QImage whole = panel->picture();
    // The last line (strip the metal's resist) deleted: the resist stays on the metal.
    auto* list = child<QListWidget>("List1");
    list->setCurrentRow(27);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    settle();
    EXPECT_EQ(child<QSlider>("sldStep")->maximum(), 27);
    EXPECT_EQ(liveReport(panel).stepsExecuted, 27);
    EXPECT_NE(panel->picture(), whole);
}

// A refresh of the window offers the panel the documents again, and the panel must start a run
// only if something the cut depends on has changed. The count of runs is compared, since the
// picture would look the same after a needless run.
TEST_F(LivePanel, RefreshesWithoutAChangeStartNoRun) {
    const long long runs = panel->runsStarted();
    // The status is shown anew after every command; these change nothing the cut runs over.
    window->refreshIndicators();
    QTest::mouseMove(canvas, canvasPoint(300, 100).toPoint());
    child<QListWidget>("List1")->setCurrentRow(3);
    window->refreshIndicators();
    // Hidden and shown again: the result from before still fits, so no run is due.
    child<QAction>("mnuLiveCrossSection")->trigger();
    child<QAction>("mnuLiveCrossSection")->trigger();
    settle();
    EXPECT_EQ(panel->runsStarted(), runs);
    // A change runs once: the first area moved 5 to the right, as a resize moves it.
    std::vector<float>& points = session->documents.layout().Areas[0].Points;
    // Points are stored flat as x, y, x, y, so steps of two touch only the x values at indexes 0,
    // 2, 4 and so on. The condition k + 1 < size makes sure that the y belonging to each x is
    // there.
    for (std::size_t k = 0; k + 1 < points.size(); k += 2)
        points[k] += 5;
    // The points were written straight into the model, so the history has to be told of the change
    // before the refresh.
    session->documents.history().changedWithoutEvent();
    window->refreshIndicators();
    settle();
    EXPECT_EQ(panel->runsStarted(), runs + 1);
    window->refreshIndicators();
    settle();
    // A second refresh after the same change must not count it again; the number stays at runs +
    // 1.
    EXPECT_EQ(panel->runsStarted(), runs + 1);
}

// Shift+C on the canvas asks for the coefficient, so the answer is queued before the key. The last
// comparison shows that 2 does give another picture than the default; otherwise the first could
// pass with the value ignored.
TEST_F(LivePanel, ANewCoefficientRerunsTheCut) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    dialogs.answerInput(QStringLiteral("2"));
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_C, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(panel->picture(),
              batchPicture(panel->cut(), {QStringLiteral("--coefficient"), QStringLiteral("2")}));
    EXPECT_NE(panel->picture(), batchPicture(panel->cut()));
}

// Three kinds of outcome in one route: step 2 names a mask that is not there and the run goes on,
// step 3 adds a note, and step 4 cannot be carried out and stops the run before step 5.
TEST_F(LivePanel, StopsAndSkipsAreListedWithoutAnyBox) {
    auto* list = child<QListWidget>("List1");
    list->clear();
    list->addItems({QStringLiteral("1 SUBS Si p 1E15 1"), QStringLiteral("2 MASK R E Nowhere POSI"),
                    QStringLiteral("3 ETCH E 2"), QStringLiteral("4 ETCH E x"),
                    QStringLiteral("5 OXID Ox 1")});
    // The panel gets the lines directly, because filling the list widget by hand is not an edit
    // made through the window. The list is filled as well so that its current row can be checked.
    panel->setDocuments(session->documents.layout(),
                        {list->item(0)->text(), list->item(1)->text(), list->item(2)->text(),
                         list->item(3)->text(), list->item(4)->text()},
                        0.5f);
    settle();
    // The scripted dialogs fail the test on any box; here none is asked.
    EXPECT_TRUE(dialogs.asked.empty());
    const QStringList shown = messages();
    // Has to be an assertion, since the rows are indexed right below.
    ASSERT_EQ(shown.size(), 3) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(child<QListWidget>("lstMessages")->isVisible());
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Step 2: Mask: Nowhere not found.")));
    EXPECT_EQ(shown[1], QStringLiteral("Step 3: Last command made through substitution"));
    EXPECT_TRUE(shown[2].contains(QStringLiteral("4"))) << shown[2].toStdString();
    // stoppedAt counts from 1 and names the line that failed, while stepsExecuted counts the lines
    // before it. The mask step that was not found is among those three.
    EXPECT_EQ(liveReport(panel).stoppedAt, 4);
    EXPECT_EQ(liveReport(panel).stepsExecuted, 3);
    // The header and the slider say where the run stopped.
    EXPECT_EQ(child<QSlider>("sldStep")->value(), 4);
    EXPECT_EQ(child<QLabel>("lblStep")->text(),
              QStringLiteral("Stopped at step 4 of 5: 4 ETCH E x"));
    // Step 4 is row 3 in the list.
    EXPECT_EQ(list->currentRow(), 3);

    // Once the line is mended the whole route runs again.
    list->item(3)->setText(QStringLiteral("4 ETCH E 1"));
    panel->setDocuments(session->documents.layout(),
                        {list->item(0)->text(), list->item(1)->text(), list->item(2)->text(),
                         list->item(3)->text(), list->item(4)->text()},
                        0.5f);
    settle();
    EXPECT_EQ(liveReport(panel).stoppedAt, std::nullopt);
    // The slider had been left at 4 by the stop. With the route whole again it moves on to the
    // last line by itself.
    EXPECT_EQ(child<QSlider>("sldStep")->value(), 5);
    EXPECT_EQ(child<QLabel>("lblStep")->text(), QStringLiteral("After step 5 of 5: 5 OXID Ox 1"));
}

// The text speaks of a stop only when the step shown is the very one that stopped. Looking at step
// 1 of a run that stopped at 2 reads as an ordinary "After step 1". At step 0 there is no line to
// quote, so the text ends after the count.
TEST(LiveStepText, SaysWhereTheRunStandsOrStopped) {
    const QStringList route{QStringLiteral("1 SUBS Si p 1E15 1"), QStringLiteral("2 ETCH E x")};
    struct Case {
        int step;
        std::optional<int> stoppedAt;
        const char* text;
    };
    for (const Case& c : {Case{2, 2, "Stopped at step 2 of 2: 2 ETCH E x"},
                          Case{1, std::nullopt, "After step 1 of 2: 1 SUBS Si p 1E15 1"},
                          Case{1, 2, "After step 1 of 2: 1 SUBS Si p 1E15 1"},
                          Case{0, std::nullopt, "After step 0 of 2"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(liveStepText(c.step, route, c.stoppedAt), QString::fromLatin1(c.text));
    }
}

// An unknown word in place of an operation does not stop the run as a bad argument does. The line
// is reported with its number, does nothing and still counts, so stepsExecuted is 3.
TEST_F(LivePanel, ALineWithoutAnOperationIsListedAndTheRunGoesOn) {
    const QStringList route{QStringLiteral("1 SUBS Si p 1E15 1"), QStringLiteral("2 OXDI Field 1"),
                            QStringLiteral("3 OXID Ox 1")};
    panel->setDocuments(session->documents.layout(), route, 0.5f);
    settle();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "line 2: OXDI is not an operation; the line does nothing")});
    EXPECT_TRUE(child<QListWidget>("lstMessages")->isVisible());
    EXPECT_FALSE(liveReport(panel).stoppedAt);
    EXPECT_EQ(liveReport(panel).stepsExecuted, 3);
}

// The type file is rewritten while the editor is open and the editor is then closed by reject().
// The panel must read the file again after any closing, not only after OK.
TEST_F(LivePanel, ClosingTheTypeEditorRedrawsWithTheFileItLeaves) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    const QImage before = panel->picture();
    QByteArray changed = folder.read(QStringLiteral("crosmel.typ"));
    // The p substrate drawn in another colour.
    changed.replace("p PType7", "p PType1");
    // If the text to replace were not found, the file would stay the same and the test would have
    // nothing to show.
    ASSERT_NE(changed, folder.read(QStringLiteral("crosmel.typ")));
    // Set up before the entry is triggered, because trigger() does not return until the modal
    // dialog is closed. The timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        folder.write(QStringLiteral("crosmel.typ"), changed);
        editor->reject();
    });
    child<QAction>("mnuTypeDescription")->trigger();
    settle();
    EXPECT_NE(panel->picture(), before);
    // The batch run reads the same changed file, so equal pictures mean that the panel has taken
    // up the new colour and nothing else.
    EXPECT_EQ(panel->picture(), batchPicture({0, 300, CutDirection::Horizontal}));
}

// "fit" scales the height to the room and so changes with the window, while a fixed exaggeration
// ties the height to the width. The choice is stored by its text.
TEST_F(LivePanel, PictureFillsItsRoomAtTheChosenExaggerationWhichIsRemembered) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    auto* room = child<QScrollArea>("scrPicture")->viewport();
    auto* scale = child<QComboBox>("cboExaggeration");
    EXPECT_EQ(scale->currentText(), QStringLiteral("fit"));
    for (const QSize size : {QSize(1200, 900), QSize(900, 700), QSize(1500, 1000)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        settle();
        // The columns fill the width and the tallest column the height.
        EXPECT_EQ(panel->shownPicture().size(), room->size());
        // Fetched again after every resize, as the layout belongs to the picture now shown.
        const PictureLayout& shown = *panel->shownLayout();
        EXPECT_EQ(shown.structureX + shown.structureWidth, room->width());
        // The scale times the tallest column must give the height of the structure, with one pixel
        // allowed for rounding.
        EXPECT_NEAR(shown.maxHeight * shown.pixelsPerUnit, shown.structureHeight, 1.0);
    }
    // 10x: a thickness unit ten times as tall as a layout unit is wide; taller than the room, the
    // picture scrolls.
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_Down); // 1:1
    QTest::keyClick(scale, Qt::Key_Down); // 2x
    QTest::keyClick(scale, Qt::Key_Down); // 5x
    QTest::keyClick(scale, Qt::Key_Down); // 10x
    settle();
    ASSERT_EQ(scale->currentText(), QStringLiteral("10x"));
    const PictureLayout& tall = *panel->shownLayout();
    // structureWidth / ColumnCount is the width of one layout unit in pixels. A structure with as
    // many pixels as columns has 1 pixel per unit across, and at 10x a thickness unit is then 10
    // pixels tall.
    EXPECT_FLOAT_EQ(tall.pixelsPerUnit, 10.0f * tall.structureWidth / ColumnCount);
    // Only the height may outgrow the room; the width still fits, so there is nothing to scroll
    // sideways.
    EXPECT_EQ(panel->shownPicture().width(), room->width());
    EXPECT_EQ(settings.values.at(QStringLiteral("Crosmel 97/Settings/LiveExaggeration")),
              QStringLiteral("10x"));
    Session other;
    other.AppFolder = folder.path();
    // Neither loaded nor shown: the stored exaggeration is in the box as soon as the window has
    // been constructed.
    frmMain next(other, dialogs, settings);
    EXPECT_EQ(next.findChild<QComboBox*>(QStringLiteral("cboExaggeration"))->currentText(),
              QStringLiteral("10x"));
}

// The readout describes a place in the old picture, so anything that redraws the picture has to
// clear it, even though the pointer has not moved.
TEST_F(LivePanel, ReadoutIsClearedWhenThePictureChanges) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    auto* readout = child<QLabel>("lblArea");
    // Asks for the layout on every call, because the cases below change the size and scale of the
    // picture and with them the position of the substrate.
    const auto overSubstrate = [this] {
        const PictureLayout& shown = *panel->shownLayout();
        hover(QPoint(shown.structureX + 10, shown.structureY + shown.structureHeight - 2));
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases build on one another: each change is made to the panel as the one before it left
    // it.
    for (const Case& c :
         {Case{"slider", [this] { child<QSlider>("sldStep")->setValue(20); }},
          Case{"cut",
               [this] {
                   panel->setCut({5, 300, CutDirection::Horizontal});
               }},
          Case{"size", [this] { window->resize(window->width() - 100, window->height()); }},
          Case{"exaggeration", [this] {
                   auto* scale = child<QComboBox>("cboExaggeration");
                   scale->setFocus();
                   QTest::keyClick(scale, Qt::Key_Down);
               }}}) {
        SCOPED_TRACE(c.name);
        overSubstrate();
        // The readout must be filled before the change; if it were blank already, finding it
        // cleared would prove nothing.
        ASSERT_TRUE(readout->text().contains(QStringLiteral(": p Substrate, ")))
            << readout->text().toStdString();
        c.change();
        settle();
        // Cleared means a single space, not an empty text.
        EXPECT_EQ(readout->text(), QStringLiteral(" "));
    }
    // Above the structure nothing is named.
    const PictureLayout& shown = *panel->shownLayout();
    overSubstrate();
    // One pixel below the top of the picture is above the structure. The readout was filled just
    // before, so it is this move that clears it.
    hover(QPoint(shown.structureX + 10, 1));
    EXPECT_EQ(readout->text(), QStringLiteral(" "));
}

// Turning the cut changes only the direction in the header. Messages then arrive, and the message
// list must take its additional height from the picture alone.
TEST_F(LivePanel, HeaderNamesTheCutAndMessagesKeepTheirPlace) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    EXPECT_EQ(child<QLabel>("lblCut")->text(), QStringLiteral("Cut at 0,300, to the right"));
    child<QRadioButton>("optVertical")->click();
    settle();
    EXPECT_EQ(child<QLabel>("lblCut")->text(), QStringLiteral("Cut at 0,300, downwards"));

    auto* messages = child<QListWidget>("lstMessages");
    auto* picture = child<QScrollArea>("scrPicture");
    // Taken while the list is empty, as the measure for the comparison after two messages have
    // come in.
    const QRect emptyList = messages->geometry();
    const int pictureTop = picture->geometry().top();
    EXPECT_TRUE(messages->isVisible());
    panel->setDocuments(session->documents.layout(),
                        {QStringLiteral("1 SUBS Si p 1E15 1"), QStringLiteral("2 OXDI Field 1"),
                         QStringLiteral("3 OXDI Field 1")},
                        0.5f);
    settle();
    ASSERT_EQ(messages->count(), 2);
    // The list grows upwards into the picture's room; everything above it stays.
    EXPECT_EQ(messages->geometry().bottom(), emptyList.bottom());
    EXPECT_GT(messages->height(), emptyList.height());
    EXPECT_EQ(picture->geometry().top(), pictureTop);
}

// Checked twice, with and without the comparison, because that adds a further row of controls to a
// panel that is short of height already.
TEST_F(LivePanel, TheSmallestWindowKeepsEveryControlOfThePanelReachable) {
    const auto reachable = [this](std::initializer_list<const char*> names) {
        // The size is set on each call, so the row added for the comparison cannot gain room by
        // making the window larger.
        window->resize(386, 258);
        settle();
        QCoreApplication::processEvents();
        const QRect inside = window->rect();
        for (const char* name : names) {
            SCOPED_TRACE(name);
            auto* control = child<QWidget>(name);
            ASSERT_TRUE(control->isVisible());
            // Brought into the window's coordinates, since a control's own position is relative to
            // its parent and could not be compared with the window's rectangle.
            const QRect shown(control->mapTo(window.get(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(inside.contains(shown))
                << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
            // Nothing of the panel covers it or cuts it.
            EXPECT_EQ(control->visibleRegion().boundingRect().size(), control->size());
        }
    };
    reachable({"cmdSavePicture", "cboExaggeration", "optVertical", "sldStep", "sbStatusBar",
               "lstMessages"});
    // The comparison's line takes a row of its own.
    dialogs.answerOpenFile(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"));
    // The entry asks for a file, which is why the answer was queued just before. Only then is
    // chkShowReference expected to be reachable.
    child<QAction>("mnuCompareReference")->trigger();
    settle();
    reachable({"chkShowReference", "cmdSavePicture", "sbStatusBar", "lstMessages"});
}

// The dialog's proposal describes the panel as it stands: the document, the cut and the step in
// the title, and the size of the picture shown.
TEST_F(LivePanel, SavePictureProposesWhatThePanelShowsAndSavesIt) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    dialogs.answerPicture(std::nullopt);
    child<QPushButton>("cmdSavePicture")->click();
    // Cancelled: nothing more is asked.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // A copy, because the list of requests grows with the saves below while the proposal is still
    // needed.
    const PictureChoices proposed = dialogs.asked[0].proposed;
    const QImage shown = panel->shownPicture();
    EXPECT_EQ(proposed, (PictureChoices{true, true, true,
                                        QStringLiteral("nmos.sim, cut at 0,300, step 28 of 28"),
                                        shown.width(), shown.height()}));

    // Without the legend and the title the saved picture is the panel's, pixel for pixel; with
    // them it keeps the panel's size.
    PictureChoices bare = proposed;
    // Only these two are switched off; the size and the remaining choice stay as proposed, which
    // is what makes the saved picture equal to the one shown.
    bare.legend = false;
    bare.title = false;
    dialogs.answerPicture(bare);
    dialogs.answerSaveFile(folder.path(QStringLiteral("shown.png")));
    child<QPushButton>("cmdSavePicture")->click();
    EXPECT_EQ(
        QImage(folder.path(QStringLiteral("shown.png"))).convertToFormat(QImage::Format_RGB32),
        shown);
    dialogs.answerPicture(proposed);
    dialogs.answerSaveFile(folder.path(QStringLiteral("legend.png")));
    child<QPushButton>("cmdSavePicture")->click();
    // The legend and title have to fit within the proposed size. The picture differs in content
    // but not in its measures.
    EXPECT_EQ(QImage(folder.path(QStringLiteral("legend.png"))).size(), shown.size());
    EXPECT_NE(
        QImage(folder.path(QStringLiteral("legend.png"))).convertToFormat(QImage::Format_RGB32),
        shown);
    EXPECT_TRUE(dialogs.done());
}

// The menu entry follows the panel: enabled while it is shown and disabled once it is hidden,
// which the end of the test checks.
TEST_F(LivePanel, SaveAnimationWritesTheBatchAnimationOfTheCut) {
    auto* entry = child<QAction>("mnuFileSaveAnimation");
    EXPECT_TRUE(entry->isEnabled());
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    // Width 0 leaves the width open and only the height of 200 is given, matching the batch run
    // below, which gets --height and no width.
    const PictureChoices choices{true, true, true, QStringLiteral("NMOS"), 0, 200};
    dialogs.answerPicture(choices);
    dialogs.answerSaveFile(folder.path(QStringLiteral("steps")));
    entry->trigger();
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Save animation"));
    const QString batch = folder.path(QStringLiteral("batch-steps.png"));
    ASSERT_EQ(RunBatchCapturing(
                  {QStringLiteral("--simulate"), QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"),
                   QStringLiteral("--cut"), QStringLiteral("0,300"), QStringLiteral("--types"),
                   folder.path(QStringLiteral("crosmel.typ")), QStringLiteral("--axes"),
                   QStringLiteral("--height"), QStringLiteral("200"), QStringLiteral("--title"),
                   QStringLiteral("NMOS"), QStringLiteral("--animate"), batch})
                  .status,
              0);
    const QByteArray saved = folder.read(QStringLiteral("steps.png"));
    ASSERT_FALSE(saved.isEmpty());
    // Equal byte for byte, so not only the frames but the whole encoded file must agree.
    EXPECT_EQ(saved, folder.read(QStringLiteral("batch-steps.png")));

    // A file that cannot be written is reported and nothing is left; a cancel saves nothing.
    const QString missing = folder.path(QStringLiteral("missing/steps.png"));
    // Three answers for one save: the choices, the file name in a folder that does not exist, and
    // the OK to the message that reports the failure.
    dialogs.answerPicture(choices);
    dialogs.answerSaveFile(missing);
    dialogs.answerMessage(MessageResult::Ok);
    entry->trigger();
    EXPECT_TRUE(dialogs.asked.back().text.contains(QDir::toNativeSeparators(missing)))
        << dialogs.asked.back().text.toStdString();
    dialogs.answerPicture(std::nullopt);
    entry->trigger();
    EXPECT_TRUE(dialogs.done());
    // The last request being the one for the choices shows that no file name was asked for after
    // the cancel.
    EXPECT_EQ(dialogs.asked.back().kind, ScriptedDialogs::Kind::Picture);

    child<QAction>("mnuLiveCrossSection")->trigger();
    EXPECT_FALSE(entry->isEnabled());
}
