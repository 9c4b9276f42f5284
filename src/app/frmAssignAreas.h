#pragma once

#include "app/AreaLists.h"
#include "layout/AreaAssignment.h"

#include <QListWidget>

class QCheckBox;

namespace crosmel {

// A list box that reports a key once it has handled it, so that its selection has moved.
class KeyReportingList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    void KeyDown();
    void KeyUp();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// Moves areas between masks and gives a mask to the areas that have none. The layout changes
// at once; Ok (when every area has a mask) or the close box keeps the changes, a confirmed
// Cancel reverts them.
class frmAssignAreas : public AreaListsDialog {
    Q_OBJECT
public:
    frmAssignAreas(LayoutModel& layout, Stack& undo, Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void Form_Load();
    void ShowAreasOfMask();
    void butLeft_Click();
    void butRight_Click();
    bool readyToKeep() override;
    void keepChanges() override { assignment_.finish(true, undo_); }
    void dropChanges() override { assignment_.finish(false, undo_); }
    bool finished() const override { return assignment_.finished(); }

    LayoutModel& layout_;
    Stack& undo_;
    AreaAssignment assignment_;
    // Row in ListMasks of the mask whose areas ListAreas shows.
    int LastMaskShown = -100;

    KeyReportingList* ListMasks;
    QListWidget* ListAreas;
    QListWidget* ListAreasAll;
    QCheckBox* OnKeyUp;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
};

} // namespace crosmel
