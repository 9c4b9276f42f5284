#pragma once

#include "simulation/CrossSection.h"

#include <QStringView>

namespace crosmel {

// The rows a line of pixel text takes at this scale, and the pixels one character advances.
inline constexpr int pixelTextHeight(int scale) {
    return 7 * scale;
}
inline constexpr int pixelTextAdvance(int scale) {
    return 6 * scale;
}

// Draws the text into the picture in a small built-in face of 5 by 7 pixels, each pixel
// drawn as scale by scale, with its top left corner at (x, y), in the colour entry. It knows
// the digits, the space and the small letters of the comparison's count; any other character
// is left blank. What falls outside the picture is left out.
void drawPixelText(CrossSectionImage& picture, int x, int y, QStringView text, std::uint8_t entry,
                   int scale);

} // namespace crosmel
