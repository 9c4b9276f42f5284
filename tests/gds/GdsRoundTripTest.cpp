/*
 * Checks that a layout survives being written as GDSII and read back. exportBytes turns a
 * LayoutModel into bytes, and importBytes reads them, imports the single cell and moves the result
 * into a fresh LayoutModel to compare with the first. Both helpers report a fault as a test
 * failure and still return something usable. The remaining tests look at one side only: the exact
 * content of an exported file, the layouts the export must refuse, and the names it gives to
 * cells.
 */
#include "base/TrimSpaces.h"
#include "gds/GdsFile.h"
#include "gds/GdsReader.h"
#include "gds/GdsWriter.h"
#include "layout/TopFile.h"
#include "support/FaultText.h"

#include <gtest/gtest.h>
#include <QFile>
#include <random>

using namespace crosmel;

namespace {

const QString Path = QStringLiteral("/work/layout.gds");
// A fixed time keeps the exported bytes independent of the clock.
const QDateTime Stamp(QDate(2026, 3, 4), QTime(5, 6, 7));

QByteArray exportBytes(const LayoutModel& layout) {
    const Result<QByteArray> bytes = gdsFileBytes(layout, "TOP", Stamp, Path);
    if (const Fault* fault = std::get_if<Fault>(&bytes)) {
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // the caller goes on with empty bytes, which then fail to read as well.
        ADD_FAILURE() << fault->text.toStdString();
        return {};
    }
    return std::get<QByteArray>(bytes);
}

// Imports the bytes of an exported layout into a fresh layout.
std::unique_ptr<LayoutModel> importBytes(const QByteArray& bytes) {
    auto layout = std::make_unique<LayoutModel>();
    const Result<GdsLibrary> read = readGdsBytes(bytes, Path);
    if (const Fault* fault = std::get_if<Fault>(&read)) {
        ADD_FAILURE() << fault->text.toStdString();
        // An empty layout rather than null, so that callers may dereference the result even after
        // a failure.
        return layout;
    }
    const GdsLibrary& library = std::get<GdsLibrary>(read);
    // The comparison is exact on purpose: a factor only slightly off 1 could move coordinates away
    // from whole numbers.
    EXPECT_EQ(library.nanometresPerUnit, 1.0);
    EXPECT_EQ(library.cells.size(), 1u);
    const Result<GdsLayout> imported = importGdsCell(library, 0, Path);
    if (const Fault* fault = std::get_if<Fault>(&imported)) {
        ADD_FAILURE() << fault->text.toStdString();
        return layout;
    }
    // EXPECT does not stop here, so a layout outside the plane is reported and still taken over
    // for the comparison.
    EXPECT_TRUE(insidePlane(std::get<GdsLayout>(imported).bounds));
    takeGdsLayout(std::get<GdsLayout>(imported), *layout);
    return layout;
}

// The way is .top file, layout, GDSII, layout, .top bytes. Equality to the byte holds only for
// examples with whole-nanometre coordinates, since the export rounds; an example with a vertex at
// 0.4 would come back with 0.
TEST(GdsRoundTrip, ExamplesComeBackAsTheSameLayoutFile) {
    for (const char* name : {"nmos", "cmos-inverter"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(CROSMEL_EXAMPLES "/%1.top").arg(QLatin1String(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        auto layout = std::make_unique<LayoutModel>();
        ASSERT_EQ(FaultText(ReadTopFile(path, *layout)), QString());
        // Without any area the comparison below would prove little, so an example that loads empty
        // is an error.
        ASSERT_GT(layout->AreaCount, 0);

        const auto back = importBytes(exportBytes(*layout));
        const auto bytes = topFileBytes(*back);
        ASSERT_TRUE(std::holds_alternative<QByteArray>(bytes));
        EXPECT_EQ(std::get<QByteArray>(bytes), original);
    }
}

TEST(GdsRoundTrip, SeededRandomLayoutsKeepMasksNamesColoursAndVertices) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&random](int low, int high) {
            // The standard fixes the numbers of mt19937 but not how this distribution uses them,
            // so a seed may give other layouts with another standard library.
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        // Gives 1 to 30 characters, never an empty name. About one in ten is 0xE9, a letter
        // outside ASCII but inside Latin-1, which the export can store.
        const auto name = [&]() {
            QString text;
            for (int i = pick(1, 30); i > 0; --i)
                text += QChar(pick(0, 9) == 0 ? 0xE9 : pick('a', 'z'));
            return text;
        };
        auto layout = std::make_unique<LayoutModel>();
        // At least one mask is needed, because the range of mask indices below starts at 0.
        layout->MaskCount = static_cast<std::int16_t>(pick(1, 12));
        for (int m = 0; m < layout->MaskCount; ++m) {
            layout->Masks[m].Name = name();
            layout->Masks[m].Color = pick(0, 0xFFFFFF);
        }
        layout->AreaCount = static_cast<std::int16_t>(pick(0, 60));
        for (int a = 0; a < layout->AreaCount; ++a) {
            // Names and masks are dropped in different rhythms: areas 3, 10, 17 have no name and
            // areas 5, 14, 23 no mask, while area 59 is the first to lack both. Otherwise the mask
            // is at most half the count: with 12 masks the areas use 0 to 6, so masks 7 to 11 must
            // come back without any area to carry them.
            AreaRecord& area = layout->Areas[a];
            area.Name = a % 7 == 3 ? QString() : name();
            // Some areas lost their mask; the last masks keep none.
            area.MaskIndex =
                static_cast<std::int16_t>(a % 9 == 5 ? NoMask : pick(0, layout->MaskCount / 2));
            // The vertices are appended, so anything the record already holds would end up in
            // front of them.
            area.Points.clear();
            for (int v = pick(3, 40); v > 0; --v) {
                // Whole numbers up to 10000 are exact in a float and unchanged by rounding to
                // nanometres, which allows the exact comparison at the end.
                area.Points.push_back(static_cast<float>(pick(0, 10000)));
                area.Points.push_back(static_cast<float>(pick(0, 10000)));
            }
            // Repeating the first vertex closes the polygon, as the export refuses an open one.
            // Three vertices thus give 8 floats.
            area.Points.push_back(area.Points[0]);
            area.Points.push_back(area.Points[1]);
        }

        const auto back = importBytes(exportBytes(*layout));
        // The counts are asserted before the loops, which index the layout that came back by the
        // counts of the first one.
        ASSERT_EQ(back->MaskCount, layout->MaskCount);
        for (int m = 0; m < layout->MaskCount; ++m) {
            EXPECT_EQ(back->Masks[m].Name, trimSpaces(layout->Masks[m].Name)) << "mask " << m;
            EXPECT_EQ(back->Masks[m].Color, layout->Masks[m].Color) << "mask " << m;
        }
        ASSERT_EQ(back->AreaCount, layout->AreaCount);
        for (int a = 0; a < layout->AreaCount; ++a) {
            EXPECT_EQ(back->Areas[a].Name, layout->Areas[a].Name) << "area " << a;
            EXPECT_EQ(back->Areas[a].MaskIndex, layout->Areas[a].MaskIndex) << "area " << a;
            EXPECT_EQ(back->Areas[a].Points, layout->Areas[a].Points) << "area " << a;
        }
    }
}

TEST(GdsRoundTrip, ExportWritesOneCellInNanometres) {
    auto layout = std::make_unique<LayoutModel>();
    layout->MaskCount = 1;
    // The colour keeps red in its lowest byte: 0x0080FF has red FF, green 80 and blue 00, and is
    // exported as #FF8000.
    layout->Masks[0] = {QStringLiteral("Poly"), 0x0080FF};
    layout->AreaCount = 1;
    // The fractions show the rounding: 0.4 becomes 0 and 100.6 becomes 101, while 1.5 and 2.5 both
    // become 2.
    layout->Areas[0] = {{0.4f, 1.5f, 100.6f, 2.5f, 0.0f, 100.0f, 0.4f, 1.5f}, "gate", 0};
    // The bytes are kept beside the library read from them because the units are compared in raw
    // form at the end. Their record is 0x14 = 20 bytes long, so 4 bytes are skipped to reach its
    // two reals of 8 bytes.
    const QByteArray bytes = exportBytes(*layout);
    const GdsLibrary library = std::get<GdsLibrary>(readGdsBytes(bytes, Path));
    ASSERT_EQ(library.cells.size(), 1u);
    EXPECT_EQ(library.cells[0].name, "TOP");
    ASSERT_EQ(library.cells[0].shapes.size(), 1u);
    const GdsShape& boundary = library.cells[0].shapes[0];
    // Mask 0 is written as layer 1, so layers run one ahead of mask indices.
    EXPECT_EQ(boundary.layer, 1);
    EXPECT_EQ(boundary.datatype, 0);
    // Rounded to whole nanometres, halves to the even neighbour.
    const std::vector<std::pair<int, int>> expected = {{0, 2}, {101, 2}, {0, 100}, {0, 2}};
    ASSERT_EQ(boundary.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(boundary.points[i].x, expected[i].first);
        EXPECT_EQ(boundary.points[i].y, expected[i].second);
    }
    // The order matters to the checks below: the area's name, then the name of its mask, then the
    // mask's colour.
    ASSERT_EQ(boundary.properties.size(), 3u);
    EXPECT_EQ(boundary.properties[0].value, "gate");
    EXPECT_EQ(boundary.properties[1].value, "Poly");
    EXPECT_EQ(boundary.properties[2].value, "#FF8000");
    // The user unit of 1 um holds 1000 database units of 1 nm.
    EXPECT_EQ(bytes.mid(bytes.indexOf(QByteArray::fromHex("00140305")) + 4, 16).toHex(),
              "3e4189374bc6a7f03944b82fa09b5a54");
}

TEST(GdsRoundTrip, ExportRefusesWhatGdsiiCannotHold) {
    struct Case {
        const char* name;
        AreaRecord area;
        const char* reason;
    };
    std::vector<float> tooMany;
    // One vertex more than the limit. A record's length has 16 bits: 8190 vertices and the closing
    // point take 8191 * 8 + 4 = 65532 bytes, which fits, while 8191 vertices would need 65540.
    for (int v = 0; v < 8191; ++v) {
        tooMany.push_back(static_cast<float>(v));
        tooMany.push_back(static_cast<float>(v % 2));
    }
    // Returns to the first vertex, (0, 0), so that the polygon is closed and only its size can be
    // refused.
    tooMany.push_back(0.0f);
    tooMany.push_back(0.0f);
    // Each area breaks one rule. The open polygon has four good vertices but no return to the
    // first, the cleared record has a single number and so not even one point, and 3e9 lies above
    // 2147483647, the largest 32-bit coordinate.
    const std::vector<Case> cases = {
        {"open polygon",
         {{0, 0, 10, 0, 10, 10, 0, 10}, "open", 0},
         "the area open is not a closed polygon of three or more vertices"},
        {"cleared record", {{0.0f}, "empty", 0}, "the area empty is not a closed polygon"},
        {"too many vertices",
         {tooMany, "long", 0},
         "the area long has 8191 vertices, and a GDSII boundary holds at most 8190"},
        {"beyond 32 bits",
         {{0, 0, 3e9f, 0, 0, 10, 0, 0}, "far", 0},
         "the area far has the coordinate 3e+09"},
        {"name Latin-1 cannot store",
         {{0, 0, 10, 0, 0, 10, 0, 0}, QStringLiteral("gate\u2192"), 0},
         "gate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = std::make_unique<LayoutModel>();
        layout->MaskCount = 1;
        layout->AreaCount = 1;
        layout->Areas[0] = c.area;
        const Result<QByteArray> bytes = gdsFileBytes(*layout, "TOP", Stamp, Path);
        ASSERT_TRUE(std::holds_alternative<Fault>(bytes));
        const QString text = std::get<Fault>(bytes).text;
        EXPECT_TRUE(text.startsWith(Path + QStringLiteral(" cannot be saved: ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.reason))) << text.toStdString();
    }
}

// Spaces and hyphens turn into underscores, an empty name falls back to TOP, and 40 characters are
// cut to 32.
TEST(GdsRoundTrip, CellNamesKeepWhatGdsiiToolsAccept) {
    EXPECT_EQ(gdsCellName(QStringLiteral("nmos")), "nmos");
    EXPECT_EQ(gdsCellName(QStringLiteral("my cell-2")), "my_cell_2");
    EXPECT_EQ(gdsCellName(QString()), "TOP");
    EXPECT_EQ(gdsCellName(QString(40, u'a')).size(), 32);
}

} // namespace
