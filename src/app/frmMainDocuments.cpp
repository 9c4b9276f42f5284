// File commands of the main window: New, Open, Save, Save As, Exit, and the About box.
#include "frmAbout.h"
#include "frmMain.h"

namespace crosmel {

void frmMain::mnuFileNew_Click() {}

void frmMain::mnuFileOpen_Click() {}

void frmMain::mnuFileSave_Click() {}

void frmMain::mnuFileSaveAs_Click() {}

void frmMain::mnuFileExit_Click() {
    close();
}

void frmMain::mnuHelpAbout_Click() {
    frmAbout about(dialogs_, this);
    about.exec();
}

void frmMain::LoadTop(const QString&) {}

void frmMain::SaveTop(const QString&) {}

void frmMain::SaveData() {}

void frmMain::ClearList1() {}

} // namespace crosmel
