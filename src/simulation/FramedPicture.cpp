#include "simulation/FramedPicture.h"

#include "simulation/InParts.h"
#include "simulation/PictureFont.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace crosmel {

namespace {

constexpr int Pad = 4;
constexpr int Tick = 3;
constexpr std::uint8_t Ink = 0; // black

// The smallest of 1, 2, 5 times a power of ten whose length on the picture is at least
// minimum pixels, at this many pixels per unit.
double niceStep(double pixelsPerUnit, double minimum) {
    if (!(pixelsPerUnit > 0))
        return 1.0;
    double step = std::pow(10.0, std::floor(std::log10(minimum / pixelsPerUnit)));
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            if (step * factor * pixelsPerUnit >= minimum)
                return step * factor;
        }
        step *= 10;
    }
}

QString tickText(double value) {
    return QString::number(value, 'g', 7);
}

// The type letters the structure holds, in the order of the type list, unknown ones last.
std::vector<LegendEntry> legendEntries(const SimColumns& columns,
                                       const std::vector<MaterialType>& materials) {
    std::map<std::pair<int, QString>, LegendEntry> found;
    for (const LayerStack& stack : columns) {
        for (const Layer& layer : stack) {
            const QString letter = columns.typeLetter(layer).trimmed();
            const int index = TypeIndexOf(materials, letter);
            const int order =
                index > 0 || (!materials.empty() && materials[0].Abbreviation.trimmed() == letter)
                    ? index
                    : static_cast<int>(materials.size());
            if (found.contains({order, letter}))
                continue;
            // The type's name, or else the title the route gave the layer.
            QString name = order < static_cast<int>(materials.size())
                               ? materials[static_cast<std::size_t>(order)].Description.trimmed()
                               : QString();
            if (name.isEmpty())
                name = columns.title(layer).trimmed();
            found[{order, letter}] = {
                letter, name.isEmpty() ? letter : letter + u' ' + name,
                static_cast<std::uint8_t>(layerColorIndex(materials, letter))};
        }
    }
    std::vector<LegendEntry> entries;
    for (auto& [key, entry] : found)
        entries.push_back(std::move(entry));
    return entries;
}

Fault tooSmall(const char* what, int given, int needed) {
    return Fault{QStringLiteral("a picture %1 pixels %2 cannot hold it: it needs at least %3")
                     .arg(given)
                     .arg(QString::fromLatin1(what))
                     .arg(needed)};
}

int entriesWidth(const std::vector<LegendEntry>& entries) {
    int width = 0;
    for (const LegendEntry& entry : entries)
        width = std::max(width, LegendSwatch + 4 + textWidth(entry.text));
    return width > 0 ? width + 3 * Pad : 0;
}

// Pixels per thickness unit for a structure area this wide, and this high when it is fixed.
float verticalScale(const PictureOptions& options, int structureWidth,
                    std::optional<int> structureHeight, float maxHeight) {
    float scale = options.exaggeration > 0
                      ? options.exaggeration * static_cast<float>(structureWidth) / ColumnCount
                      : static_cast<float>(PixelsPerUnit);
    if (structureHeight && maxHeight > 0) {
        const float fits = static_cast<float>(*structureHeight) / maxHeight;
        scale = options.fitHeight ? fits : std::min(scale, fits);
    }
    return scale;
}

// The depth ticks of a structure drawn at this scale, and the width of their labels' margin.
int depthMargin(float pixelsPerUnit, float maxHeight,
                std::vector<std::pair<double, QString>>& depths) {
    depths.clear();
    const double step = niceStep(pixelsPerUnit, 24);
    for (int k = 0; k * step <= maxHeight + 1e-6 && k < 1000; ++k)
        depths.emplace_back(k * step, tickText(k * step));
    // At least a short word's width, so that a lone "0" does not cramp the axis.
    int left = textWidth(QStringLiteral("depth"));
    for (const auto& [depth, text] : depths)
        left = std::max(left, textWidth(text) + Tick + 2);
    return left + 2 * Pad;
}

} // namespace

