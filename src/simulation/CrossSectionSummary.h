#pragma once

#include "layout/CutLine.h"
#include "simulation/SimColumns.h"

#include <QString>

namespace crosmel {

// A cross-section picture in words, as a screen reader tells it: where the cut runs, how far
// the route has come and how many materials the picture shows, for example "Cross-section
// along y = 300 after step 28 of 28, 4 materials".
QString crossSectionSummary(const CutLine& cut, int step, int steps, const SimColumns& columns);

} // namespace crosmel
