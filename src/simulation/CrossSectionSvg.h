#pragma once

#include "simulation/MaterialTypes.h"
#include "simulation/StepEngine.h"

#include <cstdint>
#include <QByteArray>
#include <vector>

namespace crosmel {

// The saved picture of the structure (crossSectionPicture) as an SVG document of the same
// size and scale: the background, then for each run of neighbouring columns whose layers cover
// the same pixels in the same colours one rectangle per layer, in the layers' colours.
// The colour as SVG names it: "#rrggbb".
QByteArray svgColor(std::uint32_t colour);

QByteArray crossSectionSvg(const SimColumns& columns, const std::vector<MaterialType>& materials);

} // namespace crosmel
