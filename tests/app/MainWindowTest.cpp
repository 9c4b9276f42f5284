/*
 * Runs a real main window, built by the fixture over scripted dialogs and in-memory settings, and
 * checks what start-up leaves in its controls: captions, indicator state, geometry, icons and
 * shortcuts. Text binding, first-start geometry and the reading of a stored placement are also
 * tested on their own, without that window. Placement travels both ways through the settings:
 * values stored before start-up decide where the window opens, and closing it writes the frame
 * back in twips. Whatever a test wants start-up to see must therefore be in the settings before
 * the fixture's SetUp runs.
 */
#include "app/BindFormTexts.h"
#include "app/ButtonIcons.h"
#include "app/WindowPlacement.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace crosmel;

using MainWindow = MainWindowFixture;

// Controls are looked up by object name, toolbar buttons by their key. The ampersand in a caption
// marks the keyboard mnemonic and is part of the text that Qt returns, so it belongs in the
// expected strings.
TEST_F(MainWindow, BindsMenuCaptionsAndToolTips) {
    struct Case {
        const char* entry;
        const char* caption;
    };
    for (const Case& c : {Case{"mnuFileNew", "&New"}, Case{"mnuFileExit", "E&xit"},
                          Case{"mnuMaskColor", "Mask color"}, Case{"mnuInsertStr", "Insert"},
                          Case{"mnuStartSimulation", "Start simulation"}}) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(child<QAction>(c.entry)->text(), QString::fromLatin1(c.caption));
    }
    EXPECT_EQ(child<QMenu>("mnuEdit")->title(), QStringLiteral("&Edit"));
    // windowTitle() returns the raw title, so the [*] placeholder, where Qt draws the mark of a
    // modified document, is still in it.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("noname[*] - Crosmel"));
    EXPECT_EQ(window->toolbarButton(QStringLiteral("Copy"))->toolTip(),
              QStringLiteral("Copy areas"));
    EXPECT_EQ(window->toolbarButton(QStringLiteral("StartSimulation"))->toolTip(),
              QStringLiteral("Start simulation"));
    EXPECT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("Area"));
    EXPECT_EQ(child<QLabel>("ScaleLabel")->text(), QStringLiteral("Scale"));
    // The file buttons have no tool tip, not even their key.
    auto* toolbar = child<QToolBar>("tbToolBar");
    for (const char* key : {"New", "Open", "Save"}) {
        SCOPED_TRACE(key);
        QAction* button = window->toolbarButton(QString::fromLatin1(key));
        // An action with no tool tip of its own reports its text instead, so this also fails if
        // the button is given a caption.
        EXPECT_TRUE(button->toolTip().isEmpty());
        // The toolbar's widget is checked as well as the action, because the widget is what shows
        // the tip on screen.
        EXPECT_TRUE(toolbar->widgetForAction(button)->toolTip().isEmpty());
    }
}

TEST_F(MainWindow, KeepsWhatBindingCannotAssign) {
    // The pop-up menu's number names no text; separators stay plain lines (a caption would
    // be drawn beside them) and recent-file entries keep their empty captions.
    EXPECT_EQ(child<QMenu>("mnuNovsbl")->title(), QStringLiteral("2120"));
    for (const char* menu : {"mnuFile", "mnuEdit"}) {
        for (QAction* entry : child<QMenu>(menu)->actions()) {
            if (entry->isSeparator()) {
                EXPECT_TRUE(entry->text().isEmpty()) << menu;
            }
        }
    }
    // The settings start empty here, so no recent file is known and the entries stay hidden.
    for (const char* recent : {"mnuFileMRU0", "mnuFileMRU3"}) {
        EXPECT_TRUE(child<QAction>(recent)->text().isEmpty());
        EXPECT_FALSE(child<QAction>(recent)->isVisible());
    }
}

