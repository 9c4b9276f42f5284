#pragma once

#include "base/Result.h"
#include "gds/GdsFile.h"
#include "gds/GdsFlatten.h"
#include "gds/GdsImport.h"

#include <optional>
#include <QString>
#include <vector>

namespace crosmel {

// The steps by which a cell of a GDSII file becomes the layout, the same for the window and
// for the conversion: read the file, choose the cell, read the layer styles, flatten the cell
// into masks and areas, place it in the layout plane, and take it as the layout. The window
// asks its questions between the steps; the conversion takes its options.

// A GDSII file read whole and its top cells, the largest first.
struct GdsSource {
    QString path;
    GdsLibrary library;
    std::vector<GdsTopCell> tops;
};
Result<GdsSource> readGdsSource(const QString& path);

QString cellNameOf(const GdsSource& source, int cell);

// The cell of this name (any cell of the file, placed by others or not); a fault naming the
// file and the name when there is none.
Result<int> gdsCellNamed(const GdsSource& source, const QString& name);

// The layout units a cell may be imported at, in nanometres; 1 keeps its coordinates.
inline constexpr int GdsLayoutUnits[] = {1, 10, 100, 1000};
bool isGdsLayoutUnit(int nanometres);

// Where a cell is placed: moved by moveX, moveY nanometres, then one layout unit taken for
// unit nanometres.
struct GdsPlaneFit {
    double moveX = 0.0;
    double moveY = 0.0;
    int unit = 1;
};

// The units, from the given one up, at which the cell moved to 0, 0 fits in the plane.
std::vector<int> fittingUnits(const GdsBounds& bounds, int fromUnit);

// With fit, the cell is moved so that its bounds start at 0, 0, at the smallest unit not
// below the given one at which it fits; a fault when even the largest is too small. Without
// fit, it stays where it is at the given unit, and a cell outside the plane is refused with a
// text that names --fit.
Result<GdsPlaneFit> gdsPlaneFit(const GdsBounds& bounds, bool fit, int unit, const QString& path);

// Moves and scales every vertex as told.
void placeGdsLayout(GdsLayout& layout, const GdsPlaneFit& fit);

// What a placement did, for the user: "moved by -200, 300 nm, 1 layout unit = 10 nm";
// empty when it did nothing.
QString gdsPlaneFitText(const GdsPlaneFit& fit);

} // namespace crosmel
