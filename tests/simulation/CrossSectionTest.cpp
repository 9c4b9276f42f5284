/*
 * Checks how a structure of layered columns becomes a picture and text: layer colours, number
 * texts, the scroll range, the readout under the pointer, the drawn window and the saved picture.
 * Most cases run a short route on a step engine, take the tallest column with MaxHeight and hand
 * both to the drawing or readout function. The scale in these cases is 40 pixels per unit, with
 * the base line at the tallest height times 40. The last test fills columns at random instead and
 * compares the spans measured for many columns together with a plain measurement of one column at
 * a time.
 */
#include "simulation/CrossSection.h"

#include "layout/Geometry.h"
#include "support/LayoutBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <random>

using namespace crosmel;

namespace {

// The type table shared by the tests here, read from the lines of the default type file.
const std::vector<MaterialType> defaultTypes = simulationMaterialTypes(defaultTypeFileLines());

// Si p 1E15 of 5 units, then 1 unit of resist R, exposed where Gate (x 100 .. 300) is open.
StepEngine exposedResist() {
    LayoutBuilder l;
    l.mask("Gate").rectangle(0, 100, 300);
    // The crossings are taken at y = 150, and the picked x of 10 shifts the columns: column 0 lies
    // at x = 10. Columns 150 and 200, at x 160 and 210, are therefore inside Gate, while columns 0
    // and 5 are outside it.
    StepEngine engine(l.layout(), BuildMaskCrossings(l.layout(), 150), 10, 0.5f);
    for (const char* line : {"1 SUBS Si p 1E15 5", "2 DEPO R F 1", "3 MASK R E Gate POSI"})
        engine.executeLine(QString::fromLatin1(line), {});
    return engine;
}

// The colour of a pixel of the picture.
std::uint32_t colorAt(const CrossSectionImage& picture, int x, int y) {
    // Pixels hold palette indices, row after row from the top, so the index goes through the
    // colour table before it is compared.
    return crossSectionColors()[picture.pixels[static_cast<std::size_t>(y * picture.width + x)]];
}

} // namespace

