#include "simulation/CrossSection.h"

#include "support/LayoutBuilder.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

const std::vector<MaterialType> defaultTypes = simulationMaterialTypes(defaultTypeFileLines());

// Si p 1E15 of 5 units, then 1 unit of resist R, exposed where Gate (x 100 .. 300) is open.
StepEngine exposedResist() {
    LayoutBuilder l;
    l.mask("Gate").rectangle(0, 100, 300);
    StepEngine engine(l.layout(), BuildMaskCrossings(l.layout(), 150), 10, 0.5f);
    for (const char* line : {"1 SUBS Si p 1E15 5", "2 DEPO R F 1", "3 MASK R E Gate POSI"})
        engine.executeLine(QString::fromLatin1(line), {});
    return engine;
}

// The colour of a pixel of the picture.
std::uint32_t colorAt(const CrossSectionImage& picture, int x, int y) {
    return crossSectionColors()[picture.pixels[static_cast<std::size_t>(y * picture.width + x)]];
}

} // namespace

TEST(CrossSection, LayerColours) {
    struct Case {
        const char* letter;
        std::vector<MaterialType> types;
        std::uint32_t expected;
    };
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
    const float maxHeight = MaxHeight(engine.columns());
    const std::uint32_t background = CrossSectionBackground;
    const std::uint32_t magenta = 0xFF800080, green = 0xFF00FF00;
    struct Case {
        int scroll;
        int column;
        std::vector<std::pair<int, std::uint32_t>> rows; // first row of a run and its colour
    };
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
        window.pixels.resize(picture.pixels.size());
        EXPECT_EQ(picture.pixels, window.pixels);
        EXPECT_EQ(colorAt(picture, 0, 0), CrossSectionBackground);
    }
}