int legendWidth(const SimColumns& columns, const std::vector<MaterialType>& materials) {
    return entriesWidth(legendEntries(columns, materials));
}

Result<PictureLayout> pictureLayout(const SimColumns& columns,
                                    const std::vector<MaterialType>& materials,
                                    const PictureOptions& options) {
    PictureLayout layout;
    layout.maxHeight = MaxHeight(columns, options.parts);
    layout.parts = options.parts;
    layout.alongStart = options.alongStart;
    layout.axes = options.axes;
    if (options.legend)
        layout.legend = legendEntries(columns, materials);

    const int reserved = options.reservedTop;
    const int top = reserved + (options.title || options.axes ? GlyphHeight + 2 * Pad : 0);
    const int bottom = options.axes ? Tick + 2 + GlyphHeight + Pad + GlyphHeight + Pad : 0;
    std::optional<int> fixedHeight;
    if (options.height) {
        fixedHeight = *options.height - top - bottom;
        if (*fixedHeight < 1)
            return tooSmall("high", *options.height, top + bottom + 1);
    }
    int legendWidth = entriesWidth(layout.legend);
    if (options.legend)
        legendWidth = std::max(legendWidth, options.reservedLegendWidth);

    // The depth labels' margin follows the vertical scale, which may follow the width that the
    // margin leaves to the structure: a few rounds settle both.
    std::vector<std::pair<double, QString>> depths;
    int left = 0;
    for (int round = 0; round < 4; ++round) {
        layout.structureWidth =
            options.width ? std::max(1, *options.width - left - legendWidth) : ColumnCount;
        layout.pixelsPerUnit =
            verticalScale(options, layout.structureWidth, fixedHeight, layout.maxHeight);
        if (!options.axes)
            break;
        const int margin = std::max(depthMargin(layout.pixelsPerUnit, layout.maxHeight, depths),
                                    options.reservedDepthLabelsWidth);
        if (margin == left)
            break;
        left = margin;
    }
    if (options.width && *options.width - left - legendWidth < 1)
        return tooSmall("wide", *options.width, left + legendWidth + 1);
    layout.structureX = left;
    layout.structureY = top;
    if (fixedHeight) {
        layout.structureHeight = *fixedHeight;
        // Rounded as the plain picture's height is, halves to even; at most the area's height.
        layout.scrollValue =
            static_cast<int>(std::nearbyint(layout.maxHeight * layout.pixelsPerUnit)) -
            layout.structureHeight;
    } else if (options.exaggeration > 0) {
        const double height = std::nearbyint(layout.maxHeight * layout.pixelsPerUnit);
        if (height > MaxPictureHeight)
            return Fault{QStringLiteral("the structure would be %1 pixels high, more than the %2 "
                                        "a picture may be")
                             .arg(height, 0, 'f', 0)
                             .arg(MaxPictureHeight)};
        layout.structureHeight = std::max(1, static_cast<int>(height));
    } else {
        layout.structureHeight = crossSectionPictureHeight(columns);
    }

    layout.width = left + layout.structureWidth + legendWidth;
    const int legendHeight = static_cast<int>(layout.legend.size()) * LegendRow;
    layout.height = options.height ? *options.height
                                   : top + std::max(layout.structureHeight + bottom,
                                                    legendHeight + (legendHeight ? Pad : 0));

    if (options.axes)
        layout.texts.push_back({Pad, reserved + Pad, DepthCaption});
    if (options.title) {
        // Right of the depth axis's caption when there is one.
        const int titleX = options.axes ? std::max(layout.structureX + Pad,
                                                   Pad + textWidth(DepthCaption) + 3 * Pad)
                                        : layout.structureX + Pad;
        layout.texts.push_back({titleX, reserved + Pad, *options.title});
    }
    layout.legendX = layout.structureX + layout.structureWidth + 2 * Pad;
    layout.legendY = layout.structureY;
    for (std::size_t i = 0; i < layout.legend.size(); ++i)
        layout.texts.push_back({layout.legendX + LegendSwatch + 4,
                                layout.legendY + static_cast<int>(i) * LegendRow,
                                layout.legend[i].text});

    if (options.axes) {
        const int tallestTop = layout.structureY - layout.scrollValue;
        for (const auto& [depth, text] : depths) {
            const int y = tallestTop + static_cast<int>(std::lround(depth * layout.pixelsPerUnit));
            layout.depthTicks.push_back(y);
            layout.texts.push_back(
                {layout.structureX - 1 - Tick - 2 - textWidth(text), y - GlyphHeight / 2, text});
        }
        const double columnWidth = static_cast<double>(layout.structureWidth) / ColumnCount;
        const double step = niceStep(columnWidth, 60);
        const int labelsY = layout.structureY + layout.structureHeight + Tick + 2;
        for (double p = std::ceil(options.alongStart / step) * step;
             p < options.alongStart + ColumnCount; p += step) {
            const int x = layout.structureX +
                          static_cast<int>(std::lround((p - options.alongStart) * columnWidth));
            layout.alongTicks.push_back(x);
            const QString text = tickText(p);
            const int textX = x - textWidth(text) / 2;
            if (textX >= 0 && textX + textWidth(text) <= layout.width)
                layout.texts.push_back({textX, labelsY, text});
        }
        const int captionY = labelsY + GlyphHeight + Pad;
        layout.texts.push_back({layout.structureX, captionY, AlongCaption});
        const QString scale = tickText(step);
        layout.scaleBarLength = std::max(1, static_cast<int>(std::lround(step * columnWidth)));
        layout.scaleBarX = layout.structureX + layout.structureWidth - layout.scaleBarLength;
        layout.scaleBarY = captionY + GlyphHeight / 2;
        layout.texts.push_back({layout.scaleBarX - Pad - textWidth(scale), captionY, scale});
    }
    return layout;
}

