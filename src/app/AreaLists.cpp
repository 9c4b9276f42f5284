/*
 * Builds sorted list boxes whose items carry an index, and the common frame of a dialog that moves
 * items between such lists. The constructor creates the buttons but places nothing, so a derived
 * dialog has to call layOut with its own lists. A confirmed Cancel ends in dropChanges, an
 * accepted Ok or the close box in keepChanges, and finished() tells reject whether that work is
 * already done.
 */
#include "app/AreaLists.h"

#include "program/StringTable.h"
#include "ui/Dialogs.h"

#include <algorithm>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace crosmel {

namespace {

QToolButton* newArrowButton(QWidget* parent, const char* objectName, bool pointsLeft) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setArrowType(pointsLeft ? Qt::LeftArrow : Qt::RightArrow);
    // An arrow alone tells a screen reader nothing.
    button->setAccessibleName(pointsLeft
                                  ? QStringLiteral("Move the selected area to the left list")
                                  : QStringLiteral("Move the selected area to the right list"));
    button->setFixedSize(32, 28);
    return button;
}

QPushButton* newButton(QWidget* parent, const char* objectName, int textNumber) {
    auto* button = new QPushButton(Text(textNumber), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

QListWidget* newIndexList(QWidget* parent, const char* objectName) {
    return setUpIndexList(new QListWidget(parent), objectName);
}

QListWidget* setUpIndexList(QListWidget* list, const char* objectName) {
    list->setObjectName(QString::fromLatin1(objectName));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting puts a new item where its text belongs, so row numbers shift as items come and go.
    // Only the index stored in the item still identifies its area or mask.
    list->setSortingEnabled(true);
    return list;
}

void addIndexItem(QListWidget* list, const QString& name, int index) {
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, index);
    list->addItem(item);
}

std::optional<int> selectedIndex(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.constFirst()->data(Qt::UserRole).toInt();
}

void moveSelectedItem(QListWidget* from, QListWidget* to) {
    const QList<QListWidgetItem*> selected = from->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = from->row(selected.constFirst());
    // takeItem removes the item without deleting it, and addItem then gives it to the other list,
    // index included, at its sorted place.
    QListWidgetItem* item = from->takeItem(row);
    to->addItem(item);
    // After row 3 is taken, row 2 is selected; after row 0, the new row 0. An emptied list has
    // nothing to select, so a further move returns early.
    if (from->count() > 0)
        from->setCurrentRow(std::max(row - 1, 0));
}

AreaListsDialog::AreaListsDialog(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs), butLeft(newArrowButton(this, "butLeft", true)),
      butRight(newArrowButton(this, "butRight", false)), butOk(newButton(this, "butOk", 3000)),
      butCancel(newButton(this, "butCancel", 3001)) {
    // The handlers call pure virtual methods. That works because clicks arrive only after the
    // derived dialog is fully built.
    connect(butOk, &QPushButton::clicked, this, &AreaListsDialog::butOk_Click);
    connect(butCancel, &QPushButton::clicked, this, &AreaListsDialog::butCancel_Click);
}

void AreaListsDialog::layOut(std::initializer_list<LabelledList> lists, QWidget* leading) {
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(butLeft);
    arrows->addWidget(butRight);
    arrows->addStretch();
    auto* grid = new QGridLayout;
    // At least one list is required, because the last entry is found one step before the end. Two
    // lists take columns 0 and 2 with the arrows in column 1; three take columns 0, 1 and 3 with
    // the arrows in column 2.
    const LabelledList* last = lists.end() - 1;
    int column = 0;
    // Tab runs as the controls read: the lists and the arrows between them left to right,
    // then the row of buttons.
    std::vector<QWidget*> tabOrder;
    for (const LabelledList* labelled = lists.begin(); labelled != lists.end(); ++labelled) {
        if (labelled == last) {
            grid->addLayout(arrows, 1, column++);
            tabOrder.insert(tabOrder.end(), {butLeft, butRight});
        }
        grid->addWidget(labelled->label, 0, column);
        grid->addWidget(labelled->list, 1, column++);
        labelled->label->setBuddy(labelled->list);
        tabOrder.push_back(labelled->list);
    }
    auto* buttons = new QHBoxLayout;
    if (leading != nullptr)
        buttons->addWidget(leading);
    buttons->addStretch();
    buttons->addWidget(butOk);
    buttons->addWidget(butCancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);
    if (leading != nullptr)
        tabOrder.push_back(leading);
    tabOrder.insert(tabOrder.end(), {butOk, butCancel});
    // setTabOrder links one pair at a time, so the chain is built from neighbours in order.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void AreaListsDialog::butOk_Click() {
    if (!readyToKeep())
        return;
    keepChanges();
    accept();
}

void AreaListsDialog::butCancel_Click() {
    // Any answer but Ok leaves the dialog open and the changes untouched.
    if (dialogs_.message(Text(3023), Text(3022), MessageIcon::Question, MessageButtons::OkCancel) !=
        MessageResult::Ok)
        return;
    dropChanges();
    QDialog::reject();
}

void AreaListsDialog::reject() {
    // Esc is the Cancel button; once finished, the dialog just goes.
    if (finished())
        QDialog::reject();
    else
        butCancel_Click();
}

void AreaListsDialog::closeEvent(QCloseEvent* event) {
    // The close box keeps the changes without Ok's check.
    keepChanges();
    // On a visible dialog this calls reject(). keepChanges has made finished() true by then, so
    // the dialog closes without Cancel's question; in the other order the user would be asked.
    QDialog::closeEvent(event);
}

} // namespace crosmel
