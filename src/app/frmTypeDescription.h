#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace crosmel {

class Dialogs;

// The material type editor: lists the types of the type file, adds and removes types and
// writes the file back. The three lists hold one item per type; item i of each belongs to
// type i, and their selections stay on one index.
class frmTypeDescription : public QDialog {
    Q_OBJECT
public:
    // typeFilePath names the material type file that is shown and saved.
    frmTypeDescription(QString typeFilePath, Dialogs& dialogs, QWidget* parent = nullptr);

    // Reads the type file into the lists. When it cannot be read, says so and gives false;
    // the window is then not to be shown.
    bool Form_Load();

    void AddButton_Click();
    void RemoveButton_Click();
    void SaveButton_Click();
    void CancelButton_Click();
    void ColorCombo_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void List_KeyDown(QListWidget& list, int key);
    void List_SelectionChanged(QListWidget& list);
    void setOthers(const QListWidget& list, int row);
    void refreshPreview();
    void tell(const QString& text);

    const QString typeFilePath_;
    Dialogs& dialogs_;
    bool settingOthers_ = false;

    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* TempList = nullptr;
    QPushButton* RemoveButton = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ColorCombo = nullptr;
    QFrame* Shape2 = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* SaveButton = nullptr;
};

} // namespace crosmel
