/*
 * Builds the start window and puts it in the middle of the screen. The constructor creates a
 * framed grid with the logo on the left and right-aligned labels beside it, then calls Form_Load
 * for the contents. That call has to stay last, because it uses the label pointers, which have no
 * value before they are created.
 */
#include "app/frmSplash.h"

#include "app/ProgramInfo.h"
#include "program/ProgramNames.h"
#include "program/StringTable.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace crosmel {

namespace {

// A right-aligned label; a size of 0 keeps the default size of the type.
QLabel* newLabel(QWidget* parent, const char* name, qreal points, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setCursor(Qt::WaitCursor);

    auto* fraMainFrame = new QFrame(this);
    fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
    fraMainFrame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(fraMainFrame);

    picLogo = new QLabel(fraMainFrame);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    lblLicenseTo = newLabel(fraMainFrame, "lblLicenseTo", 0, false);
    lblProductName = newLabel(fraMainFrame, "lblProductName", 36, true);
    lblProductName->setStyleSheet(QStringLiteral("color: green"));
    lblPlatform = newLabel(fraMainFrame, "lblPlatform", 15.75, true);
    lblVersion = newLabel(fraMainFrame, "lblVersion", 12, true);
    lblCopyright = newLabel(fraMainFrame, "lblCopyright", 0, false);
    lblCompany = newLabel(fraMainFrame, "lblCompany", 0, true);

    auto* grid = new QGridLayout(fraMainFrame);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(24);
    // The logo spans rows 0 to 3, next to the four labels from licensee to version.
    grid->addWidget(picLogo, 0, 0, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(lblLicenseTo, 0, 1);
    grid->addWidget(lblProductName, 1, 1);
    grid->addWidget(lblPlatform, 2, 1);
    grid->addWidget(lblVersion, 3, 1);
    grid->setRowMinimumHeight(4, 24);
    grid->addWidget(lblCopyright, 5, 1);
    grid->addWidget(lblCompany, 6, 1);

    Form_Load();
}

void frmSplash::Form_Load() {
    picLogo->setPixmap(programLogo(160, 128));
    lblLicenseTo->setText(Text(3334));
    lblProductName->setText(ProgramTitle);
    lblPlatform->setText(Text(3335));
    lblVersion->setText(versionLine());
    lblCopyright->setText(programCopyright());
    lblCompany->setText(programCompanyName());
    // Comes after the texts and the logo, which decide the size, and before the centring, which
    // uses that size.
    adjustSize();
    // Without a screen the window stays where it is.
    if (const QScreen* screen = this->screen()) {
        QRect placed = rect();
        // The available area leaves out space taken by the system, such as a task bar. A 400 x 300
        // window in an area of 1920 x 1040 at the origin gets its corner at (760, 370).
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

} // namespace crosmel