// Works on a bare widget tree, where each child stands for one case: number with a text, number
// without one, no number, number followed by words, and no tag at all. The children belong to the
// window on the stack and go with it.
TEST(BindFormTexts, AssignsWhatItCanAndSkipsTheRest) {
    QWidget window;
    // The tag of the root widget itself is bound too, and its text becomes the window title.
    window.setProperty("tag", QStringLiteral("1040"));
    auto* bound = new QLabel(QStringLiteral("before"), &window);
    bound->setProperty("tag", QStringLiteral("3002"));
    auto* missing = new QLabel(QStringLiteral("kept"), &window);
    // No text has this number, so the label must keep what it had rather than turn blank.
    missing->setProperty("tag", QStringLiteral("9999"));
    auto* notANumber = new QLabel(QStringLiteral("kept too"), &window);
    notANumber->setProperty("tag", QStringLiteral("x"));
    auto* button = new QPushButton(QStringLiteral("button"), &window);
    // Only the leading digits count: this tag is read as 3000 and gives "Ok".
    button->setProperty("tag", QStringLiteral("3000 leading number"));
    // A tool tip can hold a number of its own, looked up apart from the tag: 3001 becomes "Cancel"
    // while the caption comes from 3000.
    button->setToolTip(QStringLiteral("3001"));
    auto* untouched = new QPushButton(QStringLiteral("plain"), &window);
    untouched->setToolTip(QStringLiteral("no number"));

    BindFormTexts(&window);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("About Crosmel"));
    EXPECT_EQ(bound->text(), QStringLiteral("Masks"));
    EXPECT_EQ(missing->text(), QStringLiteral("kept"));
    EXPECT_EQ(notANumber->text(), QStringLiteral("kept too"));
    EXPECT_EQ(button->text(), QStringLiteral("Ok"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Cancel"));
    EXPECT_EQ(untouched->text(), QStringLiteral("plain"));
    EXPECT_EQ(untouched->toolTip(), QStringLiteral("no number"));
}

TEST_F(MainWindow, ShowsTheInitialIndicatorState) {
    EXPECT_FALSE(child<QWidget>("UpDownArea")->isEnabled());
    EXPECT_TRUE(child<QWidget>("UpDownMask")->isEnabled());
    EXPECT_FALSE(child<QWidget>("Area")->isEnabled());
    EXPECT_FALSE(child<QWidget>("Mask")->isEnabled());
    // Until the pointer is on the canvas the readout shows no position.
    EXPECT_EQ(window->panelText(QStringLiteral("Status")), QString());
    // The date differs from run to run, so the test can only ask that the panel is filled.
    EXPECT_FALSE(window->panelText(QStringLiteral("Current date")).isEmpty());
    EXPECT_EQ(session->documents.TopFileName(), QStringLiteral("noname.top"));
    EXPECT_EQ(window->documents().SimFileName(), QStringLiteral("noname.sim"));
    EXPECT_EQ(session->PickedY, -1.0f);
}

// Sizes round down and the window is centred within the available area, whose origin is added. For
// the area below a panel, the height is 1048 * 2 / 3 = 698 and the top is 32 + (1048 - 698) / 2 =
// 207. An offset origin, as on a second screen, must not be lost: 1280 + (1024 - 682) / 2 = 1451.
TEST(WindowPlacement, FirstStartTakesTwoThirdsOfTheScreenCentred) {
    struct Case {
        const char* name;
        QRect available;
        QRect expected;
    };
    for (const Case& c : {
             Case{"1280x900", QRect(0, 0, 1280, 900), QRect(213, 150, 853, 600)},
             Case{"below a panel", QRect(0, 32, 1920, 1048), QRect(320, 207, 1280, 698)},
             Case{"second screen", QRect(1280, 0, 1024, 768), QRect(1451, 128, 682, 512)},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstStartGeometry(c.available), c.expected);
    }
}

// With no placement in the settings, start-up falls back to the computed geometry. It applies to
// the frame, title bar and borders included, not just to the client area.
TEST_F(MainWindow, FirstStartFillsTwoThirdsOfTheScreen) {
    EXPECT_EQ(window->frameGeometry(), firstStartGeometry(window->screen()->availableGeometry()));
}

// Starts the window with a placement already in the settings, as on any start after the first.
class StoredPlacement : public MainWindowFixture {
protected:
    void SetUp() override {
        // Only the first pair is spelled out; it fixes the element type for the others. The values
        // are strings holding twips.
        for (const auto& [key, value] : {std::pair{"MainLeft", "1500"},
                                         {"MainTop", "750"},
                                         {"MainWidth", "9000"},
                                         {"MainHeight", "7500"}})
            settings.setValue(QStringLiteral("Crosmel 97"), QStringLiteral("Settings"),
                              QString::fromLatin1(key), QString::fromLatin1(value));
        // Must come last: the base class builds, loads and shows the window here, and values
        // stored afterwards would come too late to place it.
        MainWindowFixture::SetUp();
    }
};

TEST_F(StoredPlacement, WinsOverTheFirstStartGeometry) {
    // Stored values are twips, so the expected pixels depend on the screen. At 15 twips per pixel,
    // 1500 and 750 give the position (100, 50), and 9000 by 7500 gives 600 by 500.
    const double perPixel = twipsPerPixel(*window);
    EXPECT_EQ(window->frameGeometry().topLeft(),
              QPoint(qRound(1500 / perPixel), qRound(750 / perPixel)));
    // The size may differ by one pixel, which leaves room for rounding between twips and pixels.
    EXPECT_NEAR(window->frameGeometry().width(), 9000 / perPixel, 1.0);
    EXPECT_NEAR(window->frameGeometry().height(), 7500 / perPixel, 1.0);
}

TEST_F(MainWindow, ControlsDoNotOverlapAtTheSmallestSize) {
    // Qt raises a size below the window's minimum to that minimum, so asking for very little gives
    // the smallest window the layout allows.
    window->resize(150, 120);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Lets pending layout and resize events run, so that the rectangles read below are final.
    QCoreApplication::processEvents();
    const char* names[] = {"Label10",
                           "Area",
                           "UpDownArea",
                           "DeleteArea",
                           "buttonRenameArea",
                           "cmdResize",
                           "Label9",
                           "Mask",
                           "UpDownMask",
                           "cmdColor",
                           "buttonAddMask",
                           "buttonDeleteMask",
                           "buttonRenameMask",
                           "ScaleLabel",
                           "ScaleV",
                           "Picture1",
                           "List1",
                           "Status",
                           "Edit",
                           "Current date",
                           "Current time",
                           "Polygon status"};
    std::vector<std::pair<const char*, QRect>> placed;
    for (const char* name : names) {
        auto* control = child<QWidget>(name);
        // The controls can have different parents, so each position is mapped to window
        // coordinates before rectangles are compared.
        placed.emplace_back(name,
                            QRect(control->mapTo(window.get(), QPoint(0, 0)), control->size()));
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(window->rect().contains(placed[i].second)) << placed[i].first;
        // A control squeezed to almost nothing would overlap no other and pass unnoticed, hence
        // the lower limit on its width.
        EXPECT_GT(placed[i].second.width(), 4) << placed[i].first;
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                << placed[i].first << " overlaps " << placed[j].first;
    }
}

TEST_F(MainWindow, ShowsNamesWholeAtTheDefaultSize) {
    // A first start opens the window at its default size; the names of the current area
    // and mask must still be readable there, from their first letter.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QString name = QStringLiteral("Transistor");
    window->indicators().areaText = name;
    window->indicators().maskText = name;
    // The texts set above reach the boxes only through this call.
    window->refreshIndicators();
    for (const char* box : {"Area", "Mask"}) {
        SCOPED_TRACE(box);
        auto* shown = child<QLineEdit>(box);
        // The frame and the text margins take four pixels on each side.
        EXPECT_GE(shown->width() - 8, shown->fontMetrics().horizontalAdvance(name));
        // QLineEdit puts the cursor at the end of a new text and scrolls to it, which would hide
        // the start of a long name. A cursor at 0 keeps the first letter in view.
        EXPECT_EQ(shown->cursorPosition(), 0);
    }
}

// Each value falls back by itself: the valid left edge is kept, the unreadable top becomes 1000,
// and the width and height, which are not stored at all, become 6500.
TEST(WindowPlacement, ValuesThatAreNotNumbersTakeTheirDefaults) {
    MemorySettings settings;
    settings.setValue(QStringLiteral("Crosmel 97"), QStringLiteral("Settings"),
                      QStringLiteral("MainLeft"), QStringLiteral("2000"));
    settings.setValue(QStringLiteral("Crosmel 97"), QStringLiteral("Settings"),
                      QStringLiteral("MainTop"), QStringLiteral("high"));
    const WindowPlacement placement = readWindowPlacement(settings);
    EXPECT_EQ(placement.left, 2000);
    EXPECT_EQ(placement.top, 1000);
    EXPECT_EQ(placement.width, 6500);
    EXPECT_EQ(placement.height, 6500);
}

// The minimised close comes first, while the settings are still empty, so that anything written by
// it would show. The fixture owns the window, so it can be shown and closed again afterwards.
TEST_F(MainWindow, StoresItsPlacementOnCloseButNotWhenMinimised) {
    window->showMinimized();
    window->close();
    EXPECT_TRUE(settings.values.empty());

    window->showNormal();
    window->move(150, 120);
    window->close();
    const WindowPlacement stored = readWindowPlacement(settings);
    const double perPixel = twipsPerPixel(*window);
    // Compared with the actual frame rather than with the 150 and 120 asked for, since the window
    // system may place the window elsewhere.
    EXPECT_EQ(stored.left, qRound(window->frameGeometry().x() * perPixel));
    EXPECT_EQ(stored.top, qRound(window->frameGeometry().y() * perPixel));
    EXPECT_EQ(stored.width, qRound(window->frameGeometry().width() * perPixel));
}

namespace {

// The share of pixels of the picture that are not transparent.
double coveredShare(const QImage& picture) {
    // A pixel counts in full as soon as its alpha is above zero, however faint. An empty picture
    // gives 0.0 / 0, which is not a number, and so fails every "greater than" check made on the
    // result.
    int covered = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            covered += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
    }
    return static_cast<double>(covered) / (picture.width() * picture.height());
}

} // namespace

