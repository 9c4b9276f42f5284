/*
 * Checks the picture of a simulated cross section in three ways: pixel by pixel against the plain
 * picture, through the text read out at a pointer position, and against itself when drawn in
 * several parts. A test runs step lines on a StepEngine, lets pictureLayout measure and place the
 * resulting columns, and passes that layout on to framedPicture or layerUnder. The layout is made
 * after the last step and from the same columns and material types that are drawn, because it
 * carries their height scale and the structure's place in the picture.
 */
#include "simulation/FramedPicture.h"

#include "simulation/PictureReadout.h"
#include "support/LayoutBuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <QPoint>

using namespace crosmel;

namespace {

StepEngine gateEngine(const LayoutBuilder& l) {
    StepEngine engine(l.layout(), BuildMaskCrossings(l.layout(), 150), 10, 0.5f);
    for (const char* line : {"1 SUBS Si p 1E15 5", "2 DEPO R F 1", "3 MASK R E Gate POSI",
                             "4 ETCH E 1.5", "5 DEPO Q x 0.0125"})
        engine.executeLine(QString::fromLatin1(line), {});
    return engine;
}

} // namespace

TEST(FramedPicture, DrawsTheStructureAsThePlainPictureDoesAtAnySize) {
    LayoutBuilder l;
    l.mask("Gate").rectangle(0, 100, 300);
    const StepEngine engine = gateEngine(l);
    const std::vector<MaterialType> types = simulationMaterialTypes(defaultTypeFileLines());
    const CrossSectionImage plain = crossSectionPicture(engine.columns(), types);

    struct Case {
        PictureOptions options;
        int width;
        int height;
        // The plain picture's column and row that pixel (x, y) of the structure shows.
        int (*column)(int x);
        int (*row)(int y);
    };
    const auto same = [](int v) { return v; };
    PictureOptions narrow;
    narrow.width = 300;
    PictureOptions low;
    low.height = 120;
    // At 300 pixels wide, pixel x is matched with plain column 2x, so the last one, 299, shows
    // column 598. At 120 rows, row y is matched with plain row 2y in the same way.
    for (const Case& c :
         {Case{{}, 600, 240, same, same}, Case{narrow, 300, 240, [](int x) { return 2 * x; }, same},
          Case{low, 600, 120, same, [](int y) { return 2 * y; }}}) {
        SCOPED_TRACE(c.width * 1000 + c.height);
        const auto layout = pictureLayout(engine.columns(), types, c.options);
        ASSERT_TRUE(std::holds_alternative<PictureLayout>(layout));
        const CrossSectionImage framed =
            framedPicture(engine.columns(), types, std::get<PictureLayout>(layout));
        // A picture of another size must end the test here, since the loops below index its pixels
        // by the expected width and height.
        ASSERT_EQ(framed.width, c.width);
        ASSERT_EQ(framed.height, c.height);
        int differing = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const auto at = [](const CrossSectionImage& p, int px, int py) {
                    return p.pixels[static_cast<std::size_t>(py) * p.width + px];
                };
                // Rows halved may round a layer's edge by one row.
                if (at(framed, x, y) != at(plain, c.column(x), c.row(y)))
                    ++differing;
            }
        }
        // At full height no pixel may differ, even with the width halved. At 120 rows the limit is
        // 2 * 600 = 1200 of the 72000 pixels, on average two in each pixel column.
        EXPECT_LE(differing, c.height == 240 ? 0 : 2 * c.width) << "pixels differ";
    }
}

TEST(FramedPicture, ReadoutNamesTheLayerUnderThePointer) {
    LayoutBuilder l;
    l.mask("Gate").rectangle(0, 100, 300);
    StepEngine engine = gateEngine(l);
    // With R2 added, column 0 holds four layers (Si, R, Q, R2) and column 150 only three, because
    // its R was etched away. The mask step after it exposes R2 inside the rectangle, which the
    // readout of column 150 has to mention.
    engine.executeLine(QStringLiteral("6 DEPO R2 F 1"), {});
    engine.executeLine(QStringLiteral("7 MASK R2 E Gate POSI"), {});
    const std::vector<MaterialType> types = simulationMaterialTypes(defaultTypeFileLines());
    const SimColumns& columns = engine.columns();
    const PictureLayout layout = std::get<PictureLayout>(
        pictureLayout(columns, types, shownPictureOptions(1000, 300, 0, engine.pickedX())));
    // The pixel at the middle of a column's layer, counted from the bottom as drawn.
    const auto middleOf = [&](std::size_t column, std::uint32_t layer) {
        LayerColors colors(types);
        std::vector<LayerSpan> spans;
        columnSpans(columns, column, colors, layout.maxHeight, layout.scrollValue,
                    layout.structureHeight, spans, layout.pixelsPerUnit);
        // Rounding up gives the first pixel that is not left of the column's start. Were the
        // structure 1000 pixels wide, column 1 would start at 1.67 and pixel 2 be taken; rounding
        // down would give pixel 1, which still belongs to column 0.
        const int x =
            layout.structureX + static_cast<int>(std::ceil(column * layout.structureWidth / 600.0));
        // A layer thinner than a row has no span of its own.
        const auto span = std::find_if(spans.begin(), spans.end(),
                                       [layer](const LayerSpan& s) { return s.layer == layer; });
        EXPECT_NE(span, spans.end());
        return QPoint(x, layout.structureY + (span->first + span->last) / 2);
    };
    struct Case {
        QPoint at;
        const char* axis;
        const char* text; // nothing: no layer there
    };
    // Layer indices start at 0 but the text counts from 1, so index 2 in column 150 reads "layer 3
    // of 3". The position is the column plus the picked x, 150 + 10 = 160, and the axis name is
    // just the word put before it. The three points without text lie above the surface, left of
    // the structure and on the first row below it.
    for (const Case& c :
         {Case{middleOf(0, 0), "x", "x 10, layer 1 of 4: p Si, 5 thick, doped 1E+15"},
          Case{middleOf(150, 0), "x", "x 160, layer 1 of 3: p Si, 4.5 thick, doped 1E+15"},
          Case{middleOf(150, 2), "y", "y 160, layer 3 of 3: F R2, 1 thick, exposed"},
          Case{middleOf(0, 1), "x", "x 10, layer 2 of 4: F R, 1 thick"},
          Case{{layout.structureX + 3, layout.structureY}, "x", nullptr},
          Case{{layout.structureX - 2, layout.structureY + 100}, "x", nullptr},
          Case{
              {layout.structureX + 3, layout.structureY + layout.structureHeight}, "x", nullptr}}) {
        SCOPED_TRACE(c.text ? c.text : "none");
        const std::optional<LayerUnder> under = layerUnder(columns, layout, c.at.x(), c.at.y());
        // Stops on a mismatch in either direction, so inside the branch below the expected text is
        // not null.
        ASSERT_EQ(under.has_value(), c.text != nullptr);
        if (under) {
            EXPECT_EQ(layerReadout(columns, *under, engine.pickedX(), QString::fromLatin1(c.axis)),
                      QString::fromLatin1(c.text));
        }
    }
}

