/*
 * Drives the simulation window as a user does, by clicks, key presses and mouse moves, and
 * compares its labels, buttons, counter and pixels with expected values. The fixture writes a type
 * file and builds a layout with one mask; a test then calls open with a route and acts on controls
 * found by object name. Dialogs are answered from a script and recorded in dialogs.asked, so an
 * answer has to be queued before the click that leads to its dialog. Drawn heights and readouts
 * follow from a scale of 40 pixels per unit: a substrate of 5 units fills 200 rows.
 */
#include "app/frmSimulation.h"

#include "base/TextFile.h"
#include "layout/TopFile.h"
#include "program/ProgramFolder.h"
#include "support/BatchRunner.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace crosmel;

namespace {

// The substrates here are p type, and the legend test expects this same colour for PType.
constexpr QRgb Magenta = qRgb(128, 0, 128);

} // namespace

// A simulation window over a layout with mask Gate from x 100 to 300, cut at y = 150 from
// x = 0, with the default material types.
class SimulationWindow : public ::testing::Test {
protected:
    // Leaves the window unopened, so that a test can still choose its route and queue its dialog
    // answers.
    void SetUp() override {
        folder.write(QStringLiteral("crosmel.typ"), defaultTypeFileBytes());
        layout.Masks[0].Name = QStringLiteral("Gate");
        layout.MaskCount = 1;
        // x and y alternate, and the first corner is repeated to close the outline: (100,100),
        // (300,100), (300,200), (100,200), (100,100). The cut at y = 150 crosses it halfway up.
        layout.Areas[0].Points = {100, 100, 300, 100, 300, 200, 100, 200, 100, 100};
        layout.AreaCount = 1;
    }

    // An answer left over means that an expected dialog never came up, which the body of a test
    // may not notice by itself.
    void TearDown() override {
        EXPECT_TRUE(dialogs.done()) << "a scripted dialog answer was not used";
    }

    // Called again within one test, it builds the new window first and destroys the former one on
    // the assignment, while dialogs and its record carry over.
    void open(const QStringList& route) {
        const SimulationInput input{.route = route,
                                    .layout = layout,
                                    .cutX = 0.0f,
                                    .cutY = 150.0f,
                                    .coefficient = 0.5f,
                                    .typeFilePath = folder.path(QStringLiteral("crosmel.typ")),
                                    .pictureFolder = folder.path()};
        window = std::make_unique<frmSimulation>(input, dialogs);
        window->show();
    }

    // The control must match in type T as well as in name. EXPECT_NE is used because ASSERT_NE can
    // only stand in a function that returns void.
    template <typename T> T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control named " << name;
        return found;
    }

    // Returns after the button's handlers have run. For cmdStart that is when the run has finished
    // or was stopped, so a test can check the outcome on the next line.
    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }

    // Enabled state of Next, Run and Pause, and the control holding the focus.
    void expectState(bool next, bool run, bool pause, const char* focus) {
        EXPECT_EQ(child<QPushButton>("cmdNext")->isEnabled(), next);
        EXPECT_EQ(child<QPushButton>("cmdStart")->isEnabled(), run);
        EXPECT_EQ(child<QPushButton>("cmdPause")->isEnabled(), pause);
        EXPECT_TRUE(child<QPushButton>("cmdExit")->isEnabled());
        // A null focus skips the check. ASSERT_NE leaves only this helper, not the calling test,
        // and keeps the line after it from using a null pointer.
        if (focus) {
            ASSERT_NE(window->focusWidget(), nullptr);
            EXPECT_EQ(window->focusWidget()->objectName(), QString::fromLatin1(focus));
        }
    }

    int steps() const { return child<QProgressBar>("pbProgressBar")->value(); }
    QString text(const char* label) const { return child<QLabel>(label)->text(); }
    // Renders the control as it is at this moment; an image taken before a step or a scroll does
    // not change with it.
    QImage picture() const { return child<QWidget>("Picture1")->grab().toImage(); }

    // A move to where the pointer already is sends no event: step off the point first, so
    // that every case gets its move whatever an earlier case left behind.
    void moveMouse(int x, int y) {
        // For (10, 150) the pointer goes to (11, 151) and then to (10, 150), so the readout a test
        // sees is that of the second move.
        QWidget* picture = child<QWidget>("Picture1");
        QTest::mouseMove(picture, QPoint(x + 1, y + 1));
        QTest::mouseMove(picture, QPoint(x, y));
    }

    // Members are destroyed in reverse order, so window, declared last, goes before the dialogs it
    // was given and before the folder with its files.
    TempFolder folder;
    LayoutModel layout;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmSimulation> window;
};

