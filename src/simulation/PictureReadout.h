#pragma once

#include "simulation/FramedPicture.h"

#include <optional>
#include <QString>
#include <vector>

namespace crosmel {

// The vertical exaggerations a shown picture offers: 0 fits the tallest column into the
// picture's height, any other value draws one thickness unit as tall as that many columns are
// wide (1:1 shows the true proportions).
struct ExaggerationChoice {
    QString text; // "fit", "1:1", "2x"
    float times;
};
const std::vector<ExaggerationChoice>& exaggerationChoices();

// What a picture shown in a window of this size holds: the structure with its axes, the 600
// columns spread over the width; its height fitted to the window's or following the
// exaggeration (taller than the window, it scrolls).
// The structure is measured and drawn in `parts` side by side.
PictureOptions shownPictureOptions(int width, int height, float exaggeration, float alongStart,
                                   int parts = 1);

// The layer of the framed picture under the pixel (x, y): its column and its place in the
// column, bottom layer first.
struct LayerUnder {
    std::size_t column;
    std::uint32_t layer;
};
std::optional<LayerUnder> layerUnder(const SimColumns& columns, const PictureLayout& layout, int x,
                                     int y);

// The readout of that layer: "x 346, layer 3 of 5: O Insulator, 1.075 thick, exposed", with
// "y" along a vertical cut and ", doped 1E+20" for a concentration.
QString layerReadout(const SimColumns& columns, const LayerUnder& under, float alongStart,
                     const QString& axis);

} // namespace crosmel
