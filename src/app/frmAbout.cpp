/*
 * Builds the About box in its constructor, which creates and arranges the widgets and then calls
 * Form_Load for the texts and the image. After that only the two buttons act: one accepts the
 * dialog, the other goes through the list from findSysInfoPrograms until a program starts.
 */
#include "app/frmAbout.h"

#include "app/ProgramInfo.h"
#include "program/ProgramNames.h"
#include "program/StringTable.h"
#include "ui/Dialogs.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

namespace crosmel {

namespace {

// The image's size in the box, 1125 by 900 twips at 15 twips a pixel.
constexpr int IconWidth = 75;
constexpr int IconHeight = 60;

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// statement.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

frmAbout::frmAbout(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmAbout"));
    picIcon = named(new QLabel(this), "picIcon");
    lblTitle = named(new QLabel(this), "lblTitle");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblVersion = named(new QLabel(this), "lblVersion");
    lblDescription = named(new QLabel(this), "lblDescription");
    Line1 = named(new QFrame(this), "Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    lblDisclaimer = named(new QLabel(this), "lblDisclaimer");
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdSysInfo = named(new QPushButton(QStringLiteral("&System Info..."), this), "cmdSysInfo");
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over the
    // Enter key on getting the focus. With this off, Enter stays with OK.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    auto* grid = new QGridLayout(this);
    // The dialog keeps to the layout's size hint, so it follows the texts that Form_Load sets and
    // the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(lblTitle, 0, 1, 1, 2);
    grid->addWidget(lblVersion, 1, 1, 1, 2);
    grid->addWidget(lblDescription, 2, 1, 1, 2);
    grid->setRowMinimumHeight(2, 40);
    grid->addWidget(Line1, 3, 0, 1, 3);
    // Spans rows 4 and 5, so that the text stands beside both buttons.
    grid->addWidget(lblDisclaimer, 4, 0, 2, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(cmdOK, 4, 2);
    grid->addWidget(cmdSysInfo, 5, 2);
    grid->setColumnMinimumWidth(1, 240);

    // Comes last because it writes to widgets that must already exist.
    Form_Load();
}

void frmAbout::Form_Load() {
    setWindowTitle(Text(1040));
    lblTitle->setText(ProgramTitle);
    lblVersion->setText(versionLine());
    lblDisclaimer->setText(programComments());
    // The label is given no text, so it is not shown.
    lblDescription->hide();
    picIcon->setFixedSize(IconWidth, IconHeight);
    picIcon->setPixmap(programLogo(IconWidth, IconHeight));
}

void frmAbout::cmdOK_Click() {
    accept();
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::StartSysInfo() {
    // findSysInfoPrograms is a public member that can be replaced, but it must hold a callable:
    // calling an empty std::function throws. It is asked anew at each click.
    for (const SysInfoProgram& tool : findSysInfoPrograms()) {
        // A detached program outlives the box. The result tells only whether it started, so one
        // that starts and then fails still ends the search.
        if (QProcess::startDetached(tool.program, tool.arguments))
            return;
    }
    // Reached both when the list is empty and when none of its programs could be started.
    dialogs_.message(QStringLiteral("System Information Is Unavailable At This Time"), ProgramTitle,
                     MessageIcon::None, MessageButtons::Ok);
}

} // namespace crosmel