// The substrate is thick enough that row 150, which is 3.75 units down, still lies in it after all
// three lines.
const QStringList threeLines = {QStringLiteral("1 SUBS Si p 1E15 5"),
                                QStringLiteral("2 OXID Ox 0.5"), QStringLiteral("3 ETCH E 0.2")};

TEST_F(SimulationWindow, OpensReady) {
    open(threeLines);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Simulation"));
    struct Caption {
        const char* button;
        const char* text;
    };
    for (const Caption& c :
         {Caption{"cmdNext", "Next"}, Caption{"cmdPause", "Pause"},
          Caption{"cmdStart", "Start simulation"}, Caption{"cmdExit", "Exit simulation"}}) {
        EXPECT_EQ(child<QPushButton>(c.button)->text(), QString::fromLatin1(c.text));
    }
    // Pause has nothing to stop before a run. The focus is left unchecked here.
    expectState(true, true, false, nullptr);
    auto* counter = child<QProgressBar>("pbProgressBar");
    EXPECT_EQ(counter->minimum(), 0);
    // The bar counts route lines: its maximum is their number and its value is how many have been
    // executed.
    EXPECT_EQ(counter->maximum(), 3);
    EXPECT_EQ(counter->value(), 0);
    EXPECT_EQ(counter->toolTip(), QStringLiteral("Steps made"));
    // The current line is the one about to be executed, not the last one done.
    EXPECT_EQ(text("lblCurrent"), threeLines[0]);
    EXPECT_EQ(text("lblNext"), threeLines[1]);
    EXPECT_EQ(child<QLabel>("lblCurrent")->toolTip(), QStringLiteral("Current technological step"));
    EXPECT_EQ(child<QLabel>("lblNext")->toolTip(), QStringLiteral("Next technological step"));
    EXPECT_FALSE(child<QScrollBar>("VScroll")->isEnabled());

    // Nothing is drawn and nothing is read out before the first step.
    const QImage empty = picture();
    EXPECT_EQ(empty.pixel(10, 150), CrossSectionBackground);
    EXPECT_EQ(empty.pixel(0, 0), CrossSectionBackground);
    moveMouse(10, 150);
    // Before the first step the readout is an empty string; later a place without material reads
    // as a single space.
    EXPECT_EQ(text("lblArea"), QString());
    EXPECT_FALSE(child<QPushButton>("cmdSavePicture")->isEnabled());
}

TEST_F(SimulationWindow, RunExecutesEveryStepAndFinishes) {
    open(threeLines);
    click("cmdStart");
    EXPECT_EQ(steps(), 3);
    // With no line left, Next, Run and Pause are all disabled and the focus goes to Exit.
    expectState(false, false, false, "cmdExit");
    EXPECT_EQ(text("lblCurrent"), QString());
    EXPECT_EQ(text("lblNext"), QString());
    moveMouse(10, 150);
    // The readout ends with the column, 10, and the distance from the top of the picture: row 150
    // / 40 pixels = 3.75.
    EXPECT_EQ(text("lblArea"), QStringLiteral("p Si 1E+15 At 10 :3.75"));
}

TEST_F(SimulationWindow, PauseStopsTheRunAndNextGoesOn) {
    open(threeLines);
    // The run yields after its first step; Pause is clicked there.
    QTimer::singleShot(0, [this] { click("cmdPause"); });
    // The timer has to be set before this click, because the click returns only when the run has
    // ended. The zero timeout is served when the run lets events through.
    click("cmdStart");
    EXPECT_EQ(steps(), 1);
    expectState(true, true, false, "cmdNext");
    click("cmdNext");
    EXPECT_EQ(steps(), 2);
    // Two lines are done, so the third is the current one and no line follows it.
    EXPECT_EQ(text("lblCurrent"), threeLines[2]);
    EXPECT_EQ(text("lblNext"), QString());
    QTest::keyClick(window.get(), Qt::Key_Return); // Enter presses Next
    EXPECT_EQ(steps(), 3);
    expectState(false, false, false, "cmdExit");
}

