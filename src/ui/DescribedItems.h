#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace crosmel {

// The combo box's drop-down list shows each item followed by its description (by position;
// an item without one shows alone). The items themselves, and so the text a choice puts into
// the box, stay as they are.
void showItemDescriptions(QComboBox* combo, const QStringList& descriptions);

} // namespace crosmel
