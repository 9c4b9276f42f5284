// Mask and area commands of the main window, assign/copy/paste areas, and Undo.
#include "frmMain.h"

namespace crosmel {

void frmMain::mnuUndo_Click() {
    UndoLast();
}

void frmMain::UndoLast() {}

void frmMain::mnuCopy_Click() {}

void frmMain::mnuPaste_Click() {}

void frmMain::mnuAssignAreas_Click() {}

void frmMain::mnuTransposition_Click() {}

void frmMain::mnuResizeArea_Click() {}

void frmMain::mnuAddMask_Click() {}

void frmMain::mnuDeleteMask_Click() {}

void frmMain::mnuDeleteArea_Click() {}

void frmMain::mnuRenameMask_Click() {}

void frmMain::mnuRenameArea_Click() {}

void frmMain::mnuMaskColor_Click() {}

} // namespace crosmel
