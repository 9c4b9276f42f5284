/*
 * Lets the user redistribute areas among masks in assignment_, while the layout itself is only
 * read. Choosing a mask fills ListAreas with its areas, and ListAreasAll holds the areas that have
 * no mask; the two buttons move an area between these lists and record the same move in
 * assignment_. Items carry the index of their mask or area, so code goes by that and not by the
 * row. madeAssignment runs the dialog and returns kept_, which keepChanges fills.
 */
#include "app/frmAssignAreas.h"

#include "program/StringTable.h"
#include "ui/AccessibleNames.h"
#include "ui/Dialogs.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace crosmel {

void KeyReportingList::keyPressEvent(QKeyEvent* event) {
    QListWidget::keyPressEvent(event);
    emit KeyDown();
}

void KeyReportingList::keyReleaseEvent(QKeyEvent* event) {
    QListWidget::keyReleaseEvent(event);
    // A held key can send repeated releases marked as auto-repeat. Skipping them leaves one KeyUp,
    // when the key is really let go.
    if (!event->isAutoRepeat())
        emit KeyUp();
}

frmAssignAreas::frmAssignAreas(const LayoutModel& layout, Dialogs& dialogs, QWidget* parent)
    : AreaListsDialog(dialogs, parent), layout_(layout), assignment_(layout),
      ListMasks(new KeyReportingList(this)), ListAreas(newIndexList(this, "ListAreas")),
      ListAreasAll(newIndexList(this, "ListAreasAll")), OnKeyUp(new QCheckBox(this)),
      Label1(new QLabel(this)), Label2(new QLabel(this)), Label3(new QLabel(this)) {
    setObjectName(QStringLiteral("frmAssignAreas"));
    setWindowTitle(QStringLiteral("Assign areas"));
    setUpIndexList(ListMasks, "ListMasks");
    OnKeyUp->setObjectName(QStringLiteral("OnKeyUp"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    layOut({{Label1, ListMasks}, {Label2, ListAreas}, {Label3, ListAreasAll}}, OnKeyUp);

    connect(ListMasks, &QListWidget::pressed, this, &frmAssignAreas::ShowAreasOfMask);
    // Exactly one of the two key signals acts, depending on OnKeyUp. When it is checked, scrolling
    // with a held key lists the areas once at the end instead of at each row.
    connect(ListMasks, &KeyReportingList::KeyDown, this, [this] {
        if (!OnKeyUp->isChecked())
            ShowAreasOfMask();
    });
    connect(ListMasks, &KeyReportingList::KeyUp, this, [this] {
        if (OnKeyUp->isChecked())
            ShowAreasOfMask();
    });
    connect(butLeft, &QToolButton::clicked, this, &frmAssignAreas::butLeft_Click);
    connect(butRight, &QToolButton::clicked, this, &frmAssignAreas::butRight_Click);
    Form_Load();
    // Taken after Form_Load, so that the size allows for the captions.
    setFixedSize(sizeHint());
}

void frmAssignAreas::Form_Load() {
    OnKeyUp->setText(Text(3005));
    Label1->setText(Text(3002));
    Label2->setText(Text(3003));
    Label3->setText(Text(3004));
    nameListsByTheirCaptions(*this);

    for (int i = 0; i < layout_.MaskCount; ++i)
        addIndexItem(ListMasks, layout_.Masks[i].Name, i);
    // Without masks no area could be given one, so the buttons go and ListAreasAll stays empty.
    // The empty list also lets readyToKeep succeed.
    if (layout_.MaskCount > 0) {
        for (std::int16_t area : assignment_.areasWithoutMask())
            addIndexItem(ListAreasAll, layout_.Areas[area].Name, area);
    } else {
        butLeft->hide();
        butRight->hide();
    }
    if (ListMasks->count() > 0) {
        ListMasks->setCurrentRow(0);
        ShowAreasOfMask();
    }
}

void frmAssignAreas::ShowAreasOfMask() {
    const int row = ListMasks->currentRow();
    // A row that is already shown is left alone, so a second signal for the same mask does not
    // rebuild ListAreas and lose the selection in it. LastMaskShown starts at -100, which is no
    // row, so the first call gets through.
    const std::optional<int> mask = selectedIndex(ListMasks);
    if (ListMasks->count() == 0 || !mask || row == LastMaskShown)
        return;
    LastMaskShown = row;
    ListAreas->clear();
    for (std::int16_t area : assignment_.areasOfMask(*mask))
        addIndexItem(ListAreas, layout_.Areas[area].Name, area);
    if (ListAreas->count() > 0)
        ListAreas->setCurrentRow(0);
}

void frmAssignAreas::butRight_Click() {
    const std::optional<int> area = selectedIndex(ListAreas);
    if (ListAreas->count() == 0 || !area)
        return;
    // Both steps belong together: the assignment is what gets kept, the lists are what the user
    // sees.
    assignment_.takeFromMask(*area);
    moveSelectedItem(ListAreas, ListAreasAll);
}

void frmAssignAreas::butLeft_Click() {
    const std::optional<int> area = selectedIndex(ListAreasAll);
    // The current row may already be another mask while a key is held with OnKeyUp checked, hence
    // LastMaskShown. Before a mask has been shown, item gives null for -100 and the click does
    // nothing.
    QListWidgetItem* shown = ListMasks->item(LastMaskShown);
    if (ListAreasAll->count() == 0 || !area || shown == nullptr)
        return;
    // The area joins the mask whose areas the middle list shows.
    assignment_.giveMask(*area, shown->data(Qt::UserRole).toInt());
    moveSelectedItem(ListAreasAll, ListAreas);
}

std::optional<AreaAssignment> frmAssignAreas::madeAssignment() {
    exec();
    return kept_;
}

void frmAssignAreas::keepChanges() {
    // dropChanges sets finished_ too, so the first outcome stands: a close after Cancel keeps
    // nothing.
    if (finished_)
        return;
    finished_ = true;
    kept_ = assignment_;
}

bool frmAssignAreas::readyToKeep() {
    // An area left in ListAreasAll has no mask; the message says so and the dialog stays
    // unfinished.
    if (ListAreasAll->count() == 0)
        return true;
    dialogs_.message(Text(3011), Text(3010), MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
}

} // namespace crosmel
