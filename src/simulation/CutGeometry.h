#pragma once

#include "layout/LayoutModel.h"

#include <vector>

namespace crosmel {

// For every mask, the x positions where the cut crosses the outlines of that mask's areas, in
// ascending order. Read as pairs, entries 0-1, 2-3, ... bound the stretches of the cut inside
// the mask. There is one list more than there are masks (the last stays empty); a layout
// without masks has no lists at all.
using MaskCrossings = std::vector<std::vector<float>>;

// How far each area reaches across y, by area: the lowest and the highest y of its vertices, so
// that a cut finds the few areas it can cross without going through every vertex.
struct AreaReach {
    float low;
    float high;
};
using AreaReaches = std::vector<AreaReach>;

AreaReaches areaReaches(const LayoutModel& layout);

// The crossings of the horizontal line y = cutY with the outlines of every area. Vertices on the
// cut count once where the outline passes through it and not at all where it only touches it;
// equal crossings of one mask cancel in pairs. Areas whose MaskIndex names no mask of the
// layout take part in no list.
MaskCrossings BuildMaskCrossings(const LayoutModel& layout, float cutY);
// The same with the areas' reaches found before, which serve every cut of the layout.
MaskCrossings BuildMaskCrossings(const LayoutModel& layout, const AreaReaches& reaches, float cutY);

} // namespace crosmel
