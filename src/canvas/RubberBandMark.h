#pragma once

#include "canvas/PolygonEditor.h"
#include "layout/CanvasView.h"

#include <QRgb>

class QPainter;

namespace crosmel {

// The two tones of the rubber band's dashes. Whatever colour lies beneath, one of them stands
// out from it by more than the least contrast of a mark.
inline constexpr QRgb RubberBandDark = qRgb(0, 0, 0);
inline constexpr QRgb RubberBandLight = qRgb(255, 255, 255);
// The length of one dash in pixels.
inline constexpr int RubberBandDash = 4;

// Draws the band over the canvas's picture in dashes of the dark and the light tone by turns.
void paintRubberBand(QPainter& painter, const RubberBand& band, const CanvasView& view);

} // namespace crosmel