namespace {

void fill(CrossSectionImage& picture, int x, int y, int width, int height, std::uint8_t color) {
    for (int row = std::max(0, y); row < std::min(picture.height, y + height); ++row) {
        for (int column = std::max(0, x); column < std::min(picture.width, x + width); ++column)
            picture.pixels[static_cast<std::size_t>(row) * picture.width + column] = color;
    }
}

// The source column that a column of the structure's area shows.
std::size_t sourceColumn(const PictureLayout& layout, int x) {
    return static_cast<std::size_t>(static_cast<std::int64_t>(x) * ColumnCount /
                                    layout.structureWidth);
}

// Eight rows of eight pixels each, as eight 64-bit words of little-endian bytes, turned into
// eight columns of eight: byte r of word i and byte i of word r change places. Blocks of four,
// two and one bytes change places in turn.
void transposeEight(std::array<std::uint64_t, 8>& words) {
    constexpr std::array<std::uint64_t, 3> lower{0x00000000FFFFFFFFull, 0x0000FFFF0000FFFFull,
                                                 0x00FF00FF00FF00FFull};
#pragma GCC unroll 3
    for (int level = 0; level < 3; ++level) {
        const int bytes = 4 >> level;
        const int shift = 8 * bytes;
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            if (i & bytes)
                continue;
            const std::uint64_t swapped = ((words[i] >> shift) ^ words[i + bytes]) & lower[level];
            words[i] ^= swapped << shift;
            words[i + bytes] ^= swapped;
        }
    }
}

