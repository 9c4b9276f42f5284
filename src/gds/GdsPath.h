#pragma once

#include "gds/GdsLibrary.h"

#include <vector>

namespace crosmel {

// The outline of a path of this width around its centre line, x and y interleaved, not
// closed: the left side from the start to the end, the cap at the end, the right side back,
// the cap at the start. Corners are mitred, as GDSII draws them. End type 0 ends flush at the
// end points, 2 extends by half the width, 4 by the path's own extensions, and 1 ends in half
// circles. Empty when the width is 0 or the line has fewer than two distinct points.
std::vector<double> pathOutline(const GdsShape& path, double width);

} // namespace crosmel
