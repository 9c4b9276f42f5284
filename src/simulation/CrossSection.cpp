#include "simulation/CrossSection.h"

#include "base/TrimSpaces.h"
#include "layout/Geometry.h"
#include "simulation/ColumnHeights.h"
#include "simulation/InParts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <numeric>
#include <QLocale>

namespace crosmel {

namespace {

// The tallest of the columns first .. end - 1, a multiple of four apart.
float tallestOf(const SimColumns& columns, std::size_t first, std::size_t end) {
    float tallest = 0.0f;
    for (std::size_t c = first; c < end; c += HeightsTogether) {
        std::array<const Layer*, HeightsTogether> layers{};
        std::array<std::uint32_t, HeightsTogether> counts{};
        std::array<float, HeightsTogether> heights{};
        for (std::size_t j = 0; j < HeightsTogether; ++j) {
            layers[j] = columns[c + j].data();
            counts[j] = static_cast<std::uint32_t>(columns[c + j].size());
        }
        addThicknesses(layers, counts, heights, [](std::size_t, std::uint32_t, float) {});
        for (const float height : heights)
            tallest = std::max(tallest, height);
    }
    return tallest;
}

} // namespace

int pictureParts(const SimColumns& columns) {
    // Below this many layers a picture is drawn sooner on one thread than others take to start.
    constexpr std::size_t FewestLayersInParts = 32768;
    std::size_t layers = 0;
    for (const LayerStack& stack : columns)
        layers += stack.size();
    return layers < FewestLayersInParts ? 1 : defaultParts();
}

float MaxHeight(const SimColumns& columns, int parts) {
    // Columns that all kept their heights are not measured again; the greatest is the same
    // whichever order finds it.
    float kept = 0.0f;
    std::size_t known = 0;
    for (; known < ColumnCount; ++known) {
        const std::optional<float> height = columns.keptHeight(known);
        if (!height)
            break;
        kept = std::max(kept, *height);
    }
    if (known == ColumnCount)
        return kept;
    // Each part's tallest starts from 0, as the whole one does; the greatest of those is the
    // greatest of all, whichever part found it.
    constexpr std::size_t Groups = ColumnCount / HeightsTogether;
    static_assert(ColumnCount % HeightsTogether == 0);
    std::array<float, MaxParts> tallest{};
    inParts(parts, Groups, [&](int first, int end, int part) {
        tallest[static_cast<std::size_t>(part)] =
            tallestOf(columns, static_cast<std::size_t>(first) * HeightsTogether,
                      static_cast<std::size_t>(end) * HeightsTogether);
    });
    float greatest = 0.0f;
    for (const float height : tallest)
        greatest = std::max(greatest, height);
    return greatest;
}

int TypeIndexOf(const std::vector<MaterialType>& materials, const QString& letter) {
    const QString wanted = trimSpaces(letter);
    for (std::size_t k = 0; k < materials.size(); ++k) {
        if (trimSpaces(materials[k].Abbreviation) == wanted)
            return static_cast<int>(k);
    }
    return 0;
}

int layerColorIndex(const std::vector<MaterialType>& materials, const QString& letter) {
    if (materials.empty())
        return 0;
    const int index =
        materials[static_cast<std::size_t>(TypeIndexOf(materials, letter))].ColorIndex;
    return index >= 0 && index < PaletteSize ? index : 0; // black, as the palette gives it
}

std::uint8_t LayerColors::operator()(const QString& letter) {
    for (const auto& [known, color] : known_) {
        if (known == letter)
            return color;
    }
    const auto color = static_cast<std::uint8_t>(layerColorIndex(materials_, letter));
    known_.emplace_back(letter, color);
    return color;
}

const CrossSectionColorTable& crossSectionColors() {
    static const CrossSectionColorTable colors = [] {
        CrossSectionColorTable table{};
        for (int k = 0; k < PaletteSize; ++k)
            table[static_cast<std::size_t>(k)] = PaletteColor(k);
        table[BackgroundEntry] = CrossSectionBackground;
        table[MarkEntry] = ComparisonMarkColor;
        return table;
    }();
    return colors;
}

namespace {

// Whether any lane of a mask of four is set.
template <typename Mask> bool any(Mask lanes) {
    static_assert(sizeof(Mask) == 16);
#if defined(__SSE__)
    using Floats = float __attribute__((vector_size(16)));
    return __builtin_ia32_movmskps(reinterpret_cast<Floats>(lanes)) != 0;
#else
    using Halves = std::uint64_t __attribute__((vector_size(16)));
    const Halves halves = reinterpret_cast<Halves>(lanes);
    return (halves[0] | halves[1]) != 0;
#endif
}

// Adding and taking away 1.5 * 2^23 rounds a float of at most 2^22 to a whole number, halves to
// even, as roundToInt32 rounds it.
constexpr float RoundingShift = 12582912.0f;
constexpr std::int32_t RoundedExactly = 1 << 22;

// The greater of each lane, of numbers; the compiler does not always see this as one step.
template <typename Floats> Floats greater(Floats a, Floats b) {
#if defined(__SSE__)
    return __builtin_ia32_maxps(a, b);
#else
    return b < a ? a : b;
#endif
}

} // namespace

ColumnSpans::ColumnSpans(const SimColumns& columns, LayerColors& colors, float maxHeight,
                         int scrollValue, int pictureHeight, float pixelsPerUnit)
    : columns_(columns), maxHeight_(maxHeight), scrollValue_(scrollValue),
      lastRow_(std::max(pictureHeight, 0) - 1), pixelsPerUnit_(pixelsPerUnit) {
    // A structure has few looks and many layers: each look's colour is found once.
    lookColors_.resize(columns.lookCount());
    for (std::uint32_t look = 0; look < lookColors_.size(); ++look)
        lookColors_[look] = colors.ofLook(columns, look);
}

void ColumnSpans::find(std::span<const std::size_t> columns) {
    spans_.clear();
    starts_.assign(1, 0);
    for (std::size_t first = 0; first < columns.size(); first += Together) {
        const std::size_t count = std::min(Together, columns.size() - first);
        findTogether(columns.data() + first, count);
        for (std::size_t lane = 0; lane < count; ++lane) {
            spans_.insert(spans_.end(), laneSpans_[lane].data(), laneEnds_[lane]);
            starts_.push_back(spans_.size());
        }
    }
}

std::int32_t ColumnSpans::rowOf(float height) const {
    return std::clamp(roundToInt32(height * pixelsPerUnit_ - static_cast<float>(scrollValue_)), -1,
                      lastRow_);
}

void ColumnSpans::coverLanes(std::uint32_t layer, Ints top, Ints bottom, Ints covers) {
    for (std::size_t lane = 0; lane < Together; ++lane) {
        if (covers[lane])
            cover(lane, layer, top[lane], bottom[lane]);
    }
}

void ColumnSpans::findTogether(const std::size_t* columns, std::size_t count) {
    // Every value as the one column alone has it: its running height, less each layer's
    // thickness from the bottom up, and that height's row, rounded once. A layer covers the
    // rows below its top's row down to its bottom's, which within -1 .. lastRow_ are the rows
    // of the picture that it covers.
    std::array<std::uint32_t, Together> sizes{};
    for (std::size_t lane = 0; lane < count; ++lane) {
        const LayerStack& stack = columns_[columns[lane]];
        layers_[lane] = stack.data();
        sizes[lane] = static_cast<std::uint32_t>(stack.size());
        if (laneSpans_[lane].size() < stack.size())
            laneSpans_[lane].resize(stack.size());
        laneEnds_[lane] = laneSpans_[lane].data();
    }
    const std::int32_t base = rowOf(maxHeight_);
    // A full set of columns goes side by side as far as its shortest column reaches, a layer
    // of each at a time, while the rows lie where the shift rounds them; the few layers that
    // cover a row are then taken one by one.
    std::uint32_t shortest = 0;
    if (count == Together && lastRow_ <= RoundedExactly)
        shortest = *std::min_element(sizes.begin(), sizes.end());
    const Layer* const first = layers_[0];
    const Layer* const second = layers_[1];
    const Layer* const third = layers_[2];
    const Layer* const fourth = layers_[3];
    const Floats perUnits = Floats{} + pixelsPerUnit_;
    const Floats scrolls = Floats{} + static_cast<float>(scrollValue_);
    const Floats shift = Floats{} + RoundingShift;
    const Floats aboveFirst = Floats{} - 1.0f;
    const Floats last = Floats{} + static_cast<float>(lastRow_);
    Floats height = Floats{} + maxHeight_;
    Ints bottom = Ints{} + base;
    for (std::uint32_t k = 0; k < shortest; ++k) {
        height -= Floats{first[k].Thickness, second[k].Thickness, third[k].Thickness,
                         fourth[k].Thickness};
        const Floats at = height * perUnits - scrolls;
        // Not a number is row 0, as roundToInt32 has it; the row is taken into -1 .. lastRow_
        // before it is rounded, which gives the same whole number.
        const Floats known = reinterpret_cast<Floats>(reinterpret_cast<Ints>(at) & (at == at));
        const Floats low = greater(known, aboveFirst);
        const Floats within = last < low ? last : low;
        const Ints top = __builtin_convertvector((within + shift) - shift, Ints);
        const Ints covers = top < bottom;
        if (any(covers))
            coverLanes(k, top, bottom, covers);
        bottom = top;
    }
    // Taken out lane by lane only here, so that the loop keeps them in registers.
    const std::array<float, Together> heights{height[0], height[1], height[2], height[3]};
    const std::array<std::int32_t, Together> bottoms{bottom[0], bottom[1], bottom[2], bottom[3]};
    for (std::size_t lane = 0; lane < count; ++lane) {
        float a = heights[lane];
        std::int32_t below = bottoms[lane];
        for (std::uint32_t k = shortest; k < sizes[lane]; ++k) {
            a -= layers_[lane][k].Thickness;
            const std::int32_t top = rowOf(a);
            if (top < below)
                cover(lane, k, top, below);
            below = top;
        }
    }
}

void columnSpans(const SimColumns& columns, std::size_t column, LayerColors& colors,
                 float maxHeight, int scrollValue, int pictureHeight, std::vector<LayerSpan>& spans,
                 float pixelsPerUnit) {
    ColumnSpans found(columns, colors, maxHeight, scrollValue, pictureHeight, pixelsPerUnit);
    found.find({&column, 1});
    spans.assign(found.of(0).begin(), found.of(0).end());
}

void drawCrossSection(CrossSectionImage& picture, const SimColumns& columns,
                      const std::vector<MaterialType>& materials, float maxHeight,
                      int scrollValue) {
    std::fill(picture.pixels.begin(), picture.pixels.end(), std::uint8_t{BackgroundEntry});
    LayerColors colors(materials);
    ColumnSpans spans(columns, colors, maxHeight, scrollValue, picture.height);
    std::vector<std::size_t> shown(static_cast<std::size_t>(std::min(ColumnCount, picture.width)));
    std::iota(shown.begin(), shown.end(), std::size_t{0});
    spans.find(shown);
    const std::size_t rowLength = static_cast<std::size_t>(picture.width);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        std::uint8_t* const column = picture.pixels.data() + i;
        for (const LayerSpan& span : spans.of(i)) {
            for (int y = span.first; y <= span.last; ++y)
                column[static_cast<std::size_t>(y) * rowLength] = span.color;
        }
    }
}

