// Starting the simulation from the main window.
#include "frmMain.h"

namespace crosmel {

void frmMain::mnuStartSimulation_Click() {}

} // namespace crosmel
