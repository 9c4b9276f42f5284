#pragma once

#include "app/frmAssignAreas.h"
#include "MainWindowFixture.h"
#include "support/LayoutBuilder.h"
#include "ui/CanvasWidget.h"
#include "ui/UpDownControl.h"

#include <functional>
#include <initializer_list>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The main window with a canvas large enough to click at (500, 500), a layout put straight
// into the model as loading a file would, and helpers to give commands and drive our own
// modal dialogs.
class LayoutWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window->resize(1200, 900);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        canvas = child<crosmel::CanvasWidget>("Picture1");
        ASSERT_GT(canvas->width(), 520);
        ASSERT_GT(canvas->height(), 520);
    }

    // A new main window over a new session, for the next case of a table.
    void freshWindow() {
        TearDown();
        SetUp();
    }

    // Draws into the session's layout; showLayout() then shows it.
    LayoutBuilder draw() { return LayoutBuilder(session->documents.layout()); }

    // Shows the layout put into the model as a freshly loaded one, area 0 and mask 0 current.
    void showLayout() {
        crosmel::LayoutModel& layout = session->documents.layout();
        layout.CurrentArea = 0;
        layout.CurrentMask = 0;
        layout.GraphDataPresent = layout.AreaCount > 0;
        crosmel::Indicators& shown = window->indicators();
        shown.area = {0, layout.AreaCount - 1, layout.AreaCount > 1};
        shown.mask = {0, layout.MaskCount - 1, true};
        shown.areaText = layout.Areas[0].Name;
        shown.maskText = layout.Masks[0].Name;
        session->documents.history() = crosmel::newUndoStack();
        window->refreshIndicators();
        window->Picture1Paint();
    }

    void command(const char* menuEntry) { child<QAction>(menuEntry)->trigger(); }
    void toolbar(const char* key) { window->toolbarButton(QString::fromLatin1(key))->trigger(); }
    void click(const char* button) {
        QTest::mouseClick(child<QAbstractButton>(button), Qt::LeftButton);
    }
    void left(int x, int y) { QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(x, y)); }
    void right() { QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(1, 1)); }
    // Ctrl+Z, once the main window is active again (a closed dialog may have held the focus).
    void undo() {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    }
    void selectArea(int area) {
        auto* selector = child<crosmel::UpDownControl>("UpDownArea");
        while (selector->value() < area)
            QTest::mouseClick(selector->upButton(), Qt::LeftButton);
        while (selector->value() > area)
            QTest::mouseClick(selector->downButton(), Qt::LeftButton);
    }
    void selectMask(int mask) {
        auto* selector = child<crosmel::UpDownControl>("UpDownMask");
        while (selector->value() < mask)
            QTest::mouseClick(selector->upButton(), Qt::LeftButton);
        while (selector->value() > mask)
            QTest::mouseClick(selector->downButton(), Qt::LeftButton);
    }

    // Runs `drive` on the next modal dialog of ours, once its own event loop runs.
    template <typename Dialog> static void whenShown(std::function<void(Dialog*)> drive) {
        QTimer::singleShot(0, [drive] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "the dialog did not open";
                return;
            }
            drive(dialog);
        });
    }

    // Steps in the Assign areas dialog. Every area left without a mask goes to the mask shown.
    static void assignOrphans(crosmel::frmAssignAreas* dialog) {
        auto* orphans = dialog->findChild<QListWidget*>(QStringLiteral("ListAreasAll"));
        while (orphans->count() > 0) {
            orphans->setCurrentRow(0);
            QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("butLeft")),
                              Qt::LeftButton);
        }
    }
    // The first area of the mask shown leaves it for the mask in row `maskRow`.
    static void moveFirstAreaToMask(crosmel::frmAssignAreas* dialog, int maskRow) {
        dialog->findChild<QListWidget*>(QStringLiteral("ListAreas"))->setCurrentRow(0);
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("butRight")),
                          Qt::LeftButton);
        auto* masks = dialog->findChild<QListWidget*>(QStringLiteral("ListMasks"));
        QTest::mouseClick(masks->viewport(), Qt::LeftButton, {},
                          masks->visualItemRect(masks->item(maskRow)).center());
        dialog->findChild<QListWidget*>(QStringLiteral("ListAreasAll"))->setCurrentRow(0);
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("butLeft")),
                          Qt::LeftButton);
    }
    static void pressOk(crosmel::frmAssignAreas* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("butOk")), Qt::LeftButton);
    }
    // Assign areas from the menu: the first area of the mask the dialog shows first goes to
    // the mask in row `maskRow`, then OK.
    void assignFirstAreaToMask(int maskRow) {
        whenShown<crosmel::frmAssignAreas>([maskRow](crosmel::frmAssignAreas* dialog) {
            moveFirstAreaToMask(dialog, maskRow);
            pressOk(dialog);
        });
        command("mnuAssignAreas");
    }

    const std::vector<float>& points(int area) const {
        return session->documents.layout().Areas[area].Points;
    }
    QString panel(const char* key) const { return window->panelText(QString::fromLatin1(key)); }
    crosmel::UndoEventType topEvent() const {
        return session->documents.history().Item()->EventType();
    }
    // The last dialog the program asked.
    const ScriptedDialogs::Request& lastAsked() const { return dialogs.asked.back(); }

    crosmel::CanvasWidget* canvas = nullptr;
};
