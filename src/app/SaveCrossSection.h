#pragma once

#include "simulation/MaterialTypes.h"
#include "simulation/StepEngine.h"

#include <vector>

namespace crosmel {

class Dialogs;

// "Save picture...": asks for a file name, starting in `startFolder`, and saves the picture of
// the structure there, as SVG when the name ends in ".svg" and as PNG when it ends in ".png";
// a name with neither gets the extension of the type chosen in the dialog. A file that cannot
// be written is reported; a cancelled dialog, or a refused replacement, saves nothing.
void saveCrossSectionPicture(Dialogs& dialogs, const QString& startFolder,
                             const SimColumns& columns, const std::vector<MaterialType>& materials);

} // namespace crosmel
