#pragma once

#include "base/Result.h"

#include <cstdint>
#include <vector>

namespace crosmel {

// A polygon as x and y interleaved, not closed: the last vertex joins the first.
using Outline = std::vector<double>;

// Whether the closed outline is a simple polygon: no edge meets another except its two
// neighbours at their shared vertices, and no edge folds back onto its neighbour.
bool isSimpleOutline(const Outline& outline);

// Past this many steps of work the union of convex pieces is refused instead of taking
// minutes; a path that overlaps itself needs a few hundred.
inline constexpr std::int64_t ConvexUnionWorkLimit = 20'000'000;

// The region the convex polygons cover together, as simple polygons that do not overlap one
// another (each is monotone in y) and cover it exactly. Overlapping pieces of one mask would
// cancel in the cross-section, which counts a mask's outlines crossed even against odd, so the
// pieces must not overlap. A fault when the pieces cross each other so often that the work
// would pass ConvexUnionWorkLimit.
Result<std::vector<Outline>> unionOfConvexPieces(const std::vector<Outline>& pieces);

} // namespace crosmel