// Clicks queued behind a step (a double click, Enter held on the default button) are served
// one after the other and never step past the last line.
TEST_F(SimulationWindow, QueuedClicksStepOnceEach) {
    const QString depo = QStringLiteral("1 DEPO D p 1");
    struct Case {
        const char* name;
        QStringList route;
        bool enter; // Enter held, else a double click on Next
        int presses;
        int steps;
    };
    // The expected count is the smaller of presses and lines: 2 presses on 1 line make 1 step, 3
    // on 1 line make 1, and 2 on 3 lines make 2.
    const Case cases[] = {{"double click on the last line", {depo}, false, 2, 1},
                          {"Enter held on the last line", {depo}, true, 3, 1},
                          {"double click before the last line", {depo, depo, depo}, false, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.route);
        for (int k = 0; k < c.presses; ++k) {
            if (c.enter) {
                // Posting puts every press in the queue before the first is served. The queue
                // takes ownership of the event and deletes it, so it has to come from new.
                QCoreApplication::postEvent(
                    window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            } else {
                // The queued connection holds the click back until processEvents. A click on a
                // disabled button does nothing, and Next is disabled once the last line is done.
                QMetaObject::invokeMethod(child<QPushButton>("cmdNext"), &QPushButton::click,
                                          Qt::QueuedConnection);
            }
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(steps(), c.steps);
        // A progress bar does not take a value above its maximum, so the counter alone could hide
        // a line executed twice; the height would show it.
        EXPECT_EQ(window->MaxHeight, static_cast<float>(c.steps)); // one unit per step
    }
}

TEST_F(SimulationWindow, ClosingStopsARun) {
    open(threeLines);
    // Escape arrives while the run is still inside the click below. The fixture owns the window,
    // so its counter can be read after it has closed.
    QTimer::singleShot(0, [this] { QTest::keyClick(window.get(), Qt::Key_Escape); });
    click("cmdStart");
    EXPECT_EQ(steps(), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SimulationWindow, DrawsAndReadsOutTheSubstrate) {
    open(threeLines);
    click("cmdNext");
    const QImage image = picture();
    const QRgb background = image.pixel(0, 0);
    EXPECT_NE(background, Magenta);
    // 5 units of 40 pixels fill rows 1 to 200 in all 600 columns. Row 0 stays background and
    // serves as the reference, and row 201 is the first row below the substrate.
    for (int x = 0; x < 600; ++x) {
        for (int y = 1; y <= 200; ++y)
            ASSERT_EQ(image.pixel(x, y), Magenta) << x << ", " << y;
        ASSERT_EQ(image.pixel(x, 201), background) << x;
    }
    struct Case {
        int y;
        const char* readout;
    };
    // The order leads from material to the empty area and back, so the text has to be replaced
    // each time: 150 / 40 = 3.75, row 250 is below the 200 filled rows, and 100 / 40 = 2.5.
    for (const Case& c : {Case{150, "p Si 1E+15 At 10 :3.75"}, Case{250, " "},
                          Case{100, "p Si 1E+15 At 10 :2.5"}}) {
        SCOPED_TRACE(c.y);
        moveMouse(10, c.y);
        EXPECT_EQ(text("lblArea"), QString::fromLatin1(c.readout));
    }
    moveMouse(10, 150);
    // moveMouse passes (601, 151) first, so neither of its two moves touches columns 0 to 599.
    moveMouse(600, 150); // right of the columns the readout keeps its text
    EXPECT_EQ(text("lblArea"), QStringLiteral("p Si 1E+15 At 10 :3.75"));
}

TEST_F(SimulationWindow, ScrollBarFollowsATallStructure) {
    open({QStringLiteral("1 SUBS Si p 1E15 10")});
    click("cmdNext");
    auto* bar = child<QScrollBar>("VScroll");
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->minimum(), 0);
    // The bar counts in rows of the picture: 10 units of 40 pixels make 400.
    EXPECT_EQ(bar->maximum(), 400);
    EXPECT_EQ(bar->pageStep(), 12);
    EXPECT_EQ(bar->singleStep(), 1);
    // Row 0 is blank at the top of the picture. Scrolled by 50, the same place shows row 50, which
    // lies in the substrate.
    EXPECT_NE(picture().pixel(5, 0), Magenta);
    bar->setValue(50);
    EXPECT_EQ(picture().pixel(5, 0), Magenta);
    moveMouse(10, 100);
    // The scroll offset counts in the readout: (100 + 50) / 40 = 3.75.
    EXPECT_EQ(text("lblArea"), QStringLiteral("p Si 1E+15 At 10 :3.75"));
}

TEST_F(SimulationWindow, ReadoutIsClearedWhenThePictureChanges) {
    open({QStringLiteral("1 SUBS Si p 1E15 10"), QStringLiteral("2 OXID Ox 1")});
    click("cmdNext");
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Both cases act on one window. The step needs the second route line, which scrolling leaves
    // unexecuted.
    for (const Case& c : {Case{"scroll", [this] { child<QScrollBar>("VScroll")->setValue(30); }},
                          Case{"step", [this] { click("cmdNext"); }}}) {
        SCOPED_TRACE(c.name);
        moveMouse(10, 100);
        // The readout has to show something first, or finding it cleared afterwards would prove
        // nothing.
        ASSERT_NE(text("lblArea"), QStringLiteral(" "));
        c.change();
        EXPECT_EQ(text("lblArea"), QStringLiteral(" "));
    }
}

TEST_F(SimulationWindow, MissingMask) {
    const QStringList route = {QStringLiteral("1 SUBS Si p 1E15 5"),
                               QStringLiteral("2 MASK R Exp1 Drain POSI"),
                               QStringLiteral("3 ETCH E 1")};
    struct Case {
        MessageResult answer;
        int steps;
        const char* current;
    };
    // The layout knows only Gate, so Drain is missing. Retry passes over the mask and the run
    // reaches the end, with 3 steps and no current line; Cancel stops with only SUBS done and the
    // MASK line still current.
    for (const Case& c : {Case{MessageResult::Retry, 3, ""},
                          Case{MessageResult::Cancel, 1, "2 MASK R Exp1 Drain POSI"}}) {
        SCOPED_TRACE(c.steps);
        // The cases share dialogs, so the record is emptied to let the size and the index below
        // refer to this case alone.
        dialogs.asked.clear();
        dialogs.answerMessage(c.answer);
        open(route);
        click("cmdStart");
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text,
                  QStringLiteral("Mask: Drain not found. We propose you either to skip mask or to "
                                 "stop simulation."));
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Simulate"));
        EXPECT_EQ(dialogs.asked[0].buttons, MessageButtons::RetryCancel);
        EXPECT_EQ(steps(), c.steps);
        EXPECT_EQ(text("lblCurrent"), QString::fromLatin1(c.current));
        if (c.answer == MessageResult::Cancel)
            expectState(true, true, false, "cmdNext");
    }
}

TEST_F(SimulationWindow, LineThatCannotBeExecutedPausesOnIt) {
    dialogs.answerMessage(MessageResult::Ok);
    open({QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 ETCH E 0.5x"),
          QStringLiteral("3 ETCH E 1")});
    click("cmdStart");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text,
              QStringLiteral("Step 2 (ETCH) is not executed: the depth \"0.5x\" is not a number."));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Simulate"));
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(text("lblCurrent"), QStringLiteral("2 ETCH E 0.5x"));
    expectState(true, true, false, "cmdNext");
}

