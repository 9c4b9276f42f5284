#pragma once

#include "layout/CanvasView.h"
#include "layout/CutLine.h"
#include "layout/LayoutModel.h"

#include <QRgb>

class QPainter;

namespace crosmel {

// The radius of the cut's start marker on the canvas, in pixels at every zoom.
inline constexpr int CutMarkerRadius = 4;

// The colour the cut is drawn in: the first of a few strong colours, each taken to the least
// contrast of a mark against the canvas's background, that no mask of the layout uses, so that
// the cut never looks like an outline.
QRgb cutLineColor(const LayoutModel& layout, QRgb background);

// Draws the stretch of the cut that its columns cover, from the start point on, and a filled
// marker around the start point, over whatever the painter's device holds.
void paintCutLine(QPainter& painter, const CutLine& cut, int columns, QRgb colour,
                  const CanvasView& view);

// The cut first offered over the view: through its middle, starting a little inside its left
// edge so that the start marker shows whole, on a whole layout unit as the columns do.
CutLine firstCutInView(const CanvasView& view, CutDirection direction);

// True when the canvas pixel (x, y) lies on the start marker.
bool onCutMarker(const CutLine& cut, const CanvasView& view, float x, float y);

} // namespace crosmel