// Writes columns drawn one after another, `rows` pixels each, into the picture's rows from
// (x, y) on, eight by eight where the bytes of a word lie in the order of its pixels.
void writeRows(CrossSectionImage& picture, const std::uint8_t* drawn, int x, int columns, int y,
               int rows) {
    if (columns <= 0 || rows <= 0)
        return;
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(rows);
    std::uint8_t* const origin = picture.pixels.data() + static_cast<std::size_t>(y) * width + x;
    const auto at = [&](int column, int row) {
        return drawn + static_cast<std::size_t>(column) * height + static_cast<std::size_t>(row);
    };
    int column = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; column + 8 <= columns; column += 8) {
            int row = 0;
            for (; row + 8 <= rows; row += 8) {
                std::array<std::uint64_t, 8> words;
#pragma GCC unroll 8
                for (int i = 0; i < 8; ++i)
                    std::memcpy(&words[static_cast<std::size_t>(i)], at(column + i, row), 8);
                transposeEight(words);
#pragma GCC unroll 8
                for (int i = 0; i < 8; ++i)
                    std::memcpy(origin + static_cast<std::size_t>(row + i) * width + column,
                                &words[static_cast<std::size_t>(i)], 8);
            }
            for (; row < rows; ++row) {
                for (int i = 0; i < 8; ++i)
                    origin[static_cast<std::size_t>(row) * width + column + i] =
                        *at(column + i, row);
            }
        }
    }
    for (; column < columns; ++column) {
        for (int row = 0; row < rows; ++row)
            origin[static_cast<std::size_t>(row) * width + column] = *at(column, row);
    }
}

// Sets `length` bytes from `at` to the value: a span of a column is a few rows, written in words
// that overlap within it rather than by a call for each.
void fillRun(std::uint8_t* at, std::size_t length, std::uint8_t value) {
    if (length >= 8) {
        const std::uint64_t word = 0x0101010101010101ull * value;
        for (std::size_t k = 0; k + 8 < length; k += 8)
            std::memcpy(at + k, &word, 8);
        std::memcpy(at + length - 8, &word, 8);
    } else if (length >= 4) {
        const std::uint32_t word = 0x01010101u * value;
        std::memcpy(at, &word, 4);
        std::memcpy(at + length - 4, &word, 4);
    } else if (length > 0) {
        at[0] = value;
        at[length / 2] = value;
        at[length - 1] = value;
    }
}

// The lines of the axes and the scale bar as rectangles.
std::vector<std::array<int, 4>> axisLines(const PictureLayout& layout) {
    std::vector<std::array<int, 4>> lines;
    if (!layout.axes)
        return lines;
    const int axisX = layout.structureX - 1;
    const int axisY = layout.structureY + layout.structureHeight;
    lines.push_back({axisX, layout.structureY, 1, layout.structureHeight + 1});
    lines.push_back({axisX, axisY, layout.structureWidth + 1, 1});
    for (const int y : layout.depthTicks)
        lines.push_back({axisX - Tick, y, Tick, 1});
    for (const int x : layout.alongTicks)
        lines.push_back({x, axisY + 1, 1, Tick});
    lines.push_back({layout.scaleBarX, layout.scaleBarY - 1, layout.scaleBarLength, 2});
    lines.push_back({layout.scaleBarX, layout.scaleBarY - 3, 1, 6});
    lines.push_back({layout.scaleBarX + layout.scaleBarLength - 1, layout.scaleBarY - 3, 1, 6});
    return lines;
}

} // namespace

