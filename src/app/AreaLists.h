#pragma once

#include <initializer_list>
#include <optional>
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace crosmel {

class Dialogs;

// The sorted list boxes of the area dialogs: each item shows a name and carries the index of
// its area or mask as item data.
QListWidget* newIndexList(QWidget* parent, const char* objectName);
QListWidget* setUpIndexList(QListWidget* list, const char* objectName);
void addIndexItem(QListWidget* list, const QString& name, int index);
// The index carried by the selected item; nothing when no item is selected.
std::optional<int> selectedIndex(const QListWidget* list);
// Moves the selected item to the other list and selects, in the source list, the item before
// it (the first when it was the first).
void moveSelectedItem(QListWidget* from, QListWidget* to);

// What the area dialogs share: lists side by side with the arrow buttons butLeft and butRight
// before the last one, and the buttons butOk and butCancel. Ok and the close box keep the
// changes; Cancel, and Esc with it, asks first and then drops them.
class AreaListsDialog : public QDialog {
    Q_OBJECT
protected:
    AreaListsDialog(Dialogs& dialogs, QWidget* parent);

    struct LabelledList {
        QLabel* label;
        QListWidget* list;
    };
    // The lists in columns under their labels; below them the leading control, if any, on the
    // left and Ok and Cancel on the right.
    void layOut(std::initializer_list<LabelledList> lists, QWidget* leading = nullptr);

    // Ok may keep the changes; otherwise the dialog stays open.
    virtual bool readyToKeep() { return true; }
    // Each ends the dialog's work once; afterwards finished() is true.
    virtual void keepChanges() = 0;
    virtual void dropChanges() = 0;
    virtual bool finished() const = 0;

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    Dialogs& dialogs_;
    QToolButton* butLeft;
    QToolButton* butRight;
    QPushButton* butOk;
    QPushButton* butCancel;

private:
    void butOk_Click();
    void butCancel_Click();
};

} // namespace crosmel
