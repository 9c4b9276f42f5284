// An imported cell written as a layout file straight away (as --convert does) and taken into
// the layout model first (as Import GDSII does) must be the same file: one set of rules names
// and places the areas for both.
#include "gds/GdsFile.h"
#include "gds/GdsImport.h"
#include "gds/GdsProperties.h"
#include "layout/TopFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QBuffer>
#include <QStringList>
#include <random>

using namespace crosmel;

namespace {

// The cells are built in memory, so this path is only the name handed to the import along with
// them.
const QString Path = QStringLiteral("/work/cell.gds");

// The layout file of the layout that Import GDSII makes of the cell.
Result<QByteArray> modelBytes(const GdsLayout& imported) {
    // Starts from an empty model, so the bytes depend on nothing but what takeGdsLayout puts into
    // it.
    auto layout = std::make_unique<LayoutModel>();
    takeGdsLayout(imported, *layout);
    return topFileBytes(*layout);
}

// The layout file that --convert writes of the cell.
Result<QByteArray> conversionBytes(const GdsLayout& imported) {
    // A layout that cannot be written ends here as a Fault. Both ways return a Result, so
    // comparing them compares the two refusals as well as the two files, and a refusal on one side
    // alone is a mismatch.
    if (const std::optional<QString> refusal = topFileRefusal(imported))
        return Fault{*refusal};
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // The function returns a value, so a fatal ASSERT cannot be used here; after a failed write
    // the bytes written so far go on to the comparison.
    EXPECT_TRUE(writeTopFile(imported, file));
    return file.data();
}

// A cell of one square per entry, on layer 1, named by the file where the entry says so.
GdsLibrary squaresNamed(const std::vector<std::optional<QByteArray>>& names) {
    GdsCell cell{"TOP", {}, {}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        GdsShape square;
        square.layer = 1;
        // Each square is 5 wide and starts 10 after the one before, so entry 1 covers x from 10 to
        // 15 and no two squares touch.
        const auto x = static_cast<std::int32_t>(10 * i);
        square.points = {{x, 0}, {x + 5, 0}, {x + 5, 5}, {x, 5}, {x, 0}};
        // An entry without a value leaves the property out, while an empty byte array writes the
        // property with no text. The case "an empty name is a name" rests on this difference.
        if (names[i])
            square.properties = {{GdsAreaNameAttribute, *names[i]}};
        cell.shapes.push_back(square);
    }
    GdsLibrary library;
    library.cells.push_back(cell);
    return library;
}

TEST(GdsLayoutFile, UnnamedAreasTakeTheFirstNumberFromTheirPlaceThatNoAreaCarries) {
    using Names = std::vector<std::optional<QByteArray>>;
    struct Case {
        const char* name;
        Names given;
        QStringList expected;
    };
    // In the second case the area in place 2 finds 2 and 3 carried by the file and takes 4, place
    // 3 passes 3 and 4 and takes 5, and place 5 takes 6. In the last case place 4 is free, place 5
    // has to pass 5, 6 and 7 to reach 8, and the rest follow with 9 and 10.
    const Case cases[] = {
        {"none named", {{}, {}, {}}, {"1", "2", "3"}},
        {"the file's numbers are skipped", {"2", {}, {}, "3", {}}, {"2", "4", "5", "3", "6"}},
        {"a number far ahead is skipped when reached",
         {{}, "4", {}, {}, {}},
         {"1", "4", "3", "5", "6"}},
        {"names that only look like numbers are no numbers",
         {"02", {}, "2 ", {}, "x", {}},
         {"02", "2", "2 ", "4", "x", "6"}},
        {"a number the file repeats", {"3", "3", {}}, {"3", "3", "4"}},
        {"a number in letters that become Latin-1 digits", {"\xef\xbc\x92", {}}, {"2", "3"}},
        {"an empty name is a name", {"", {}}, {"", "2"}},
        {"numbers run on past a row the file takes",
         {"5", "6", "7", {}, {}, {}, {}},
         {"5", "6", "7", "4", "8", "9", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<GdsLayout> imported = importGdsCell(squaresNamed(c.given), 0, Path);
        ASSERT_TRUE(std::holds_alternative<GdsLayout>(imported));
        const GdsLayout& layout = std::get<GdsLayout>(imported);
        QStringList names;
        for (const GdsLayout::Area& area : layout.areas)
            names << areaNameOf(layout, area);
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(conversionBytes(layout), modelBytes(layout));
    }
}

// One area of every kind the writer tells apart.
struct AreaCase {
    // The fixed cases give a number above 0 only with an empty name, and 0 with an area that keeps
    // its name, even an empty one.
    QString name;
    std::size_t number = 0;
    std::int16_t mask = 0;
};

// Fills a layout directly instead of importing a cell, so names, numbers and masks can be combined
// freely. The vertex count leaves out the closing point that is added to each polygon.
GdsLayout layoutOf(const std::vector<AreaCase>& areas, const QStringList& masks, int vertices = 3) {
    GdsLayout layout;
    for (const QString& mask : masks)
        layout.masks.push_back(MaskRecord{mask, 0x123456});
    double x = 1.25;
    for (const AreaCase& area : areas) {
        std::vector<double> polygon;
        // The points zigzag between two heights: three vertices from 1.25 give (1.25, 2), (4.75,
        // 9.1) and (8.25, 2), stored as a flat list of x and y.
        for (int v = 0; v < vertices; ++v) {
            polygon.push_back(x + 3.5 * v);
            polygon.push_back(2 + 7.1 * (v % 2));
        }
        polygon.push_back(polygon[0]);
        polygon.push_back(polygon[1]);
        layout.addArea(area.name, area.mask, polygon);
        // addArea takes no number, so it is set afterwards on the area just added.
        layout.areas.back().number = area.number;
        x += 10;
    }
    return layout;
}

TEST(GdsLayoutFile, TheConversionWritesTheFileOfTheImportedLayout) {
    struct Case {
        const char* name;
        std::vector<AreaCase> areas;
        QStringList masks;
        int vertices = 3;
    };
    // More bytes than the conversion writes in one piece, and areas of the most vertices that
    // cross from one piece into the next.
    std::vector<AreaCase> many;
    for (std::size_t n = 1; n <= 3000; ++n)
        many.push_back({QString(), n, 0});
    // With 31 characters this is one longer than the 30 that are written. Its first 30 followed by
    // another letter put that letter at the first place cut off.
    const QString thirtyOne = QStringLiteral("abcdefghijklmnopqrstuvwxyz01234");
    const Case cases[] = {
        {"nothing", {}, {}},
        {"masks without areas", {}, {"Poly", "  Metal  "}},
        {"numbered areas", {{{}, 1, 0}, {{}, 10001, 0}, {{}, 123456789, 0}}, {"M"}},
        {"named areas and one without a mask",
         {{"gate", 0, 0}, {"", 0, NoMask}, {QStringLiteral(u"\u00e9t\u00e9"), 0, 1}},
         {"A", "B"}},
        {"names cut at 30 characters", {{thirtyOne, 0, 0}}, {thirtyOne}},
        {"an area name Latin-1 cannot store", {{QStringLiteral(u"\u0141a"), 0, 0}}, {"M"}},
        {"a mask name Latin-1 cannot store", {{"a", 0, 0}}, {QStringLiteral(u"\u03a9")}},
        {"a character beyond Latin-1 after the written part",
         {{thirtyOne.left(30) + QStringLiteral(u"\u0141"), 0, 0}},
         {"M"}},
        {"many areas", many, {"M"}, 30},
        {"areas of the most vertices", {{"a", 0, 0}, {{}, 2, 0}, {"c", 0, 0}}, {"M"}, 16383},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GdsLayout layout = layoutOf(c.areas, c.masks, c.vertices);
        EXPECT_EQ(conversionBytes(layout), modelBytes(layout));
    }
}

TEST(GdsLayoutFile, AFileThatTakesNoMoreIsReported) {
    const GdsLayout layout = layoutOf({{"a", 0, 0}}, {"M"});
    QBuffer file;
    // A buffer opened for reading refuses every write, which stands in for a full disk;
    // writeTopFile has to pass the failure on as false.
    file.open(QIODevice::ReadOnly);
    EXPECT_FALSE(writeTopFile(layout, file));
}

// Random cells of named and numbered areas, masks and polygons of any size the file takes.
TEST(GdsLayoutFile, RandomLayoutsWriteTheSameFileBothWays) {
    const QString letters = QStringLiteral(u"aZ 0123456789_\u00e9\u00ff\u0141");
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // The seed in the trace tells which layout failed, and each seed starts its own generator,
        // so that layout can be made again alone.
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Gives 0 to n - 1, so n must be at least 1.
        const auto below = [&random](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        const auto name = [&] {
            QString text;
            // The last letter is the one outside Latin-1. It can be drawn only when below(20)
            // gives 0, so most names can be stored and a few cannot. Lengths reach 35, past the 30
            // that are written.
            for (int k = below(36); k > 0; --k)
                text += letters[below(static_cast<int>(letters.size()) - (below(20) ? 1 : 0))];
            return text;
        };
        GdsLayout layout;
        for (int m = below(4); m > 0; --m)
            layout.masks.push_back(MaskRecord{name(), below(1 << 24)});
        for (int a = below(30); a > 0; --a) {
            std::vector<double> polygon;
            for (int v = 3 + below(40); v > 0; --v) {
                polygon.push_back(std::uniform_real_distribution<double>(-1e4, 2e4)(random));
                polygon.push_back(std::uniform_real_distribution<double>(-1e4, 2e4)(random));
            }
            polygon.push_back(polygon[0]);
            polygon.push_back(polygon[1]);
            // The test for no masks comes first, because below(0) would ask for a range that ends
            // before it starts.
            const auto mask = layout.masks.empty() || below(5) == 0
                                  ? NoMask
                                  : static_cast<std::int16_t>(below(int(layout.masks.size())));
            layout.addArea(name(), mask, polygon);
            // About half the areas get a number on top of a name that may not be empty, a pairing
            // the fixed cases do not have.
            if (below(2) == 0)
                layout.areas.back().number = static_cast<std::size_t>(1 + below(1000000));
        }
        EXPECT_EQ(conversionBytes(layout), modelBytes(layout));
    }
}

} // namespace
