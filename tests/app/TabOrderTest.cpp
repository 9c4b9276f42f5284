#include "RouteWindowFixture.h"

#include <QAction>

using namespace crosmel;

class TabOrder : public RouteWindowFixture {};

// Tab from the route list runs left to right, top to bottom through the main window, and on
// into the live panel when it shows.
TEST_F(TabOrder, RunsLeftToRightTopToBottomAndReachesTheLivePanel) {
    child<QAction>("mnuLiveCrossSection")->trigger();
    QCoreApplication::processEvents();
    List1->setFocus(Qt::TabFocusReason);
    auto* panel = child<QWidget>("LiveCrossSection");
    QStringList visited;
    for (int i = 0; i < 40; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        visited.append((panel->isAncestorOf(focused) ? QStringLiteral("live ") : QString()) +
                       focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
        if (QApplication::focusWidget() == List1)
            break;
    }
    // The area box and selector are disabled while nothing is drawn or there is one area at
    // most, and the mask box always; the live panel's Save picture waits for a picture.
    const QStringList expected{"List1",
                               "DeleteArea",
                               "buttonRenameArea",
                               "cmdResize",
                               "up",
                               "down",
                               "cmdColor",
                               "buttonAddMask",
                               "buttonDeleteMask",
                               "buttonRenameMask",
                               "ScaleV",
                               "Picture1",
                               "live optHorizontal",
                               "live cboExaggeration",
                               "live sldStep",
                               "live Picture1",
                               "live scrPicture",
                               "live scrLegend"};
    EXPECT_EQ(visited.join(u' ').toStdString(), expected.join(u' ').toStdString());
}
