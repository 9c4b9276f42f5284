#include "simulation/CrossSection.h"

#include "base/TrimSpaces.h"
#include "layout/Geometry.h"

#include <algorithm>
#include <limits>
#include <QLocale>

namespace crosmel {

namespace {

float columnHeight(const LayerStack& stack) {
    float height = 0.0f;
    for (const LayerRecord& layer : stack)
        height += layer.Thickness;
    return height;
}

} // namespace

float MaxHeight(const SimColumns& columns) {
    float tallest = 0.0f;
    for (const LayerStack& stack : columns)
        tallest = std::max(tallest, columnHeight(stack));
    return tallest;
}

int TypeIndexOf(const std::vector<MaterialType>& materials, const QString& letter) {
    const QString wanted = TrimSpaces(letter);
    for (std::size_t k = 0; k < materials.size(); ++k) {
        if (TrimSpaces(materials[k].Abbreviation) == wanted)
            return static_cast<int>(k);
    }
    return 0;
}

QColor LayerColor(const std::vector<MaterialType>& materials, const QString& letter) {
    if (materials.empty())
        return Qt::black;
    return PaletteColor(
        materials[static_cast<std::size_t>(TypeIndexOf(materials, letter))].ColorIndex);
}

void ColumnSpans(const LayerStack& stack, const std::vector<MaterialType>& materials,
                 float maxHeight, int scrollValue, int pictureHeight,
                 std::vector<LayerSpan>& spans) {
    spans.clear();
    float a = maxHeight;
    for (const LayerRecord& layer : stack) {
        // From the layer's bottom up to, not including, its top.
        const int bottom = RoundToInt32(a * PixelsPerUnit - scrollValue);
        const int top = RoundToInt32((a - layer.Thickness) * PixelsPerUnit - scrollValue);
        const LayerSpan span{std::max(top + 1, 0), std::min(bottom, pictureHeight - 1),
                             LayerColor(materials, layer.TypeLetter).rgb()};
        if (span.first <= span.last)
            spans.push_back(span);
        a -= layer.Thickness;
    }
}

void DrawCrossSection(QImage& picture, const SimColumns& columns,
                      const std::vector<MaterialType>& materials, float maxHeight,
                      int scrollValue) {
    picture.fill(CrossSectionBackground);
    const int width = std::min(ColumnCount, picture.width());
    std::vector<LayerSpan> spans;
    for (int i = 0; i < width; ++i) {
        ColumnSpans(columns[static_cast<std::size_t>(i)], materials, maxHeight, scrollValue,
                    picture.height(), spans);
        for (const LayerSpan& span : spans) {
            for (int y = span.first; y <= span.last; ++y)
                picture.setPixel(i, y, span.colour);
        }
    }
}

int CrossSectionPictureHeight(const SimColumns& columns) {
    return std::max(1, RoundToInt32(MaxHeight(columns) * PixelsPerUnit));
}

QImage CrossSectionPicture(const SimColumns& columns, const std::vector<MaterialType>& materials) {
    const float maxHeight = MaxHeight(columns);
    const float drawn = maxHeight * PixelsPerUnit;
    // Beyond this the bytes of the picture cannot be counted in an int.
    if (!(drawn <= std::numeric_limits<int>::max() / (4.0f * ColumnCount)))
        return {};
    QImage picture(ColumnCount, CrossSectionPictureHeight(columns), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    DrawCrossSection(picture, columns, materials, maxHeight, 0);
    // 96 dots per inch, so that the file does not depend on whether a screen is present.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    return picture;
}

std::optional<ScrollRange> ScrollRangeFor(float maxHeight, int pictureHeight) {
    const float drawn = maxHeight * PixelsPerUnit;
    if (!(drawn > static_cast<float>(pictureHeight)))
        return std::nullopt;
    return ScrollRange{RoundToInt32(drawn), RoundToInt32(static_cast<double>(maxHeight) * 10 *
                                                         PixelsPerUnit / pictureHeight)};
}

QString NumberText(double value, int significantDigits) {
    QString text = QString::number(value, 'G', significantDigits);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

std::optional<QString> ReadoutText(const SimColumns& columns, float maxHeight, float pickedX,
                                   float x, float y, int scrollValue, const ReadoutTexts& texts) {
    const int c = RoundToInt32(x);
    if (x >= ColumnCount || c < 0 || c >= ColumnCount)
        return std::nullopt;
    const double e = static_cast<double>(y) + scrollValue;
    const float base = maxHeight * PixelsPerUnit;
    float b = base;
    for (const LayerRecord& layer : columns[static_cast<std::size_t>(c)]) {
        b -= static_cast<float>(RoundToInt32(layer.Thickness * PixelsPerUnit));
        if (base > e && e > b) {
            return layer.TypeLetter + u' ' + layer.Title + u' ' +
                   NumberText(layer.Concentration, 7) +
                   (layer.Exposed ? texts.lightened : QString()) + texts.at +
                   NumberText(x + pickedX, 7) + QStringLiteral(" :") +
                   NumberText(e / PixelsPerUnit, 15);
        }
    }
    return QStringLiteral(" ");
}

} // namespace crosmel
