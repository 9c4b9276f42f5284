#include "app/frmAbout.h"
#include "app/frmAssignAreas.h"
#include "app/frmCopyAreas.h"
#include "app/frmSimulation.h"
#include "app/frmTypeDescription.h"
#include "app/InsOrEdForm.h"
#include "program/ProgramNames.h"
#include "RouteWindowFixture.h"
#include "support/LayoutBuilder.h"

#include <functional>
#include <map>
#include <memory>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <set>

using namespace crosmel;

namespace {

// The main window with a small layout, and each of its other windows made as its command
// makes it, for a look at their controls.
class Accessibility : public RouteWindowFixture {
protected:
    void SetUp() override {
        RouteWindowFixture::SetUp();
        LayoutBuilder(session->documents.layout())
            .mask("Active")
            .mask("Gate")
            .square("a", 0, 100, 100)
            .square("b", 1, 300, 100);
        window->LoadTop();
        window->documents().openRoute(window->documents().SimFileName(),
                                      {"1 SUBS Si p 1E15 3", "2 OXID Ox 1"});
    }

    struct Window {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    };

    // The other windows, each made as its command makes it.
    std::vector<Window> dialogWindows() {
        const QString typeFile = typeFilePath(session->AppFolder);
        return {
            {"step dialog",
             [=, this] {
                 auto form = std::make_unique<InsOrEdForm>(window.get(), dialogs, typeFile,
                                                           InsOrEdForm::Mode::Insert,
                                                           QStringList{"Active", "Gate"});
                 EXPECT_TRUE(form->Form_Load());
                 form->prepareInsert();
                 return form;
             }},
            {"simulation window",
             [=, this] {
                 const SimulationInput input{.route = window->documents().route().lines,
                                             .layout = session->documents.layout(),
                                             .cutX = 50.0f,
                                             .cutY = 150.0f,
                                             .coefficient = 0.5f,
                                             .typeFilePath = typeFile,
                                             .pictureFolder = folder.path()};
                 return std::make_unique<frmSimulation>(input, dialogs, window.get());
             }},
            {"assign areas",
             [this] {
                 return std::make_unique<frmAssignAreas>(session->documents.layout(), dialogs,
                                                         window.get());
             }},
            {"copy areas",
             [this] {
                 return std::make_unique<frmCopyAreas>(session->documents.layout(),
                                                       std::vector<std::int16_t>{-1}, dialogs,
                                                       window.get());
             }},
            {"type description",
             [=, this] {
                 auto editor =
                     std::make_unique<frmTypeDescription>(typeFile, dialogs, window.get());
                 EXPECT_TRUE(editor->Form_Load());
                 return editor;
             }},
            {"about", [this] { return std::make_unique<frmAbout>(dialogs, window.get()); }},
        };
    }

    // Shows the live panel, so that its controls are seen with the main window's.
    void showLivePanel() {
        child<QAction>("mnuLiveCrossSection")->trigger();
        QCoreApplication::processEvents();
    }
};

// What a screen reader is told a control is.
QString accessibleName(QWidget* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

QString described(const QWidget* control) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName());
}

bool insideABox(const QWidget* control) {
    for (const QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up))
            return true;
    }
    return false;
}

// The controls of the window that the keyboard can reach, and the buttons, that tell a screen
// reader nothing of what they are. The parts of a combo box or a spin box are the box's own.
QStringList unnamedControls(QWidget& window) {
    QStringList unnamed;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool reached =
            (control->focusPolicy() & Qt::TabFocus) && control->focusProxy() == nullptr;
        if (!(reached || qobject_cast<QAbstractButton*>(control)) ||
            !control->isVisibleTo(&window) || insideABox(control))
            continue;
        if (accessibleName(control).trimmed().isEmpty())
            unnamed << described(control);
    }
    return unnamed;
}

// The controls that Tab visits from the first one, in order, until it comes round again.
QStringList tabChain(QWidget& window) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    QWidget* first = QApplication::focusWidget();
    QStringList visited;
    for (int i = 0; i < 40 && first != nullptr; ++i) {
        QWidget* focused = QApplication::focusWidget();
        visited << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    return visited;
}

} // namespace

// A control without a name is told to a screen reader as its kind alone ("push button");
// the failure names the control, so that whoever added it can give it one.
TEST_F(Accessibility, EveryControlTheKeyboardReachesHasAName) {
    showLivePanel();
    EXPECT_EQ(unnamedControls(*window).join(u'\n').toStdString(), "") << "main window";
    for (const Window& w : dialogWindows()) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QDialog> dialog = w.make();
        dialog->show();
        EXPECT_EQ(unnamedControls(*dialog).join(u'\n').toStdString(), "");
    }
}

