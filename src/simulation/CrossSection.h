#pragma once

#include "simulation/MaterialTypes.h"
#include "simulation/StepEngine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <QString>
#include <span>
#include <vector>

namespace crosmel {

// One thickness unit is drawn as 40 pixels; one column as one pixel.
inline constexpr int PixelsPerUnit = 40;

// The height of the tallest column (the sum of its thicknesses); 0 for an empty structure. The
// columns are measured in `parts` side by side.
float MaxHeight(const SimColumns& columns, int parts = 1);

// How many parts the columns of a structure built in parts are best measured and drawn in,
// side by side: one for a structure of few layers.
int pictureParts(const SimColumns& columns);

// The first material type whose abbreviation equals the letter, both without surrounding
// blanks; 0 when there is none.
int TypeIndexOf(const std::vector<MaterialType>& materials, const QString& letter);

// The palette index of the colour a layer of this type letter is drawn in: an unknown letter
// takes the first type's colour, and with no types at all layers are black (index 0).
int layerColorIndex(const std::vector<MaterialType>& materials, const QString& letter);

// The background of the cross-section picture, in the window and saved: the grey of a
// window's active border, as 0xAARRGGBB.
inline constexpr std::uint32_t CrossSectionBackground = 0xFFD4D0C8;

// The band that marks a column differing from a reference: orange, which no material's
// palette colour is.
inline constexpr std::uint32_t ComparisonMarkColor = 0xFFFF8C00;

// The colours a cross-section picture is made of: the sixteen of the palette by their
// index, then the background, then the mark of a differing column.
inline constexpr int BackgroundEntry = PaletteSize;
inline constexpr int MarkEntry = PaletteSize + 1;
using CrossSectionColorTable = std::array<std::uint32_t, PaletteSize + 2>;
const CrossSectionColorTable& crossSectionColors();

// A picture of the structure: one byte per pixel, the entry of its colour in
// crossSectionColors, row by row from the top; made all background. Empty (no rows) when it
// could not be made.
struct CrossSectionImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    CrossSectionImage() = default;
    CrossSectionImage(int width, int height)
        : width(width), height(height),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                 BackgroundEntry) {}
    bool isEmpty() const { return pixels.empty(); }
};

// The palette index of every type letter of one drawing, each looked up only once: a
// structure has few letters and many layers.
class LayerColors {
public:
    explicit LayerColors(const std::vector<MaterialType>& materials) : materials_(materials) {}
    std::uint8_t operator()(const QString& letter);
    // The colour of a layer of the structure; one set of colours is used for one structure,
    // whose looks it keeps.
    std::uint8_t operator()(const SimColumns& columns, const Layer& layer) {
        return ofLook(columns, layer.look);
    }
    std::uint8_t ofLook(const SimColumns& columns, std::uint32_t look) {
        if (look >= byLook_.size())
            byLook_.resize(look + 1, -1);
        std::int16_t& color = byLook_[look];
        if (color < 0)
            color = (*this)(columns.lookTypeLetter(look));
        return static_cast<std::uint8_t>(color);
    }

private:
    const std::vector<MaterialType>& materials_;
    std::vector<std::pair<QString, std::uint8_t>> known_;
    std::vector<std::int16_t> byLook_; // -1 until found
};

// The rows of picture pixels, first to last, that one layer of a column covers, and the
// palette index of its colour, and the layer's place in its column.
struct LayerSpan {
    int first;
    int last;
    std::uint8_t color;
    std::uint32_t layer;

    bool operator==(const LayerSpan&) const = default;
};

// The spans of columns' layers, bottom layer first, in a picture of this height where each
// column stands on the base line at maxHeight * pixelsPerUnit - scrollValue; layers outside the
// picture are left out. The picture and its SVG form are both drawn from these spans.
//
// A layer covers the rows from its top's row, not included, down to its bottom's, each the
// rounded height of the column left above it: a thin layer whose top rounds to the same row as
// its bottom covers none.
class ColumnSpans {
public:
    ColumnSpans(const SimColumns& columns, LayerColors& colors, float maxHeight, int scrollValue,
                int pictureHeight, float pixelsPerUnit = PixelsPerUnit);

