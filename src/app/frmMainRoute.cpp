// Route list commands of the main window (insert, edit and delete route steps) and the
// material type editor.
#include "frmMain.h"

namespace crosmel {

void frmMain::mnuInsertSt_Click() {
    mnuInsertStr_Click();
}

void frmMain::mnuEditSt_Click() {
    mnuEditStr_Click();
}

void frmMain::mnuDeleteSt_Click() {
    mnuDeleteStr_Click();
}

void frmMain::mnuInsertStr_Click() {}

void frmMain::mnuEditStr_Click() {}

void frmMain::mnuDeleteStr_Click() {}

void frmMain::List1_KeyDown(int, int) {}

void frmMain::List1_MouseDown(int, const QPoint&) {}

void frmMain::DeleteString() {}

void frmMain::mnuTypeDescription_Click() {}

} // namespace crosmel
