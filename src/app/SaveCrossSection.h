#pragma once

#include "simulation/MaterialTypes.h"
#include "simulation/StepEngine.h"

#include <vector>

namespace crosmel {

class Dialogs;

// "Save picture...": asks for a file name and saves the picture of the structure there, as SVG
// when the name ends in ".svg" and as PNG otherwise (a name without an extension gets ".png").
// A file that cannot be written is reported; a cancelled dialog saves nothing.
void saveCrossSectionPicture(Dialogs& dialogs, const SimColumns& columns,
                             const std::vector<MaterialType>& materials);

} // namespace crosmel
