// What a screen reader tells of the main window's controls that show only an icon, a picture
// or a box beside a caption.
#include "app/frmMain.h"
#include "program/StringTable.h"
#include "ui/CanvasWidget.h"
#include "ui/UpDownControl.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>

namespace crosmel {

void frmMain::nameControlsForScreenReaders() {
    // A toolbar button is named by its tool tip, and where it has none by its command's key
    // ("New", "Open", "Save"); a tool tip that changes while a command waits stays the
    // description.
    for (QAction* button : tbToolBar->actions()) {
        QWidget* shown = tbToolBar->widgetForAction(button);
        if (shown == nullptr || button->isSeparator())
            continue;
        shown->setAccessibleName(button->toolTip().isEmpty() ? button->data().toString()
                                                             : button->toolTip());
    }
    // The button that shows the buttons a narrow window has no room for.
    if (auto* more = tbToolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More toolbar buttons"));
    for (QToolButton* button : {DeleteArea, buttonRenameArea, cmdResize, buttonAddMask,
                                buttonDeleteMask, buttonRenameMask})
        button->setAccessibleName(button->toolTip());
    cmdColor->setAccessibleName(Text(3043));
    UpDownArea->upButton()->setAccessibleName(QStringLiteral("Next area"));
    UpDownArea->downButton()->setAccessibleName(QStringLiteral("Previous area"));
    UpDownMask->upButton()->setAccessibleName(QStringLiteral("Next mask"));
    UpDownMask->downButton()->setAccessibleName(QStringLiteral("Previous mask"));
    Label10->setBuddy(Area);
    Label9->setBuddy(Mask);
    ScaleLabel->setBuddy(ScaleV);
    List1->setAccessibleName(QStringLiteral("Route"));
    Picture1->setAccessibleName(QStringLiteral("Layout"));
}

} // namespace crosmel
