#include "frmAssignAreas.h"

#include "AreaLists.h"
#include "Dialogs.h"
#include "StringTable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace crosmel {

void KeyReportingList::keyPressEvent(QKeyEvent* event) {
    QListWidget::keyPressEvent(event);
    emit KeyDown();
}

void KeyReportingList::keyReleaseEvent(QKeyEvent* event) {
    QListWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit KeyUp();
}

frmAssignAreas::frmAssignAreas(LayoutModel& layout, Stack& undo, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      layout_(layout), undo_(undo), dialogs_(dialogs), assignment_(layout),
      ListMasks(new KeyReportingList(this)), ListAreas(newIndexList(this, "ListAreas")),
      ListAreasAll(newIndexList(this, "ListAreasAll")),
      butLeft(newArrowButton(this, "butLeft", true)),
      butRight(newArrowButton(this, "butRight", false)), OnKeyUp(new QCheckBox(this)),
      butOk(new QPushButton(this)), butCancel(new QPushButton(this)), Label1(new QLabel(this)),
      Label2(new QLabel(this)), Label3(new QLabel(this)) {
    setObjectName(QStringLiteral("frmAssignAreas"));
    setWindowTitle(QStringLiteral("Assign areas"));
    setUpIndexList(ListMasks, "ListMasks");
    OnKeyUp->setObjectName(QStringLiteral("OnKeyUp"));
    butOk->setObjectName(QStringLiteral("butOk"));
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOk->setAutoDefault(false);
    butCancel->setAutoDefault(false);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));

    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(butLeft);
    arrows->addWidget(butRight);
    arrows->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Label2, 0, 1);
    lists->addWidget(Label3, 0, 3);
    lists->addWidget(ListMasks, 1, 0);
    lists->addWidget(ListAreas, 1, 1);
    lists->addLayout(arrows, 1, 2);
    lists->addWidget(ListAreasAll, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OnKeyUp);
    buttons->addStretch();
    buttons->addWidget(butOk);
    buttons->addWidget(butCancel);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(lists);
    layoutBox->addLayout(buttons);

    connect(ListMasks, &QListWidget::pressed, this, &frmAssignAreas::ShowAreasOfMask);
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
    connect(butOk, &QPushButton::clicked, this, &frmAssignAreas::butOk_Click);
    connect(butCancel, &QPushButton::clicked, this, &frmAssignAreas::butCancel_Click);
    Form_Load();
    setFixedSize(sizeHint());
}

void frmAssignAreas::Form_Load() {
    OnKeyUp->setText(Text(3005));
    butOk->setText(Text(3000));
    butCancel->setText(Text(3001));
    Label1->setText(Text(3002));
    Label2->setText(Text(3003));
    Label3->setText(Text(3004));

    for (int i = 0; i < layout_.MaskCount; ++i)
        addIndexItem(ListMasks, layout_.Masks[i].Name, i);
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
    assignment_.takeFromMask(*area);
    moveSelectedItem(ListAreas, ListAreasAll);
}

void frmAssignAreas::butLeft_Click() {
    const std::optional<int> area = selectedIndex(ListAreasAll);
    QListWidgetItem* shown = ListMasks->item(LastMaskShown);
    if (ListAreasAll->count() == 0 || !area || shown == nullptr)
        return;
    // The area joins the mask whose areas the middle list shows.
    assignment_.giveMask(*area, shown->data(Qt::UserRole).toInt());
    moveSelectedItem(ListAreasAll, ListAreas);
}

void frmAssignAreas::butOk_Click() {
    if (ListAreasAll->count() > 0) {
        dialogs_.message(Text(3011), Text(3010), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    assignment_.finish(true, undo_);
    accept();
}

void frmAssignAreas::butCancel_Click() {
    if (dialogs_.message(Text(3023), Text(3022), MessageIcon::Question, MessageButtons::OkCancel) !=
        MessageResult::Ok)
        return;
    assignment_.finish(false, undo_);
    QDialog::reject();
}

void frmAssignAreas::reject() {
    // Esc is the Cancel button; once finished, the dialog just goes.
    if (assignment_.finished())
        QDialog::reject();
    else
        butCancel_Click();
}

void frmAssignAreas::closeEvent(QCloseEvent* event) {
    // The close box keeps the changes without Ok's check.
    assignment_.finish(true, undo_);
    QDialog::closeEvent(event);
}

} // namespace crosmel
