#include "frmCopyAreas.h"

#include "AreaBuffer.h"
#include "AreaLists.h"
#include "Dialogs.h"
#include "StringTable.h"

#include <algorithm>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace crosmel {

frmCopyAreas::frmCopyAreas(const LayoutModel& layout, std::vector<std::int16_t>& AreaBuffer,
                           Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      layout_(layout), AreaBuffer(AreaBuffer), dialogs_(dialogs),
      ListAreas(newIndexList(this, "ListAreas")), ListAreasAll(newIndexList(this, "ListAreasAll")),
      butLeft(newArrowButton(this, "butLeft", true)),
      butRight(newArrowButton(this, "butRight", false)), butOk(new QPushButton(this)),
      butCancel(new QPushButton(this)), Label1(new QLabel(this)), Label2(new QLabel(this)) {
    setObjectName(QStringLiteral("frmCopyAreas"));
    setWindowTitle(QStringLiteral("Copy areas"));
    butOk->setObjectName(QStringLiteral("butOk"));
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOk->setAutoDefault(false);
    butCancel->setAutoDefault(false);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));

    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(butLeft);
    arrows->addWidget(butRight);
    arrows->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Label2, 0, 2);
    lists->addWidget(ListAreas, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(ListAreasAll, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butOk);
    buttons->addWidget(butCancel);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(lists);
    layoutBox->addLayout(buttons);

    connect(butLeft, &QToolButton::clicked, this,
            [this] { moveSelectedItem(ListAreasAll, ListAreas); });
    connect(butRight, &QToolButton::clicked, this,
            [this] { moveSelectedItem(ListAreas, ListAreasAll); });
    connect(butOk, &QPushButton::clicked, this, &frmCopyAreas::butOk_Click);
    connect(butCancel, &QPushButton::clicked, this, &frmCopyAreas::butCancel_Click);
    Form_Load();
    setFixedSize(sizeHint());
}

void frmCopyAreas::Form_Load() {
    Label1->setText(Text(3040));
    Label2->setText(Text(3004));
    butOk->setText(Text(3000));
    butCancel->setText(Text(3001));

    // Only areas in use can be chosen, whatever the buffer held before.
    std::vector<std::int16_t> buffered = AreaBuffer;
    AreaBufferKeepBelow(buffered, layout_.AreaCount);
    const bool empty = IsAreaBufferEmpty(buffered);
    for (int i = 0; i < layout_.AreaCount; ++i) {
        const bool chosen =
            !empty && std::find(buffered.begin(), buffered.end(), i) != buffered.end();
        addIndexItem(chosen ? ListAreas : ListAreasAll, layout_.Areas[i].Name, i);
    }
}

void frmCopyAreas::keepChoice() {
    if (blnFinished)
        return;
    blnFinished = true;
    std::vector<std::int16_t> chosen;
    for (int row = 0; row < ListAreas->count(); ++row)
        chosen.push_back(
            static_cast<std::int16_t>(ListAreas->item(row)->data(Qt::UserRole).toInt()));
    AreaBuffer = AreaBufferOf(chosen);
}

void frmCopyAreas::butOk_Click() {
    keepChoice();
    accept();
}

void frmCopyAreas::butCancel_Click() {
    if (dialogs_.message(Text(3023), Text(3022), MessageIcon::Question, MessageButtons::OkCancel) !=
        MessageResult::Ok)
        return;
    blnFinished = true;
    QDialog::reject();
}

void frmCopyAreas::reject() {
    // Esc is the Cancel button; once finished, the dialog just goes.
    if (blnFinished)
        QDialog::reject();
    else
        butCancel_Click();
}

void frmCopyAreas::closeEvent(QCloseEvent* event) {
    keepChoice();
    QDialog::closeEvent(event);
}

} // namespace crosmel