TEST(CrossSection, LayerColours) {
    struct Case {
        const char* letter;
        std::vector<MaterialType> types;
        std::uint32_t expected;
    };
    // The letter asked for is trimmed: " n " finds n. An empty table gives black. The last table
    // has two entries that differ by a leading space and carry different colour numbers, so the
    // expected colour pins down which one is taken.
    const Case cases[] = {
        {"p", defaultTypes, 0xFF800080},
        {"F", defaultTypes, 0xFF00FF00},
        {" n ", defaultTypes, 0xFF000080},
        {"P", defaultTypes, 0xFF800080}, // unknown: the first entry's colour
        {"x", {}, 0xFF000000},
        {"n", {{" n", "", 4}, {"n", "", 9}}, 0xFF800000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(PaletteColor(layerColorIndex(c.types, QString::fromLatin1(c.letter))),
                  c.expected);
    }
}

TEST(CrossSection, NumberTexts) {
    struct Case {
        double value;
        int digits;
        const char* expected;
    };
    // Floats are written with 7 digits and doubles with 15. The float 0.3 is about 0.3000000119
    // once widened, and 7 digits bring it back to 0.3. 12345678 has eight digits before the point,
    // one more than allowed, so it takes the exponent form and its mantissa rounds to 1.234568.
    for (const Case& c :
         {Case{1e15f, 7, "1E+15"}, Case{1e18f, 7, "1E+18"}, Case{3.75, 15, "3.75"},
          Case{0.3f, 7, "0.3"}, Case{151.0 / 40, 15, "3.775"},
          Case{1.0 / 3, 15, "0.333333333333333"}, Case{12345678.0f, 7, "1.234568E+07"},
          Case{-2, 7, "-2"}, Case{0, 7, "0"}, Case{1.5e-5f, 7, "1.5E-05"}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(numberText(c.value, c.digits), QString::fromLatin1(c.expected));
    }
}

TEST(CrossSection, ScrollRange) {
    // 10 units at 40 pixels each make the maximum of 400. A height of 8.45 comes to 338 pixels,
    // just the height of the view, so there is nothing to scroll and no range.
    const auto range = scrollRangeFor(10.0f, 338);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->maximum, 400);
    EXPECT_EQ(range->largeChange, 12);
    EXPECT_FALSE(scrollRangeFor(8.45f, 338).has_value()); // 338 pixels fit
    EXPECT_FALSE(scrollRangeFor(0.0f, 338).has_value());
}

TEST(CrossSection, Readout) {
    const StepEngine engine = exposedResist();
    const float maxHeight = MaxHeight(engine.columns());
    ASSERT_EQ(maxHeight, 6.0f);
    const ReadoutTexts texts{QStringLiteral(" At "), QStringLiteral(" Lightened ")};
    struct Case {
        const char* name;
        float x, y;
        int scroll;
        std::optional<QString> expected;
    };
    // The position shown is the picked x plus the column, 10 + 5 = 15, and the depth is (y +
    // scroll) / 40 from the top of the tallest column: 150 / 40 = 3.75, the same as (100 + 50) /
    // 40. The top edge at 0 and the base line at 6 * 40 = 240 belong to no layer. A point above or
    // below the layers gives a single blank, a point right of the last column gives no text at
    // all; callers can tell the two apart.
    const Case cases[] = {
        {"substrate", 5, 150, 0, QStringLiteral("p Si 1E+15 At 15 :3.75")},
        {"resist, not exposed", 5, 20, 0, QStringLiteral("F R 0 At 15 :0.5")},
        {"resist, exposed", 150, 39, 0, QStringLiteral("F R 0 Lightened  At 160 :0.975")},
        {"scrolled", 5, 100, 50, QStringLiteral("p Si 1E+15 At 15 :3.75")},
        {"on the top edge", 5, 0, 0, QStringLiteral(" ")},
        {"on the base line", 5, 240, 0, QStringLiteral(" ")},
        {"below the base line", 5, 300, 0, QStringLiteral(" ")},
        {"last column", 599, 150, 0, QStringLiteral("p Si 1E+15 At 609 :3.75")},
        {"between the last column and the edge", 599.6f, 150, 0, std::nullopt},
        {"right of the columns", 600, 150, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            readoutText(engine.columns(), maxHeight, engine.pickedX(), c.x, c.y, c.scroll, texts),
            c.expected);
    }
}

TEST(CrossSection, DrawsEveryLayerOnTheBaseLine) {
    StepEngine engine = exposedResist();
    engine.executeLine(QStringLiteral("4 ETCH E 1"), {}); // the resist goes where it was open
    // Still 6 after the etch, since the covered columns keep their resist. The base line therefore
    // stays at row 240, and the opened columns start 40 rows lower.
    const float maxHeight = MaxHeight(engine.columns());
    const std::uint32_t background = CrossSectionBackground;
    const std::uint32_t magenta = 0xFF800080, green = 0xFF00FF00;
    struct Case {
        int scroll;
        int column;
        std::vector<std::pair<int, std::uint32_t>> rows; // first row of a run and its colour
    };
    // A layer fills the rows after its top up to and including its bottom: the resist takes 1 to
    // 40, the substrate 41 to 240. A scroll of 30 moves all of it up, so the resist's rows start
    // at 0 and end at 10.
    const Case cases[] = {
        {0, 0, {{0, background}, {1, green}, {41, magenta}, {241, background}}},
        {0, 200, {{0, background}, {41, magenta}, {241, background}}},
        {30, 0, {{0, green}, {11, magenta}, {211, background}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        CrossSectionImage picture(600, 338);
        std::fill(picture.pixels.begin(), picture.pixels.end(), 3); // what was drawn is cleared
        drawCrossSection(picture, engine.columns(), defaultTypes, maxHeight, c.scroll);
        for (std::size_t run = 0; run < c.rows.size(); ++run) {
            // A run lasts until the next one starts, the last until the bottom of the picture, so
            // no row goes unchecked.
            const int end = run + 1 < c.rows.size() ? c.rows[run + 1].first : picture.height;
            for (int y = c.rows[run].first; y < end; ++y)
                ASSERT_EQ(colorAt(picture, c.column, y), c.rows[run].second) << "row " << y;
        }
    }
}

TEST(CrossSection, SavedPictureIsAsTallAsTheStructure) {
    LayoutBuilder l;
    struct Case {
        const char* name;
        std::vector<const char*> route;
        int height;
    };
    // Height is the tallest column times 40. An empty structure still gives one row, 5.0125 units
    // come to about 200.5 pixels and give 200 rows, and 1000 units would need 40000 rows, for
    // which the picture comes back empty; a height of 0 stands for that here.
    const Case cases[] = {
        {"no step", {}, 1},
        {"substrate", {"1 SUBS Si p 1E15 5"}, 200},
        {"a fraction of a pixel rounds", {"1 SUBS Si p 1E15 5.0125"}, 200},
        {"etched away", {"1 SUBS Si p 1E15 5", "2 ETCH E 5"}, 1},
        {"higher than a picture may be", {"1 SUBS Si p 1E15 1000"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepEngine engine(l.layout(), {}, 0, 0.5f);
        for (const char* line : c.route)
            engine.executeLine(QString::fromLatin1(line),
                               [](const QString&) { return MissingMaskAnswer::Stop; });
        const CrossSectionImage picture = crossSectionPicture(engine.columns(), defaultTypes);
        if (c.height == 0) {
            EXPECT_TRUE(picture.isEmpty());
            continue;
        }
        ASSERT_EQ(picture.width, 600);
        ASSERT_EQ(picture.height, c.height);
        // The window's picture at scroll 0: the top row stays background.
        CrossSectionImage window(600, 338);
        drawCrossSection(window, engine.columns(), defaultTypes, MaxHeight(engine.columns()), 0);
        // Both pictures are 600 wide and stored row by row, so cutting the window's pixels to the
        // saved size leaves its first rows. This needs a saved picture no taller than 338 rows.
        window.pixels.resize(picture.pixels.size());
        EXPECT_EQ(picture.pixels, window.pixels);
        EXPECT_EQ(colorAt(picture, 0, 0), CrossSectionBackground);
    }
}

namespace {

// The spans of one column measured layer by layer: the height left above each layer, its row
// rounded, and the rows between a layer's top and its bottom that lie in the picture.
std::vector<LayerSpan> spansLayerByLayer(const SimColumns& columns, std::size_t column,
                                         LayerColors& colors, float maxHeight, int scrollValue,
                                         int pictureHeight, float pixelsPerUnit) {
    std::vector<LayerSpan> spans;
    float a = maxHeight;
    // Layers are gone through from the base line upwards. With a height of 6 at 40 pixels per unit
    // the bottom starts at 240; a substrate of 5 leaves 1 above it, top row 40, rows 41 to 240.
    std::int64_t bottom = roundToInt32(a * pixelsPerUnit - scrollValue);
    const LayerStack& stack = columns[column];
    for (std::uint32_t i = 0; i < stack.size(); ++i) {
        a -= stack[i].Thickness;
        const double topAt = a * pixelsPerUnit - scrollValue;
        const std::int64_t top = roundToInt32(topAt);
        // The rows are held in 64 bits because top may be the largest 32-bit number, where adding
        // 1 would overflow.
        const std::int64_t first = std::max<std::int64_t>(top + 1, 0);
        const std::int64_t last = std::min<std::int64_t>(bottom, pictureHeight - 1);
        // A layer too thin to reach a new row, one of negative thickness or one outside the
        // picture gives no span. The index i is the place in the stack, so indices in the result
        // may skip.
        if (first <= last)
            spans.push_back(
                {static_cast<int>(first), static_cast<int>(last), colors(columns, stack[i]), i});
        // Passed on even when no span was added, so that neighbouring layers neither overlap nor
        // leave a gap.
        bottom = top;
    }
    return spans;
}

} // namespace

// Columns measured side by side have the spans each has alone, whatever their thicknesses
// (thin, thick, none, negative, not a number), the scale, the scroll and the picture's height:
// also where a row lies beyond what a float rounds on its own, and for columns given in any order
// or twice.
TEST(CrossSection, ColumnsMeasuredTogetherHaveTheSpansOfEachAlone) {
    // The seed is fixed so that a failing trial comes back on the next run. The distributions are
    // left to the standard library, so another library may draw other numbers from it.
    std::mt19937 random(20261221);
    const auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto thickness = [&]() -> float {
        switch (std::uniform_int_distribution<int>(0, 39)(random)) {
        case 0:
            return 0.0f;
        case 1:
            return -static_cast<float>(uniform(0, 2));
        case 2:
            return std::numeric_limits<float>::quiet_NaN();
        case 3:
            return static_cast<float>(uniform(1e5, 1e9));
        case 4:
            return std::numeric_limits<float>::infinity();
        default:
            return static_cast<float>(uniform(0, 1) < 0.8 ? uniform(0.001, 0.05) : uniform(0, 3));
        }
    };
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        SimColumns columns;
        const std::uint32_t looks[] = {columns.lookOf("Si", "p"), columns.lookOf("Ox", "O"),
                                       columns.lookOf("N", "n")};
        // Neighbouring columns mostly alike, as a cut's are, with a few layers more or less.
        const int typical = std::uniform_int_distribution<int>(0, 120)(random);
        const bool wild = trial % 3 == 0; // with the odd thickness of every kind
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            const int layers =
                std::max(0, typical + std::uniform_int_distribution<int>(-3, 3)(random));
            for (int k = 0; k < layers; ++k) {
                columns[c].push_back(
                    Layer{wild ? thickness() : static_cast<float>(uniform(0.001, 0.2)), 0.0f, 0.0f,
                          looks[static_cast<std::size_t>(k % 3)], 0});
            }
        }
        // Every fourth trial uses a height unrelated to the columns, which puts layers above the
        // picture's top or the base line out of view.
        const float maxHeight =
            trial % 4 == 1 ? static_cast<float>(uniform(-5, 50)) : MaxHeight(columns);
        const int scroll = trial % 5 == 2
                               ? std::uniform_int_distribution<int>(-2000000000, 2000000000)(random)
                               : std::uniform_int_distribution<int>(-300, 300)(random);
        // Now and then a picture of no rows, or of more than the shift rounds at a scale that
        // puts rows there.
        const bool tall = trial % 10 == 8;
        const float perUnit = trial % 6 == 3 || tall ? static_cast<float>(uniform(1e5, 1e7))
                                                     : static_cast<float>(uniform(0.5, 60));
        const int height = tall              ? 5000000 + trial
                           : trial % 10 == 4 ? 0
                           : trial % 10 == 5 ? (1 << 22) + 1
                                             : std::uniform_int_distribution<int>(1, 500)(random);
        // Every column in order, and the columns of a narrow picture, each of some twice.
        std::vector<std::size_t> given(ColumnCount);
        std::iota(given.begin(), given.end(), 0);
        // 137 steps go once across all columns, so the walk starts again at column 0 for k = 137
        // and 274. The list thus jumps backwards as well as repeating columns.
        for (int k = 0; k < 300; ++k)
            given.push_back(static_cast<std::size_t>(k * ColumnCount / 137 % ColumnCount));
        // Two separate colour lookups, so that the expected spans owe nothing to what the measured
        // ones looked up before.
        LayerColors colors(defaultTypes);
        LayerColors alone(defaultTypes);
        ColumnSpans spans(columns, colors, maxHeight, scroll, height, perUnit);
        spans.find(given);
        for (std::size_t k = 0; k < given.size(); ++k) {
            const std::vector<LayerSpan> expected =
                spansLayerByLayer(columns, given[k], alone, maxHeight, scroll, height, perUnit);
            // Results are asked for by the place in the given list, not by the column number.
            const std::span<const LayerSpan> found = spans.of(k);
            ASSERT_TRUE(std::equal(found.begin(), found.end(), expected.begin(), expected.end()))
                << "column " << given[k] << " given as " << k;
        }
    }
}
