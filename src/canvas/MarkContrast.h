#pragma once

#include <QRgb>

namespace crosmel {

// The contrast ratio of two colours as the accessibility guidelines define it, from 1 (the
// same luminance) to 21 (black on white).
double contrastRatio(QRgb a, QRgb b);

// The least contrast a mark of the canvas keeps against its background.
inline constexpr double MarkContrast = 3.0;

// The mark's own colour when it stands out enough from the background, else the mark mixed
// with black or white (whichever stands out more) just far enough that it does: it keeps its
// hue as far as the contrast allows.
QRgb markColorOn(QRgb mark, QRgb background);

} // namespace crosmel