TEST_F(SimulationWindow, EtchingThroughIsToldOncePerStep) {
    dialogs.answerMessage(MessageResult::Ok);
    // The etch asks for 10 units where the substrate has 5, so it goes through over the whole
    // width, yet one message comes up and the step still counts.
    open({QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 ETCH E 10")});
    click("cmdStart");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Last command made through substitution"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.asked[0].icon, MessageIcon::Stop);
    EXPECT_EQ(steps(), 2);
}

TEST_F(SimulationWindow, LegendNamesEveryMaterialType) {
    open(threeLines);
    struct Row {
        const char* letter;
        const char* description;
        QRgb colour;
    };
    // The order is that of the legend rows, numbered from 0. The space that ends "Fotoresist " is
    // part of the expected text.
    const Row rows[] = {{"p", "PType", qRgb(128, 0, 128)},
                        {"n", "NType", qRgb(0, 0, 128)},
                        {"O", "Oxidize", qRgb(0, 128, 0)},
                        {"M", "Metalize", qRgb(0, 128, 128)},
                        {"F", "Fotoresist ", qRgb(0, 255, 0)}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const QByteArray n = QByteArray::number(k);
        // The joined name is a temporary that lives to the end of the statement, long enough for
        // the lookup to use its pointer.
        EXPECT_EQ(text(("LegendLetter" + n).constData()), QString::fromLatin1(rows[k].letter));
        EXPECT_EQ(text(("LegendDescription" + n).constData()),
                  QString::fromLatin1(rows[k].description));
        const QPixmap swatch = child<QLabel>(("LegendColor" + n).constData())->pixmap();
        EXPECT_EQ(swatch.toImage().pixel(8, 8), rows[k].colour);
    }
    // The window is asked directly because child would record the missing control as a failure.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("LegendLetter5")), nullptr);
}

// The window's picture, the picture it saves and the batch's PNG of the same run.
TEST_F(SimulationWindow, SavedPictureIsTheBatchPicture) {
    // The layers add up to 5 + 0.5 + 0.25 = 5.75 units. Gate spans x 100 to 300, so the etch cuts
    // there while the resist beside it keeps the full height.
    const QStringList route = {QStringLiteral("1 SUBS Si p 1E15 5"),
                               QStringLiteral("2 OXID Ox 0.5"), QStringLiteral("3 DEPO R F 0.25"),
                               QStringLiteral("4 MASK R Exp1 Gate POSI"),
                               QStringLiteral("5 ETCH E 0.75")};
    open(route);
    click("cmdStart");
    const QImage shown = picture();

    // std::get throws if the result holds a fault instead of bytes, which fails the test here and
    // not at a later comparison.
    folder.write(QStringLiteral("chip.top"), std::get<QByteArray>(topFileBytes(layout)));
    folder.write(QStringLiteral("chip.sim"), std::get<QByteArray>(textFileBytes(route)));
    const QString batchPng = folder.path(QStringLiteral("batch.png"));
    // The batch gets the window's route, cut and material types. The layout is not among the
    // arguments, though the MASK line needs the Gate of chip.top, written beside chip.sim.
    const BatchRun run = RunBatchCapturing(
        {QStringLiteral("--simulate"), folder.path(QStringLiteral("chip.sim")),
         QStringLiteral("--cut"), QStringLiteral("0,150"), QStringLiteral("--types"),
         folder.path(QStringLiteral("crosmel.typ")), QStringLiteral("--png"), batchPng,
         QStringLiteral("--svg"), folder.path(QStringLiteral("batch.svg"))});
    ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
    const QImage batch(batchPng);
    ASSERT_EQ(batch.size(), QSize(600, 230)); // 5.75 units of 40 pixels
    // ASSERT_EQ ends the test at the first pixel that differs; with EXPECT_EQ a shifted picture
    // could report up to 600 x 230 = 138000 failures.
    for (int y = 0; y < batch.height(); ++y) {
        for (int x = 0; x < 600; ++x)
            ASSERT_EQ(batch.pixel(x, y), shown.pixel(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(batch.pixel(200, 5), CrossSectionBackground); // etched inside the mask
    EXPECT_EQ(batch.pixel(50, 5), qRgb(0, 255, 0));         // the resist beside it

    // With nothing chosen beside the structure, the plain picture; a name without an
    // extension is given one.
    ASSERT_TRUE(child<QPushButton>("cmdSavePicture")->isEnabled());
    dialogs.answerPicture(PictureChoices{});
    // One save asks twice, first for the picture's options and then for the file name, so two
    // answers are queued.
    dialogs.answerSaveFile(folder.path(QStringLiteral("saved")));
    click("cmdSavePicture");
    // The record is not cleared in this test: entries 0 and 1 belong to the first save, 2 and 3 to
    // the second.
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].kind, ScriptedDialogs::Kind::Picture);
    EXPECT_EQ(dialogs.asked[1].kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(QImage(folder.path(QStringLiteral("saved.png"))), batch);
    EXPECT_TRUE(dialogs.asked[1].defaultAnswer.contains(QLatin1String("(*.svg)")));

    // The SVG filter is offered beside the PNG one; a name ending in .svg gets the vector form.
    const QString svg = folder.path(QStringLiteral("saved.svg"));
    dialogs.answerPicture(PictureChoices{});
    dialogs.answerSaveFile(svg);
    click("cmdSavePicture");
    EXPECT_EQ(dialogs.asked.size(), 4u);
    QFile saved(svg);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile batchSvg(folder.path(QStringLiteral("batch.svg")));
    ASSERT_TRUE(batchSvg.open(QIODevice::ReadOnly));
    // The files are compared byte for byte, so any difference in how the two paths write the SVG
    // shows.
    EXPECT_EQ(saved.readAll(), batchSvg.readAll());

    // Proposed: the legend, the axes and a title naming the cut and the step; saved so, the
    // picture is the batch's with the same options.
    const PictureChoices proposed = dialogs.asked[2].proposed;
    EXPECT_TRUE(proposed.legend && proposed.axes && proposed.title);
    // All five lines have been executed, hence step 5 of 5.
    EXPECT_EQ(proposed.titleText, QStringLiteral("cut at 0,150, step 5 of 5"));
    EXPECT_EQ(proposed.width, 0);
    EXPECT_EQ(proposed.height, 0);
    // The proposal is handed back unchanged, and the batch below gets the matching --legend,
    // --axes and --title options.
    dialogs.answerPicture(proposed);
    dialogs.answerSaveFile(folder.path(QStringLiteral("framed.png")));
    click("cmdSavePicture");
    const QString framedBatch = folder.path(QStringLiteral("framed-batch.png"));
    ASSERT_EQ(RunBatchCapturing(
                  {QStringLiteral("--simulate"), folder.path(QStringLiteral("chip.sim")),
                   QStringLiteral("--cut"), QStringLiteral("0,150"), QStringLiteral("--types"),
                   folder.path(QStringLiteral("crosmel.typ")), QStringLiteral("--legend"),
                   QStringLiteral("--axes"), QStringLiteral("--title"), proposed.titleText,
                   QStringLiteral("--png"), framedBatch})
                  .status,
              0);
    EXPECT_EQ(folder.read(QStringLiteral("framed.png")),
              folder.read(QStringLiteral("framed-batch.png")));
}

TEST_F(SimulationWindow, PictureThatCannotBeSavedIsReported) {
    open(threeLines);
    click("cmdNext");
    // The folder "missing" is not created, so no file can be opened at this path.
    const QString path = folder.path(QStringLiteral("missing/cut.png"));
    dialogs.answerPicture(PictureChoices{});
    dialogs.answerSaveFile(path);
    dialogs.answerMessage(MessageResult::Ok);
    click("cmdSavePicture");
    // Three entries: the options, the file name and the message about the failure.
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_TRUE(dialogs.asked[2].text.contains(QDir::toNativeSeparators(path)))
        << dialogs.asked[2].text.toStdString();
    EXPECT_EQ(dialogs.asked[2].title, QStringLiteral("Crosmel 97"));
    // A cancelled dialog saves nothing and says nothing, whichever of the two.
    dialogs.answerPicture(PictureChoices{});
    // std::nullopt stands for a cancelled dialog.
    dialogs.answerSaveFile(std::nullopt);
    click("cmdSavePicture");
    // 3 + 2: the options and the file name were asked for, and no message followed.
    EXPECT_EQ(dialogs.asked.size(), 5u);
    dialogs.answerPicture(std::nullopt);
    click("cmdSavePicture");
    // 5 + 1: after the options are cancelled, the file name is not asked for.
    EXPECT_EQ(dialogs.asked.size(), 6u);
}

TEST_F(SimulationWindow, APictureHigherThanItsLimitIsRefusedByItsHeight) {
    // 1000 units of 40 pixels make a picture 40000 pixels high, above the limit of 32767.
    open({QStringLiteral("1 SUBS Si p 1E15 1000")});
    click("cmdNext");
    const QString path = folder.path(QStringLiteral("cut.png"));
    dialogs.answerPicture(PictureChoices{});
    dialogs.answerSaveFile(path);
    dialogs.answerMessage(MessageResult::Ok);
    click("cmdSavePicture");
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[2].text,
              QDir::toNativeSeparators(path) +
                  QStringLiteral(" cannot be saved: the picture would be 40000 pixels high, more "
                                 "than the 32767 a picture may be."));
    // The refusal must not leave an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(path));
}