    // Finds the spans of these columns, in place of those found before.
    void find(std::span<const std::size_t> columns);
    // The spans of the k-th column that find was given.
    std::span<const LayerSpan> of(std::size_t k) const {
        return {spans_.data() + starts_[k], spans_.data() + starts_[k + 1]};
    }

    // Columns measured side by side.
    static constexpr std::size_t Together = 4;

private:
    using Floats = float __attribute__((vector_size(Together * sizeof(float))));
    using Ints = std::int32_t __attribute__((vector_size(Together * sizeof(std::int32_t))));
    // Finds the spans of `count` columns, at most Together, into those of their lanes.
    void findTogether(const std::size_t* columns, std::size_t count);
    // The row of a height, taken into -1 .. lastRow_: a row above the picture covers as little
    // of it as row -1 does, one below as little as its last.
    std::int32_t rowOf(float height) const;
    // Adds the span of the lane's layer `layer` from its top's row over its bottom's, both
    // within -1 .. lastRow_ and the top above the bottom.
    void cover(std::size_t lane, std::uint32_t layer, std::int32_t top, std::int32_t bottom) {
        *laneEnds_[lane]++ = {top + 1, bottom, lookColors_[layers_[lane][layer].look], layer};
    }
    // The same for the layer of each lane that covers a row.
    [[gnu::noinline]] void coverLanes(std::uint32_t layer, Ints top, Ints bottom, Ints covers);

    const SimColumns& columns_;
    std::vector<std::uint8_t> lookColors_; // by look
    float maxHeight_;
    int scrollValue_;
    std::int32_t lastRow_;
    float pixelsPerUnit_;
    std::array<const Layer*, Together> layers_{};
    // Room for a span of every layer of the lane's column.
    std::array<std::vector<LayerSpan>, Together> laneSpans_;
    std::array<LayerSpan*, Together> laneEnds_{};
    std::vector<LayerSpan> spans_;
    std::vector<std::size_t> starts_;
};

// The spans of one column, as ColumnSpans finds them.
void columnSpans(const SimColumns& columns, std::size_t column, LayerColors& colors,
                 float maxHeight, int scrollValue, int pictureHeight, std::vector<LayerSpan>& spans,
                 float pixelsPerUnit = PixelsPerUnit);

// Clears the picture to the background and draws the structure: every column stands on the
// base line at maxHeight * 40 - scrollValue, the top of the tallest at -scrollValue.
void drawCrossSection(CrossSectionImage& picture, const SimColumns& columns,
                      const std::vector<MaterialType>& materials, float maxHeight, int scrollValue);

// A saved picture is at most this many pixels high; a taller structure is refused rather than
// drawn into gigabytes.
inline constexpr int MaxPictureHeight = 32767;

// The picture as it is saved: drawn as in the window with the scroll bar at 0, 600 pixels
// wide and as tall as the structure (crossSectionPictureHeight). Empty when it would be higher
// than MaxPictureHeight or cannot be made.
CrossSectionImage crossSectionPicture(const SimColumns& columns,
                                      const std::vector<MaterialType>& materials);
// The same for a structure whose MaxHeight is known.
CrossSectionImage crossSectionPicture(const SimColumns& columns,
                                      const std::vector<MaterialType>& materials, float maxHeight);
// Its height: MaxHeight * 40 pixels, at least 1, rounded; a height beyond 32 bits saturates.
int crossSectionPictureHeight(const SimColumns& columns);

// The scroll bar's range for a structure taller than the picture; nothing when it fits.
struct ScrollRange {
    int maximum;
    int largeChange;
};
std::optional<ScrollRange> scrollRangeFor(float maxHeight, int pictureHeight);

// The platform's general decimal form of a value, with at most this many significant digits
// and the system's decimal separator: 3.75, 0.3, 1E+15.
QString numberText(double value, int significantDigits);

// What the readout under the pointer at (x, y) in picture pixels says: type letter, title,
// concentration, " Lightened " for an exposed layer, then atText, the layout x and the depth
// below the top of the tallest column; " " where there is no layer. Nothing right of the
// columns.
struct ReadoutTexts {
    QString at;        // " At "
    QString lightened; // " Lightened "
};
std::optional<QString> readoutText(const SimColumns& columns, float maxHeight, float pickedX,
                                   float x, float y, int scrollValue, const ReadoutTexts& texts);

} // namespace crosmel
