#pragma once

#include "app/SysInfo.h"

#include <functional>
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace crosmel {

class Dialogs;

// The About box: the program's image, title, version and disclaimer, an OK button and a
// button that starts the system information tool.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(Dialogs& dialogs, QWidget* parent = nullptr);

    // Starts the first system information program that can be started; when there is none, a
    // message says so.
    void StartSysInfo();

    // Where StartSysInfo finds its programs.
    std::function<std::vector<SysInfoProgram>()> findSysInfoPrograms = sysInfoPrograms;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    Dialogs& dialogs_;
    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QFrame* Line1;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};

} // namespace crosmel
