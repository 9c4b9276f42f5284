#pragma once

#include "app/AreaLists.h"
#include "layout/AreaAssignment.h"

#include <optional>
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

// Moves areas between masks and gives a mask to the areas that have none. Ok (when every area
// has a mask) or the close box keeps the assignment; a confirmed Cancel drops it.
class frmAssignAreas : public AreaListsDialog {
    Q_OBJECT
public:
    frmAssignAreas(const LayoutModel& layout, Dialogs& dialogs, QWidget* parent = nullptr);

    // Runs the dialog: the assignment kept, or nothing after Cancel.
    std::optional<AreaAssignment> madeAssignment();
    // The assignment kept so far; nothing while the dialog runs and after Cancel.
    const std::optional<AreaAssignment>& kept() const { return kept_; }

private:
    void Form_Load();
    void ShowAreasOfMask();
    void butLeft_Click();
    void butRight_Click();
    bool readyToKeep() override;
    void keepChanges() override;
    void dropChanges() override { finished_ = true; }
    bool finished() const override { return finished_; }

    const LayoutModel& layout_;
    AreaAssignment assignment_;
    std::optional<AreaAssignment> kept_;
    bool finished_ = false;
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
