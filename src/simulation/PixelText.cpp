/*
 * Draws short texts straight into a picture's palette entries, without any font. Each character is
 * looked up in a fixed table of 5 by 7 patterns, and each '#' of the pattern becomes a square of
 * scale by scale pixels. The squares are clipped one by one, so a text may start or end outside
 * the picture and its visible part is still drawn.
 */
#include "simulation/PixelText.h"

#include <array>

namespace crosmel {

namespace {

// Each row must hold at least five characters, since drawPixelText reads indexes 0 to 4 without
// checking the length.
struct Glyph {
    char16_t character;
    std::array<const char*, 7> rows; // '#' for a drawn pixel
};

constexpr Glyph Glyphs[] = {
    {u'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {u'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {u'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {u'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {u'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {u'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {u'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {u'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {u'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {u'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {u'a', {"     ", "     ", " ### ", "    #", " ####", "#   #", " ####"}},
    {u'c', {"     ", "     ", " ####", "#    ", "#    ", "#    ", " ####"}},
    {u'f', {"  ## ", " #   ", "#### ", " #   ", " #   ", " #   ", " #   "}},
    {u'h', {"#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#   #"}},
    {u'l', {" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {u'm', {"     ", "     ", "## # ", "# # #", "# # #", "# # #", "# # #"}},
    {u'n', {"     ", "     ", "# ## ", "##  #", "#   #", "#   #", "#   #"}},
    {u'o', {"     ", "     ", " ### ", "#   #", "#   #", "#   #", " ### "}},
    {u's', {"     ", "     ", " ####", "#    ", " ### ", "    #", "#### "}},
    {u't', {" #   ", " #   ", "#### ", " #   ", " #   ", " #  #", "  ## "}},
    {u'u', {"     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #"}},
};

// Null for a character the table lacks, the space among them; the caller then draws nothing but
// still moves on.
const Glyph* glyphOf(QChar character) {
    for (const Glyph& glyph : Glyphs) {
        if (glyph.character == character.unicode())
            return &glyph;
    }
    return nullptr;
}

// Clips the square to the picture before writing, which keeps the index inside pixels: x = -1 with
// size 3 fills columns 0 and 1. A square wholly outside runs no loop.
void fill(CrossSectionImage& picture, int x, int y, int size, std::uint8_t entry) {
    for (int row = std::max(y, 0); row < std::min(y + size, picture.height); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + size, picture.width); ++column)
            picture.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width) +
                           static_cast<std::size_t>(column)] = entry;
    }
}

} // namespace

void drawPixelText(CrossSectionImage& picture, int x, int y, QStringView text, std::uint8_t entry,
                   int scale) {
    for (const QChar character : text) {
        if (const Glyph* glyph = glyphOf(character)) {
            for (int row = 0; row < 7; ++row) {
                for (int column = 0; column < 5; ++column) {
                    // At scale 2 the last pattern column, 4, covers x + 8 and x + 9, and the next
                    // character starts at x + 12, which leaves two pixels blank between them.
                    if (glyph->rows[static_cast<std::size_t>(row)][column] == '#')
                        fill(picture, x + column * scale, y + row * scale, scale, entry);
                }
            }
        }
        // Advances for unknown characters too, so the text's width depends only on its length and
        // the scale.
        x += pixelTextAdvance(scale);
    }
}

} // namespace crosmel
