#include "AreaLists.h"

#include <algorithm>
#include <QListWidget>
#include <QToolButton>

namespace crosmel {

QListWidget* newIndexList(QWidget* parent, const char* objectName) {
    return setUpIndexList(new QListWidget(parent), objectName);
}

QListWidget* setUpIndexList(QListWidget* list, const char* objectName) {
    list->setObjectName(QString::fromLatin1(objectName));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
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
    QListWidgetItem* item = from->takeItem(row);
    to->addItem(item);
    if (from->count() > 0)
        from->setCurrentRow(std::max(row - 1, 0));
}

QToolButton* newArrowButton(QWidget* parent, const char* objectName, bool pointsLeft) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setArrowType(pointsLeft ? Qt::LeftArrow : Qt::RightArrow);
    button->setFixedSize(32, 28);
    return button;
}

} // namespace crosmel
