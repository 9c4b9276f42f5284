#pragma once

#include "simulation/CrossSection.h"

#include <cstdint>
#include <QString>

namespace crosmel {

// Text in exported pictures is drawn in one small fixed face, so that the program file needs
// no font machinery: every character is a cell of this size.
inline constexpr int GlyphWidth = 6;
inline constexpr int GlyphHeight = 10;

int textWidth(const QString& text);

// Draws the text with its cells' top left corner at (x, y), in the colour of this entry;
// characters beyond Latin-1 are drawn as "?", and what falls outside the picture is left out.
void drawText(CrossSectionImage& picture, int x, int y, const QString& text, std::uint8_t color);

} // namespace crosmel
