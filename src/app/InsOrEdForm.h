#pragma once

#include "route/RouteStep.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace crosmel {

class Dialogs;
class frmMain;
struct Session;

// The step dialog: one row of fields for the six operations. The chosen operation enables
// the fields it uses; Ok checks the entry and inserts it into the route list of the main
// window or replaces the selected line there.
class InsOrEdForm : public QDialog {
    Q_OBJECT
public:
    InsOrEdForm(frmMain& owner, Session& session, Dialogs& dialogs);

    // Reads the type list from the material type file. When the file cannot be read, says so
    // and gives false; the dialog is then not to be shown.
    bool Form_Load();

    // The type items read by Form_Load: each type letter with the blank after it.
    const QStringList& typeItems() const { return typeItems_; }

    // The opener's preparations: an empty SUBS step for Insert, the fields of a step read
    // from the selected line for Edit (the mode and the caption are set by the opener).
    void prepareInsert();
    void prepareEdit(const RouteStep& step);

    void Combo1_Click();
    void Command2_Click();
    void Command1_Click();
    void Insert_new_String();
    void Edit_String();

private:
    enum class Box { Text1, Text2, Text3, Text4, Text5, Combo2, Combo3 };
    static const std::vector<Box>& boxesOf(StepOperation operation);
    QString boxText(Box box) const;
    void setBoxText(Box box, const QString& text);
    void selectOperation(StepOperation operation);
    void Combo1_TextChanged(const QString& text);
    RouteStep stepFromBoxes() const;
    void routeChanged();
    void tell(const QString& text);

    frmMain& owner_;
    Session& session_;
    Dialogs& dialogs_;
    QStringList typeItems_;
    int appliedOperation_ = -1; // the list position whose layout is shown

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* Combo3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace crosmel