int crossSectionPictureHeight(const SimColumns& columns) {
    return std::max(1, roundToInt32(MaxHeight(columns) * PixelsPerUnit));
}

CrossSectionImage crossSectionPicture(const SimColumns& columns,
                                      const std::vector<MaterialType>& materials) {
    return crossSectionPicture(columns, materials, MaxHeight(columns));
}

CrossSectionImage crossSectionPicture(const SimColumns& columns,
                                      const std::vector<MaterialType>& materials, float maxHeight) {
    const int height = std::max(1, roundToInt32(maxHeight * PixelsPerUnit));
    if (height > MaxPictureHeight)
        return {};
    try {
        CrossSectionImage picture(ColumnCount, height);
        drawCrossSection(picture, columns, materials, maxHeight, 0);
        return picture;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::optional<ScrollRange> scrollRangeFor(float maxHeight, int pictureHeight) {
    const float drawn = maxHeight * PixelsPerUnit;
    if (!(drawn > static_cast<float>(pictureHeight)))
        return std::nullopt;
    return ScrollRange{roundToInt32(drawn), roundToInt32(static_cast<double>(maxHeight) * 10 *
                                                         PixelsPerUnit / pictureHeight)};
}

QString numberText(double value, int significantDigits) {
    QString text = QString::number(value, 'G', significantDigits);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

std::optional<QString> readoutText(const SimColumns& columns, float maxHeight, float pickedX,
                                   float x, float y, int scrollValue, const ReadoutTexts& texts) {
    const int c = roundToInt32(x);
    if (x >= ColumnCount || c < 0 || c >= ColumnCount)
        return std::nullopt;
    const double e = static_cast<double>(y) + scrollValue;
    const float base = maxHeight * PixelsPerUnit;
    float b = base;
    for (const Layer& layer : columns[static_cast<std::size_t>(c)]) {
        b -= static_cast<float>(roundToInt32(layer.Thickness * PixelsPerUnit));
        if (base > e && e > b) {
            return columns.typeLetter(layer) + u' ' + columns.title(layer) + u' ' +
                   numberText(layer.Concentration, 7) +
                   (layer.Exposed ? texts.lightened : QString()) + texts.at +
                   numberText(x + pickedX, 7) + QStringLiteral(" :") +
                   numberText(e / PixelsPerUnit, 15);
        }
    }
    return QStringLiteral(" ");
}

} // namespace crosmel
