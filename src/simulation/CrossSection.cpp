#include "simulation/CrossSection.h"

#include "base/TrimSpaces.h"
#include "layout/Geometry.h"
#include "simulation/InParts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <QLocale>

namespace crosmel {

namespace {

// The tallest of the columns first .. end - 1, a multiple of four apart. Four columns are
// summed side by side, each in its own order, so that no sum waits for another.
float tallestOf(const SimColumns& columns, std::size_t first, std::size_t end) {
    constexpr std::size_t Together = 4;
    float tallest = 0.0f;
    for (std::size_t c = first; c < end; c += Together) {
        std::array<float, Together> height{};
        std::size_t shortest = columns[c].size();
        for (std::size_t j = 1; j < Together; ++j)
            shortest = std::min(shortest, columns[c + j].size());
        for (std::size_t k = 0; k < shortest; ++k) {
            for (std::size_t j = 0; j < Together; ++j)
                height[j] += columns[c + j][k].Thickness;
        }
        for (std::size_t j = 0; j < Together; ++j) {
            const LayerStack& stack = columns[c + j];
            for (std::size_t k = shortest; k < stack.size(); ++k)
                height[j] += stack[k].Thickness;
            tallest = std::max(tallest, height[j]);
        }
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
    // Each part's tallest starts from 0, as the whole one does; the greatest of those is the
    // greatest of all, whichever part found it.
    constexpr std::size_t Groups = ColumnCount / 4;
    static_assert(ColumnCount % 4 == 0);
    std::array<float, MaxParts> tallest{};
    inParts(parts, Groups, [&](int first, int end, int part) {
        tallest[static_cast<std::size_t>(part)] = tallestOf(
            columns, static_cast<std::size_t>(first) * 4, static_cast<std::size_t>(end) * 4);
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

void columnSpans(const SimColumns& columns, std::size_t column, LayerColors& colors,
                 float maxHeight, int scrollValue, int pictureHeight, std::vector<LayerSpan>& spans,
                 float pixelsPerUnit) {
    spans.clear();
    float a = maxHeight;
    const LayerStack& stack = columns[column];
    // Rounded heights saturate at the ends of 32 bits; the rows are counted in 64. A layer's
    // top is the bottom of the one above, rounded once.
    std::int64_t bottom = roundToInt32(a * pixelsPerUnit - scrollValue);
    const Layer* const layers = stack.data();
    const auto count = static_cast<std::uint32_t>(stack.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        // From the layer's bottom up to, not including, its top. A top less than half a row
        // from the bottom rounds to it: the layer covers no row, as most of the many thin
        // layers of a tall structure do. They are passed over in a loop that calls nothing, so
        // that the running sum stays in a register.
        const double low = static_cast<double>(bottom) - 0.5;
        const double high = static_cast<double>(bottom) + 0.5;
        double topAt = 0.0;
        for (; i < count; ++i) {
            a -= layers[i].Thickness;
            topAt = a * pixelsPerUnit - scrollValue;
            if (!(topAt > low && topAt < high))
                break;
        }
        if (i == count)
            return;
        const Layer& layer = layers[i];
        const std::int64_t top = roundToInt32(topAt);
        const std::int64_t first = std::max<std::int64_t>(top + 1, 0);
        const std::int64_t last = std::min<std::int64_t>(bottom, pictureHeight - 1);
        if (first <= last)
            spans.push_back(
                {static_cast<int>(first), static_cast<int>(last), colors(columns, layer), i});
        bottom = top;
    }
}

void drawCrossSection(CrossSectionImage& picture, const SimColumns& columns,
                      const std::vector<MaterialType>& materials, float maxHeight,
                      int scrollValue) {
    std::fill(picture.pixels.begin(), picture.pixels.end(), std::uint8_t{BackgroundEntry});
    LayerColors colors(materials);
    std::vector<LayerSpan> spans;
    const int width = std::min(ColumnCount, picture.width);
    const std::size_t rowLength = static_cast<std::size_t>(picture.width);
    for (int i = 0; i < width; ++i) {
        columnSpans(columns, static_cast<std::size_t>(i), colors, maxHeight, scrollValue,
                    picture.height, spans);
        std::uint8_t* const column = picture.pixels.data() + i;
        for (const LayerSpan& span : spans) {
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
