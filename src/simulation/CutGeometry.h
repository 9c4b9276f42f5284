#pragma once

#include "layout/LayoutModel.h"

#include <vector>

namespace crosmel {

// For every mask, the x positions where the cut crosses the outlines of that mask's areas, in
// ascending order. Read as pairs, entries 0-1, 2-3, ... bound the stretches of the cut inside
// the mask. There is one list more than there are masks (the last stays empty); a layout
// without masks has no lists at all.
using MaskCrossings = std::vector<std::vector<float>>;

// The crossings of the horizontal line y = cutY with the outlines of every area. Vertices on the
// cut count once where the outline passes through it and not at all where it only touches it;
// equal crossings of one mask cancel in pairs. Areas whose MaskIndex names no mask of the
// layout take part in no list.
MaskCrossings BuildMaskCrossings(const LayoutModel& layout, float cutY);

} // namespace crosmel
