#pragma once

#include "simulation/FramedPicture.h"
#include "simulation/MaterialTypes.h"
#include "simulation/StepEngine.h"
#include "ui/Dialogs.h"

#include <vector>

namespace crosmel {

// What a window's picture shows, for Save picture to start from: the choices it proposes, and
// what the user does not choose there (the vertical scale, where the columns start).
struct ShownPicture {
    PictureChoices proposed;
    float exaggeration = 0.0f; // as PictureOptions
    bool fitHeight = false;    // with a height chosen, the tallest column fills it
    float alongStart = 0.0f;
};

// The options of an exported picture with these choices made. With none of them, and no
// exaggeration, the plain picture.
PictureOptions chosenPictureOptions(const ShownPicture& shown, const PictureChoices& choices);

// "Save picture...": offers the choices of what the picture shows besides the structure, then
// asks for a file name, starting in `startFolder`, and saves the picture there, as SVG when the
// name ends in ".svg" and as PNG when it ends in ".png"; a name with neither gets the extension
// of the type chosen in the dialog. A file that cannot be written, or choices the picture
// cannot meet, are reported; a cancelled dialog, or a refused replacement, saves nothing.
void saveCrossSectionPicture(Dialogs& dialogs, const QString& startFolder,
                             const SimColumns& columns, const std::vector<MaterialType>& materials,
                             const ShownPicture& shown);

} // namespace crosmel