// Tab runs round as the controls read, left to right and top to bottom; disabled controls are
// passed over. The round is compared from its first control, wherever the focus starts.
TEST_F(Accessibility, TabRunsLeftToRightTopToBottomInEveryWindow) {
    const std::map<std::string, QStringList> chains{
        {"step dialog", {"Combo1", "Text1", "Combo2", "Text2", "Text3", "Command2", "Command1"}},
        // The scroll bar, Pause and Save picture wait for a run.
        {"simulation window", {"Picture1", "cmdNext", "cmdStart", "cmdExit"}},
        {"assign areas",
         {"ListMasks", "ListAreas", "butLeft", "butRight", "ListAreasAll", "OnKeyUp", "butOk",
          "butCancel"}},
        {"copy areas", {"ListAreas", "butLeft", "butRight", "ListAreasAll", "butOk", "butCancel"}},
        {"type description",
         {"List2", "List1", "RemoveButton", "Text2", "Text1", "ColorCombo", "AddButton",
          "CancelButton", "SaveButton"}},
        {"about", {"cmdOK", "cmdSysInfo"}},
    };
    for (const Window& w : dialogWindows()) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QDialog> dialog = w.make();
        const QStringList& expected = chains.at(w.name);
        QStringList round = tabChain(*dialog);
        const qsizetype start = round.indexOf(expected.front());
        if (start > 0)
            round = round.mid(start) + round.first(start);
        EXPECT_EQ(round.join(u' ').toStdString(), expected.join(u' ').toStdString());
        dialog->close();
    }
}

// The simulation window's picture is named by what it shows, step by step.
TEST_F(Accessibility, SimulationPictureIsNamedByWhatItShows) {
    const std::unique_ptr<QDialog> simulation = dialogWindows()[1].make();
    simulation->show();
    auto* picture = childOf<QWidget>(*simulation, "Picture1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(accessibleName(picture).toStdString(),
              "Cross-section along y = 150 before the first of 2 steps, no materials");
    QTest::mouseClick(childOf<QPushButton>(*simulation, "cmdNext"), Qt::LeftButton);
    EXPECT_EQ(accessibleName(picture).toStdString(),
              "Cross-section along y = 150 after step 1 of 2, 1 material");
    QTest::mouseClick(childOf<QPushButton>(*simulation, "cmdNext"), Qt::LeftButton);
    EXPECT_EQ(accessibleName(picture).toStdString(),
              "Cross-section along y = 150 after step 2 of 2, 2 materials");
}

// The canvas tells where the crosshair is and what the next key does; the live panel's
// picture is named by the cut and step it shows.
TEST_F(Accessibility, CanvasAndLivePictureAreDescribedAsTheyChange) {
    auto* canvas = child<QWidget>("Picture1");
    canvas->setFocus(Qt::TabFocusReason);
    const QString before = canvas->accessibleDescription();
    EXPECT_TRUE(before.contains(QStringLiteral("Enter"))) << before.toStdString();
    QTest::keyClick(canvas, Qt::Key_Right);
    const QString after = canvas->accessibleDescription();
    EXPECT_NE(after, before) << "the crosshair's position follows";
    EXPECT_TRUE(after.startsWith(window->panelText(QStringLiteral("Status"))))
        << after.toStdString();

    showLivePanel();
    auto* live =
        child<QWidget>("LiveCrossSection")->findChild<QWidget*>(QStringLiteral("Picture1"));
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([live] {
        return accessibleName(live).endsWith(QStringLiteral("after step 2 of 2, 2 materials"));
    })) << accessibleName(live).toStdString();
    EXPECT_TRUE(accessibleName(live).startsWith(QStringLiteral("Cross-section along y = ")));
}

// A picture that has the keyboard focus shows it with a frame of its own.
TEST_F(Accessibility, FocusedSimulationPictureShowsAFrame) {
    const std::unique_ptr<QDialog> simulation = dialogWindows()[1].make();
    simulation->show();
    simulation->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == simulation.get(); }));
    auto* picture = childOf<QWidget>(*simulation, "Picture1");
    ASSERT_NE(picture, nullptr);
    const QImage before = picture->grab().toImage();
    picture->setFocus(Qt::TabFocusReason);
    const QImage framed = picture->grab().toImage();
    std::set<QRgb> top;
    for (int x = 0; x < 16; ++x)
        top.insert(framed.pixel(x, 0) | 0xff000000);
    EXPECT_EQ(top, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    EXPECT_EQ(framed.pixel(picture->width() / 2, picture->height() / 2),
              before.pixel(picture->width() / 2, picture->height() / 2));
    childOf<QPushButton>(*simulation, "cmdNext")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(picture->grab().toImage(), before);
}