CrossSectionImage framedPicture(const SimColumns& columns,
                                const std::vector<MaterialType>& materials,
                                const PictureLayout& layout) {
    CrossSectionImage picture(layout.width, layout.height);
    // The pixel columns are drawn in parts side by side, each pixel by the one part that owns
    // its column. A part owns whole blocks of a row's pixels that share a line of the cache,
    // so that no two parts write into one line.
    constexpr int Block = 64;
    const int from = std::max(0, layout.structureX);
    const int to = std::min(picture.width, layout.structureX + layout.structureWidth);
    const int firstBlock = from / Block;
    const int blocks = to > from ? (to + Block - 1) / Block - firstBlock : 0;
    inParts(layout.parts, blocks, [&](int ownFirst, int ownEnd, int) {
        const int firstX = std::max(from, (firstBlock + ownFirst) * Block) - layout.structureX;
        const int endX = std::min(to, (firstBlock + ownEnd) * Block) - layout.structureX;
        LayerColors colors(materials);
        ColumnSpans spans(columns, colors, layout.maxHeight, layout.scrollValue,
                          layout.structureHeight, layout.pixelsPerUnit);
        // The columns a block of pixel columns shows are measured together, each once however
        // many pixel columns it is spread over. The block is drawn column by column into
        // memory of its own, each column's rows one after another, and then written into the
        // picture row by row.
        const int rowFirst = std::max(0, layout.structureY);
        const int rows = std::max(
            0, std::min(picture.height, layout.structureY + layout.structureHeight) - rowFirst);
        const auto rowCount = static_cast<std::size_t>(rows);
        std::vector<std::uint8_t> drawn(Block * rowCount);
        std::vector<std::size_t> sources;
        // Of each pixel column of the block, whether it shows the column the one before shows.
        std::array<bool, Block> repeats{};
        for (int blockX = firstX; blockX < endX; blockX += Block) {
            const int blockEnd = std::min(endX, blockX + Block);
            sources.clear();
            for (int x = blockX; x < blockEnd; ++x) {
                const std::size_t source = sourceColumn(layout, x);
                const bool repeat = !sources.empty() && sources.back() == source;
                repeats[static_cast<std::size_t>(x - blockX)] = repeat;
                if (!repeat)
                    sources.push_back(source);
            }
            spans.find(sources);
            std::size_t k = 0;
            for (int x = blockX; x < blockEnd; ++x) {
                std::uint8_t* const column =
                    drawn.data() + static_cast<std::size_t>(x - blockX) * rowCount;
                if (repeats[static_cast<std::size_t>(x - blockX)]) {
                    std::copy_n(column - rowCount, rowCount, column);
                    continue;
                }
                if (x > blockX)
                    ++k;
                std::fill_n(column, rowCount, std::uint8_t{BackgroundEntry});
                for (const LayerSpan& span : spans.of(k)) {
                    const int first = std::max(rowFirst, layout.structureY + span.first);
                    const int last = std::min(rowFirst + rows - 1, layout.structureY + span.last);
                    if (first <= last)
                        fillRun(column + (first - rowFirst),
                                static_cast<std::size_t>(last - first + 1), span.color);
                }
            }
            writeRows(picture, drawn.data(), layout.structureX + blockX, blockEnd - blockX,
                      rowFirst, rows);
        }
    });
    for (std::size_t i = 0; i < layout.legend.size(); ++i)
        fill(picture, layout.legendX, layout.legendY + static_cast<int>(i) * LegendRow,
             LegendSwatch, LegendSwatch, layout.legend[i].color);
    for (const auto& [x, y, width, height] : axisLines(layout))
        fill(picture, x, y, width, height, Ink);
    for (const PictureText& text : layout.texts)
        drawText(picture, text.x, text.y, text.text, Ink);
    return picture;
}

namespace {

// The colour as the toolkit names it: "#rrggbb".
QByteArray colourText(std::uint32_t colour) {
    return '#' + QByteArray::number(colour & 0xFFFFFF, 16).rightJustified(6, '0');
}

QByteArray escaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

void rectangle(QByteArray& svg, int x, int y, int width, int height, std::uint32_t colour) {
    svg += "<rect x=\"" + QByteArray::number(x) + "\" y=\"" + QByteArray::number(y) +
           "\" width=\"" + QByteArray::number(width) + "\" height=\"" + QByteArray::number(height) +
           "\" fill=\"" + colourText(colour) + "\"/>\n";
}

// Runs that cover the same pixels in the same colours, whichever layers of their columns.
bool samePixels(const std::vector<LayerSpan>& a, const std::vector<LayerSpan>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LayerSpan& p, const LayerSpan& q) {
                          return p.first == q.first && p.last == q.last && p.color == q.color;
                      });
}