// A structure measured and drawn in parts side by side is the picture drawn in one, pixel for
// pixel, whatever the picture's size, frame and scale: parts own blocks of pixel columns that
// start and end anywhere in the structure's columns and its spread.
TEST(FramedPicture, DrawnInPartsIsThePictureDrawnInOne) {
    LayoutBuilder l;
    l.mask("Gate")
        .rectangle(0, 100, 300)
        .rectangle(0, 410, 433)
        .mask("Well")
        .rectangle(1, 250, 520);
    StepEngine engine(l.layout(), BuildMaskCrossings(l.layout(), 150), 10, 0.02f);
    engine.executeLine(QStringLiteral("1 SUBS Si p 1E15 5"), {});
    // Even rounds dope through Well and odd ones etch through Gate, with the polarity negative in
    // every third round. The thickness of L is built as text, so it does not grow steadily: round
    // 8 gives 0.9, round 9 gives 0.10 and round 19 gives 0.20.
    for (int k = 0; k < 20; ++k) {
        const QString mask = k % 2 ? QStringLiteral("Gate") : QStringLiteral("Well");
        for (const QString& line :
             {QStringLiteral("DEPO L%1 O 0.%2").arg(k).arg(k + 1), QStringLiteral("DEPO R F 0.3"),
              QStringLiteral("MASK R E %1 %2").arg(mask, k % 3 ? "POSI" : "NEGA"),
              k % 2 ? QStringLiteral("ETCH E 0.35") : QStringLiteral("DOPE n 1E18 0.2 0.05")})
            engine.executeLine(QStringLiteral("2 ") + line, {});
    }
    const std::vector<MaterialType> types = simulationMaterialTypes(defaultTypeFileLines());
    struct Case {
        const char* name;
        PictureOptions options;
    };
    std::vector<Case> cases{{"plain", {}}};
    for (const int width : {137, 600, 900, 1001}) {
        PictureOptions shown = shownPictureOptions(width, 300, 0.0f, 10.0f);
        cases.push_back({"fitted as shown", shown});
        // The case above already holds its own copy, so the legend and title set here reach only
        // the next one. The exaggerated case starts from fresh options and has neither.
        shown.legend = true;
        shown.title = QStringLiteral("title");
        cases.push_back({"with legend and title", shown});
        cases.push_back(
            {"exaggerated, taller than the window", shownPictureOptions(width, 300, 3.0f, 10.0f)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.options.width.value_or(0)));
        // The layout is made anew for each number of parts, since the measuring is split as well
        // as the drawing. The height and the picture are returned by value, so nothing refers to
        // the layout once the lambda ends.
        const auto drawn = [&](int parts) {
            PictureOptions options = c.options;
            options.parts = parts;
            const auto layout = pictureLayout(engine.columns(), types, options);
            EXPECT_TRUE(std::holds_alternative<PictureLayout>(layout));
            const PictureLayout& placed = std::get<PictureLayout>(layout);
            return std::pair(placed.maxHeight, framedPicture(engine.columns(), types, placed));
        };
        const auto [height, whole] = drawn(1);
        for (const int parts : {2, 7, 32}) {
            SCOPED_TRACE(parts);
            const auto [partedHeight, parted] = drawn(parts);
            // Compared as bits, because a float comparison would let 0 and -0 pass as the same
            // height.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(partedHeight),
                      std::bit_cast<std::uint32_t>(height));
            ASSERT_EQ(parted.width, whole.width);
            ASSERT_EQ(parted.height, whole.height);
            // Comparing inside EXPECT_TRUE keeps a failure from printing pixel values.
            EXPECT_TRUE(parted.pixels == whole.pixels);
        }
    }
}
