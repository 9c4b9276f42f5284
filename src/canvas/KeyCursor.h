#pragma once

#include "layout/CanvasView.h"

#include <QColor>
#include <QPoint>

class QPainter;

namespace crosmel {

// How far one arrow key moves the keyboard cursor, in whole layout units: about eight pixels
// at the view's zoom, ten times that with Shift, exactly one unit with Ctrl.
int keyCursorStep(const CanvasView& view, int shift);

// The point in whole layout units nearest to (x, y) on the layout plane.
QPoint snappedToPlane(float x, float y);

// The whole layout unit at the middle of the view, where the cursor starts.
QPoint viewCentre(const CanvasView& view);

// The cursor moved by (dx, dy) steps of `step` units, kept on the plane.
QPoint movedKeyCursor(QPoint cursor, int dx, int dy, int step);

// Paints the crosshair of the keyboard cursor over the canvas.
void paintCrosshair(QPainter& painter, QPoint cursor, const CanvasView& view, QColor colour);

} // namespace crosmel
