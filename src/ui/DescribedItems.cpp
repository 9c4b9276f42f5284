/*
 * Gives a combo box's drop-down list a delegate that adds a description to each item's displayed
 * text. The descriptions are looked up by text in a map built during the call, so items added
 * later show alone until the function is called again.
 */
#include "ui/DescribedItems.h"

#include <map>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>

namespace crosmel {

namespace {

class DescribedItemDelegate final : public QStyledItemDelegate {
public:
    // The keys are the items' full texts, spaces included; trimming happens only for display, so "
    // Iron" with "metal" shows as "Iron  metal".
    DescribedItemDelegate(std::map<QString, QString> descriptions, QObject* parent)
        : QStyledItemDelegate(parent), descriptions_(std::move(descriptions)) {}

    QString displayText(const QVariant& value, const QLocale& locale) const override {
        const QString item = QStyledItemDelegate::displayText(value, locale);
        const auto found = descriptions_.find(item);
        if (found == descriptions_.end() || found->second.isEmpty())
            return item;
        return item.trimmed() + QStringLiteral("  ") + found->second;
    }

private:
    std::map<QString, QString> descriptions_;
};

} // namespace

void showItemDescriptions(QComboBox* combo, const QStringList& descriptions) {
    std::map<QString, QString> byItem;
    int widest = 0;
    for (int i = 0; i < combo->count() && i < descriptions.size(); ++i) {
        // Of two items with one text, the first one's description is shown.
        byItem.emplace(combo->itemText(i), descriptions[i].trimmed());
        // Measures the same text that displayText builds; the two must change together or long
        // entries no longer fit.
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(
                                      combo->itemText(i).trimmed() + QStringLiteral("  ") +
                                      descriptions[i].trimmed()));
    }
    // The combo box owns the delegate as its parent, since a view does not take ownership of one.
    auto* delegate = new DescribedItemDelegate(std::move(byItem), combo);
    combo->view()->setItemDelegate(delegate);
    // The list is as wide as its longest entry, however narrow the box is.
    combo->view()->setMinimumWidth(widest + 2 * combo->fontMetrics().averageCharWidth() + 16);
}

} // namespace crosmel
