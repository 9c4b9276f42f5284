// The layout canvas of the main window: view, painting, indicators and polygon editing.
#include "frmMain.h"

namespace crosmel {

void frmMain::ScaleV_Click() {}

void frmMain::HScroll_Change() {}

void frmMain::VScroll_Change() {}

void frmMain::UpDownArea_UpClick() {}

void frmMain::UpDownArea_DownClick() {}

void frmMain::UpDownMask_UpClick() {}

void frmMain::UpDownMask_DownClick() {}

void frmMain::UpDownMask_Change() {}

void frmMain::AddMaskNamed(const QString&) {}

void frmMain::Picture1Paint() {}

void frmMain::showCurrents() {}

void frmMain::ClearGraphicalData() {}

bool frmMain::UniqueNameForArea(const QString&, int) const {
    return true;
}

bool frmMain::UniqueNameForMask(const QString&, int) const {
    return true;
}

} // namespace crosmel