TEST_F(MainWindow, EveryButtonShowsAPictureOfItsOwn) {
    std::vector<std::pair<QString, QImage>> seen;
    for (QAction* button : child<QToolBar>("tbToolBar")->actions()) {
        if (button->isSeparator())
            continue;
        // The action's data holds the button's key, which also leads to its picture file.
        const QString key = button->data().toString();
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(QFile::exists(buttonPicturePath(key)));
        // Drawn at any size, the picture fills a fair part of its square.
        for (const int size : {16, 24, 64}) {
            const QImage picture = button->icon().pixmap(size).toImage();
            ASSERT_FALSE(picture.isNull());
            // At 16 by 16, for example, 52 of the 256 pixels (0.203) are enough and 51 (0.199) are
            // not.
            EXPECT_GT(coveredShare(picture), 0.2) << size;
        }
        const QImage picture = button->icon().pixmap(24).toImage();
        for (const auto& [other, shown] : seen)
            EXPECT_NE(picture, shown) << "looks like " << other.toStdString();
        // Added only after the comparison, so a picture meets all earlier ones but never itself;
        // over the whole loop every pair is covered.
        seen.emplace_back(key, picture);
    }
    EXPECT_GT(coveredShare(window->windowIcon().pixmap(32).toImage()), 0.5) << "window icon";
    for (const char* name : {"cmdResize", "buttonAddMask", "buttonDeleteMask", "DeleteArea",
                             "buttonRenameMask", "buttonRenameArea"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(coveredShare(child<QToolButton>(name)->icon().pixmap(16).toImage()), 0.2);
    }
}

TEST_F(MainWindow, QuickStartShowsTheStepsWithTheirKeys) {
    // The answer has to be queued before the trigger, because the dialog asks for it while the
    // action runs.
    dialogs.answerMessage(MessageResult::Ok);
    child<QAction>("mnuQuickStart")->trigger();
    // Stops the test here if no dialog was shown, since the next line reads the first request.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    const ScriptedDialogs::Request& shown = dialogs.asked[0];
    EXPECT_EQ(shown.title, QStringLiteral("Quick start"));
    for (const char* part :
         {"1. Draw an area", "right click closes it", "Append step", "Ctrl+Shift+A", "SUBS", "MASK",
          "F9", "6. In the simulation window",
          "Ctrl+Z undoes the last change, to the route or to the layout", "Ctrl+Y puts it back"}) {
        EXPECT_TRUE(shown.text.contains(QString::fromLatin1(part))) << part;
    }
    // The keys it names are those of the menus.
    EXPECT_EQ(child<QAction>("mnuAppendSt")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    EXPECT_EQ(child<QAction>("mnuStartSimulation")->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(child<QAction>("mnuUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Redo may have several shortcuts, and shortcut() would return only the first, so the whole
    // list is searched.
    EXPECT_TRUE(
        child<QAction>("mnuRedo")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
}
