#include "ui/AccessibleNames.h"

#include <QAbstractItemView>
#include <QLabel>

namespace crosmel {

void nameListsByTheirCaptions(QWidget& window) {
    // Line edits and combo boxes find their caption themselves; list views do not.
    for (const QLabel* caption : window.findChildren<QLabel*>()) {
        auto* list = qobject_cast<QAbstractItemView*>(caption->buddy());
        if (list != nullptr && list->accessibleName().isEmpty())
            list->setAccessibleName(caption->text().remove(u'&'));
    }
}

} // namespace crosmel
