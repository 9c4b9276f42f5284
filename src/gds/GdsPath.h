#pragma once

#include "base/Result.h"
#include "gds/ConvexUnion.h"
#include "gds/GdsLibrary.h"

#include <vector>

namespace crosmel {

// The outline of a path of this width around its centre line, x and y interleaved, not
// closed: the left side from the start to the end, the cap at the end, the right side back,
// the cap at the start. End type 0 ends flush at the end points, 2 extends by half the width,
// 4 by the path's own extensions, and 1 ends in half circles. Corners are drawn as layout
// viewers draw them: mitred where the line turns by up to 90 degrees; a sharper turn is cut
// off half the width beyond the corner on its outer side, and on its inner side the offset
// edges meet where they cross within both pieces, or else at the corner itself, so that the
// outline crosses itself only where pieces of the path overlap. A line whose
// points are all equal becomes a square of the width about the point (a circle for end type
// 1). Empty when the width is 0.
std::vector<double> pathOutline(const GdsShape& path, double width);

// The areas of a path: its outline when that is a simple polygon; otherwise, when pieces of
// the path overlap each other (it turns back within its width, or a piece is shorter than the
// width), the union of its pieces (the body of each piece of the line, its corners and its
// round ends) as simple polygons that do not overlap; a path that covers nothing keeps its
// outline. A fault when the pieces cross each other too often to be joined.
Result<std::vector<Outline>> pathAreas(const GdsShape& path, double width);

} // namespace crosmel
