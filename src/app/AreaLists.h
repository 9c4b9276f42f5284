#pragma once

#include <optional>
#include <QString>

class QListWidget;
class QToolButton;
class QWidget;

namespace crosmel {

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

// The picture buttons between the lists.
QToolButton* newArrowButton(QWidget* parent, const char* objectName, bool pointsLeft);

} // namespace crosmel
