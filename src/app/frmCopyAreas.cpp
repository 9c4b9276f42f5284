/*
 * Lets the user choose the areas of the area buffer by moving them between two lists. The lists
 * are the only record of the choice while the dialog runs: Form_Load deals the layout's areas out
 * to them, and keepChanges reads ListAreas back into kept_. chosenBuffer runs the dialog and
 * returns that result.
 */
#include "app/frmCopyAreas.h"

#include "layout/AreaBuffer.h"
#include "program/StringTable.h"
#include "ui/AccessibleNames.h"

#include <algorithm>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace crosmel {

frmCopyAreas::frmCopyAreas(const LayoutModel& layout, const std::vector<std::int16_t>& AreaBuffer,
                           Dialogs& dialogs, QWidget* parent)
    : AreaListsDialog(dialogs, parent), layout_(layout), ListAreas(newIndexList(this, "ListAreas")),
      ListAreasAll(newIndexList(this, "ListAreasAll")), Label1(new QLabel(this)),
      Label2(new QLabel(this)) {
    setObjectName(QStringLiteral("frmCopyAreas"));
    setWindowTitle(QStringLiteral("Copy areas"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    layOut({{Label1, ListAreas}, {Label2, ListAreasAll}});

    connect(butLeft, &QToolButton::clicked, this,
            [this] { moveSelectedItem(ListAreasAll, ListAreas); });
    connect(butRight, &QToolButton::clicked, this,
            [this] { moveSelectedItem(ListAreas, ListAreasAll); });
    Form_Load(AreaBuffer);
    setFixedSize(sizeHint());
}

std::optional<std::vector<std::int16_t>> frmCopyAreas::chosenBuffer() {
    exec();
    return kept_;
}

void frmCopyAreas::Form_Load(const std::vector<std::int16_t>& AreaBuffer) {
    Label1->setText(Text(3040));
    Label2->setText(Text(3004));
    nameListsByTheirCaptions(*this);

    // Only areas in use can be chosen, whatever the buffer held before.
    std::vector<std::int16_t> buffered = AreaBuffer;
    areaBufferKeepBelow(buffered, layout_.AreaCount);
    // When the buffer counts as empty its contents are not searched, and each area goes to
    // ListAreasAll.
    const bool empty = isAreaBufferEmpty(buffered);
    for (int i = 0; i < layout_.AreaCount; ++i) {
        // The loop runs over the areas, not the buffer, so an area listed twice in the buffer
        // still gets one item. With three areas and a buffer of {2}, areas 0 and 1 go to
        // ListAreasAll and 2 to ListAreas.
        const bool chosen =
            !empty && std::find(buffered.begin(), buffered.end(), i) != buffered.end();
        addIndexItem(chosen ? ListAreas : ListAreasAll, layout_.Areas[i].Name, i);
    }
}

void frmCopyAreas::keepChanges() {
    // Once the dialog has an outcome, a further call must not replace it.
    if (finished_)
        return;
    finished_ = true;
    std::vector<std::int16_t> chosen;
    // The indices are taken in row order, from the data stored with each item.
    for (int row = 0; row < ListAreas->count(); ++row)
        chosen.push_back(
            static_cast<std::int16_t>(ListAreas->item(row)->data(Qt::UserRole).toInt()));
    // Choosing no areas still sets kept_, so the caller can tell an emptied buffer from a result
    // of nothing.
    kept_ = areaBufferOf(chosen);
}

} // namespace crosmel
