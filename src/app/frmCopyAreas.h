#pragma once

#include "LayoutModel.h"

#include <cstdint>
#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace crosmel {

class Dialogs;

// Chooses the areas that the area buffer holds for Paste. Ok or the close box keeps the
// choice; a confirmed Cancel leaves the buffer as it was.
class frmCopyAreas : public QDialog {
    Q_OBJECT
public:
    frmCopyAreas(const LayoutModel& layout, std::vector<std::int16_t>& AreaBuffer, Dialogs& dialogs,
                 QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void butOk_Click();
    void butCancel_Click();
    void keepChoice();

    const LayoutModel& layout_;
    std::vector<std::int16_t>& AreaBuffer;
    Dialogs& dialogs_;
    bool blnFinished = false;

    QListWidget* ListAreas;
    QListWidget* ListAreasAll;
    QToolButton* butLeft;
    QToolButton* butRight;
    QPushButton* butOk;
    QPushButton* butCancel;
    QLabel* Label1;
    QLabel* Label2;
};

} // namespace crosmel