struct Rectangle {
    int x;
    int y;
    int width;
    int height;
    std::uint8_t color;
};

} // namespace

QByteArray framedSvg(const SimColumns& columns, const std::vector<MaterialType>& materials,
                     const PictureLayout& layout) {
    const QByteArray w = QByteArray::number(layout.width);
    const QByteArray h = QByteArray::number(layout.height);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h +
                     "\" shape-rendering=\"crispEdges\">\n";
    rectangle(svg, 0, 0, layout.width, layout.height, CrossSectionBackground);

    // One rectangle per layer for each run of neighbouring columns whose layers cover the same
    // pixels in the same looks, kept by the type letter of its layer.
    std::map<std::pair<int, QString>, std::vector<Rectangle>> groups;
    std::map<QString, int> order;
    const std::vector<LegendEntry> entries = legendEntries(columns, materials);
    for (const LegendEntry& entry : entries)
        order[entry.letter] = static_cast<int>(order.size());
    LayerColors colors(materials);
    ColumnSpans measured(columns, colors, layout.maxHeight, layout.scrollValue,
                         layout.structureHeight, layout.pixelsPerUnit);
    std::vector<LayerSpan> run;
    std::vector<LayerSpan> next;
    int runStart = 0;
    std::optional<std::size_t> shown; // the column the pixel column before showed
    for (int x = 0; x <= layout.structureWidth; ++x) {
        if (x < layout.structureWidth) {
            // A column spread over several pixel columns is measured once; the run goes on.
            const std::size_t source = sourceColumn(layout, x);
            if (source == shown)
                continue;
            shown = source;
            measured.find({&source, 1});
            next.assign(measured.of(0).begin(), measured.of(0).end());
        }
        if (x > 0 && (x == layout.structureWidth || !samePixels(next, run))) {
            const LayerStack& stack = columns[sourceColumn(layout, runStart)];
            for (const LayerSpan& span : run) {
                const QString letter = columns.typeLetter(stack[span.layer]).trimmed();
                groups[{order[letter], letter}].push_back(
                    {layout.structureX + runStart, layout.structureY + span.first, x - runStart,
                     span.last - span.first + 1, span.color});
            }
            runStart = x;
        }
        std::swap(run, next);
    }
    for (const auto& [key, rectangles] : groups) {
        const QString& letter = key.second;
        const auto entry =
            std::find_if(entries.begin(), entries.end(),
                         [&letter](const LegendEntry& e) { return e.letter == letter; });
        svg += "<g id=\"material-" + QByteArray::number(key.first) + "\" data-type=\"" +
               escaped(key.second) + "\">\n<title>" +
               escaped(entry == entries.end() ? key.second : entry->text) + "</title>\n";
        for (const Rectangle& r : rectangles)
            rectangle(svg, r.x, r.y, r.width, r.height, PaletteColor(r.color));
        svg += "</g>\n";
    }
    for (std::size_t i = 0; i < layout.legend.size(); ++i)
        rectangle(svg, layout.legendX, layout.legendY + static_cast<int>(i) * LegendRow,
                  LegendSwatch, LegendSwatch, PaletteColor(layout.legend[i].color));
    for (const auto& [x, y, width, height] : axisLines(layout))
        rectangle(svg, x, y, width, height, PaletteColor(Ink));
    for (const PictureText& text : layout.texts)
        svg += "<text x=\"" + QByteArray::number(text.x) + "\" y=\"" +
               QByteArray::number(text.y + GlyphHeight - 2) +
               "\" font-family=\"monospace\" font-size=\"10\" fill=\"#000000\">" +
               escaped(text.text) + "</text>\n";
    svg += "</svg>\n";
    return svg;
}

} // namespace crosmel
