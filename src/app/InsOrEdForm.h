#pragma once

#include "route/RouteStep.h"

#include <optional>
#include <QDialog>
#include <QStringList>

class QAction;
class QComboBox;
class QCompleter;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace crosmel {

class Dialogs;

// The step dialog: one row of fields for the six operations. The chosen operation enables
// the fields it uses; Ok checks the entry and gives the step to the opener, which inserts it
// into the route or replaces the selected line with it.
class InsOrEdForm : public QDialog {
    Q_OBJECT
public:
    // Insert opens a new step in front of the selected line; Edit changes the selected line.
    enum class Mode { Insert, Edit };

    // A MASK line's name box offers maskNames, the masks of the layout, in a drop-down.
    InsOrEdForm(QWidget* parent, Dialogs& dialogs, QString typeFilePath, Mode mode,
                const QStringList& maskNames);

    // Reads the type list from the material type file. When the file cannot be read, says so
    // and gives false; the dialog is then not to be shown.
    bool Form_Load();

    // The type items read by Form_Load: each type letter with the blank after it.
    const QStringList& typeItems() const { return typeItems_; }

    // The opener's preparations: an empty SUBS step for Insert, the fields of a step read
    // from the selected line for Edit (the caption is set by the opener).
    void prepareInsert();
    void prepareEdit(const RouteStep& step);

    // Shows the dialog modally: the step that Ok accepted, or nothing after Cancel.
    std::optional<RouteStep> editedStep();

    void Combo1_Click();
    void cmdMaskNames_Click();
    void Command2_Click();
    void Command1_Click();

private:
    enum class Box { Text1, Text2, Text3, Text4, Text5, Combo2, Combo3 };
    static const std::vector<Box>& boxesOf(StepOperation operation);
    QString boxText(Box box) const;
    void setBoxText(Box box, const QString& text);
    void selectOperation(StepOperation operation);
    void Combo1_TextChanged(const QString& text);
    RouteStep stepFromBoxes() const;
    void tell(const QString& text);

    Dialogs& dialogs_;
    const QString typeFilePath_;
    const Mode mode_;
    QStringList typeItems_;
    int appliedOperation_ = -1; // the list position whose layout is shown
    // Text2 holds a mask name that choosing MASK must not clear (MaskNameKept).
    bool maskNameKept_ = false;
    std::optional<RouteStep> accepted_;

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
    QCompleter* maskNames_ = nullptr;
    QAction* cmdMaskNames = nullptr; // the drop-down button in Text2
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace crosmel
