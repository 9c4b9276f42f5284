// The import options of --convert, on GDSII fixtures that gdspy wrote (tests/data/gds).
#include "gds/GdsCellImport.h"
#include "layout/LayoutModel.h"
#include "layout/TopFile.h"
#include "support/BatchRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace crosmel;

namespace {

const QString Convert = QStringLiteral("--convert");

QString fixture(const char* name) {
    return QStringLiteral(CROSMEL_TEST_DATA "/gds/") + QLatin1String(name);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fault is recorded with ADD_FAILURE, as the ASSERT macros cannot be used in a function that
// returns a value. The caller gets the layout either way and goes on to compare it.
std::unique_ptr<LayoutModel> readLayout(const QString& path) {
    auto layout = std::make_unique<LayoutModel>();
    const Outcome read = ReadTopFile(path, *layout);
    if (const Fault* fault = std::get_if<Fault>(&read))
        ADD_FAILURE() << fault->text.toStdString();
    return layout;
}

// The points alternate x and y in layout units, and an outline ends with its first point again: a
// rectangle takes ten numbers, a triangle eight.
struct ExpectedArea {
    const char* mask;
    std::vector<float> points;
};

// Areas are compared in order, so a conversion that gives the same shapes in another order fails.
// The ASSERT macros leave this function alone; the calling test carries on after it.
void expectAreas(const LayoutModel& layout, const std::vector<ExpectedArea>& expected) {
    // The count has to agree before the loop, which indexes the layout's areas by the length of
    // the expected list.
    ASSERT_EQ(layout.AreaCount, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "area " << i);
        const AreaRecord& area = layout.Areas[i];
        // This check is fatal because the index is used on Masks in the next statement.
        ASSERT_GE(area.MaskIndex, 0);
        EXPECT_EQ(layout.Masks[area.MaskIndex].Name.trimmed(), QLatin1String(expected[i].mask));
        // The coordinates are compared exactly, without a tolerance, so the expected values must
        // be rounded to float in the same way as the converted ones.
        EXPECT_EQ(area.Points, expected[i].points);
    }
}

// The well, the rectangle and the path of offset.gds, moved by (190, 240) nm and taken at
// unit nm per layout unit.
std::vector<ExpectedArea> offsetAreas(double unit) {
    // Takes x and y in turn, flipping x after each value, and divides after the move. The corner
    // -190, -240 becomes 0, 0 at any unit; x = 1570 becomes 1760 at 1 nm and 17.6 at 100 nm. The
    // sum is done in double and rounded to float once, at the end.
    const auto at = [unit](std::initializer_list<double> nm) {
        std::vector<float> points;
        bool x = true;
        for (const double v : nm) {
            points.push_back(static_cast<float>((v + (x ? 190.0 : 240.0)) / unit));
            x = !x;
        }
        return points;
    };
    // gdspy draws rectangles from the lower left corner upwards.
    return {{"L64/20", at({-190, -240, -190, 1000, 1570, 1000, 1570, -240, -190, -240})},
            {"L65/20", at({100, 200, 100, 300, 400, 300, 400, 200, 100, 200})},
            {"L66/20", at({0, 575, 800, 575, 800, 425, 0, 425, 0, 575})}};
}

TEST(ConvertImport, FitMovesACellAtNegativeCoordinatesShapeForShape) {
    struct Case {
        const char* name;
        QStringList options;
        double unit;
        const char* note;
    };
    // The lowest corner of the cell lies at -190, -240, and the move that brings it to 0, 0 is
    // what the notes report. It is given in nanometres in both cases; the unit is named in the
    // second, where it is 100 nm.
    const Case cases[] = {
        {"fit", {"--fit"}, 1, "OFFSET: moved by 190, 240 nm."},
        {"fit from a unit of 100 nm",
         {"--fit", "--unit", "100"},
         100,
         "OFFSET: moved by 190, 240 nm, 1 layout unit = 100 nm."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString top = folder.path(QStringLiteral("offset.top"));
        const BatchRun run =
            RunBatchCapturing(QStringList{Convert, fixture("offset.gds"), top} + c.options);
        ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
        // The note is compared as a whole, so a further note or warning would fail the case.
        EXPECT_EQ(run.standardError, QStringLiteral("crosmel: note: ") + c.note + u'\n');
        std::vector<ExpectedArea> expected = offsetAreas(c.unit);
        // The layout behind the pointer lives until the end of this statement, long enough for the
        // reference that expectAreas takes.
        expectAreas(*readLayout(top), expected);
    }
}

// The cell is 40000 nm wide and the plane spans 10000 units, so it does not fit at 1 nm a unit. At
// 10 nm it takes 4000 units, and --fit has to arrive at that unit by itself.
TEST(ConvertImport, ACellOf40MicrometresFitsAtTenNanometresAUnit) {
    TempFolder folder;
    // The areas in units of 10 nm. The 1234.5 stands for 12345 nm: a coordinate between two units
    // is kept and not rounded to a whole one.
    const std::vector<ExpectedArea> expected = {
        {"L1/0", {0, 0, 0, 50, 4000, 50, 4000, 0, 0, 0}},
        {"L2/0", {3900, 0, 3900, 1200, 4000, 1200, 4000, 0, 3900, 0}},
        {"L3/0", {1000, 100, 1234.5f, 100, 1000, 300, 1000, 100}},
    };
    // The gzip file must give the same areas and the same note as the plain one.
    for (const char* name : {"wide.gds", "wide.gds.gz"}) {
        SCOPED_TRACE(name);
        const QString top = folder.path(QLatin1String(name) + QStringLiteral(".top"));
        const BatchRun run = RunBatchCapturing({Convert, fixture(name), top, "--fit"});
        ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
        // The note tells of the unit and of no move, since the cell already starts at 0, 0.
        EXPECT_EQ(run.standardError, "crosmel: note: WIDE: 1 layout unit = 10 nm.\n");
        expectAreas(*readLayout(top), expected);
    }
    // A unit chosen without --fit keeps the cell where it is.
    const QString top = folder.path(QStringLiteral("unit.top"));
    // The same expected areas serve here because --fit had nothing to move, which leaves the unit
    // as its sole effect on this cell.
    const BatchRun run = RunBatchCapturing({Convert, fixture("wide.gds"), top, "--unit", "10"});
    ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
    expectAreas(*readLayout(top), expected);
}

TEST(ConvertImport, OptionsAndTheirRefusals) {
    TempFolder folder;
    const QString out = folder.path(QStringLiteral("out.top"));
    // The XML is broken off with both elements still open, so it can be read as a file but not
    // parsed.
    folder.write(QStringLiteral("bad.lyp"), "<layer-properties><properties>");
    // With 60 bytes left, the file is still recognised as gzip but its stream ends too soon.
    folder.write(QStringLiteral("cut.gds.gz"), readFile(fixture("wide.gds.gz")).left(60));
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        const char* error;
    };
    // Status 1 marks options that are wrong in themselves or do not suit the direction of the
    // conversion. Status 2 marks what shows up once files are read: shapes outside the plane, an
    // absent cell, a bad layer file. The wide cell runs through three outcomes: at --unit 1 its
    // 40000 units exceed the plane and it is refused, with --fit added to --unit 1000 it converts
    // at that unit, and --unit 5 is not offered.
    const Case cases[] = {
        {"outside the plane",
         {fixture("offset.gds"), out},
         2,
         "reaches outside the layout plane: its shapes lie from -190 to 1570 in x and from "
         "-240 to 1000 in y (in nanometres), and the plane spans 0 to 10000 on both axes. "
         "--fit moves it to 0, 0"},
        {"larger than the plane at the unit",
         {fixture("wide.gds"), out, "--unit", "1"},
         2,
         "--fit moves it"},
        {"fit from the largest unit",
         {fixture("wide.gds"), out, "--fit", "--unit", "1000"},
         0,
         "1 layout unit = 1000 nm"},
        {"a unit that is not offered",
         {fixture("wide.gds"), out, "--unit", "5"},
         1,
         "--unit takes 1, 10, 100 or 1000 (nm), not 5"},
        {"a cell by name", {fixture("hierarchy.gds"), out, "--cell", "SPARE"}, 0, ""},
        {"a cell placed by another", {fixture("hierarchy.gds"), out, "--cell", "LEAF"}, 0, ""},
        {"no such cell",
         {fixture("hierarchy.gds"), out, "--cell", "NONE"},
         2,
         "hierarchy.gds holds no cell named NONE."},
        {"a malformed layer file",
         {fixture("box.gds"), out, "--layers", folder.path("bad.lyp")},
         2,
         "bad.lyp is not a valid layer-properties file: line 1"},
        {"a missing layer file",
         {fixture("box.gds"), out, "--layers", folder.path("no.lyp")},
         2,
         "no.lyp cannot be read"},
        {"a gzip stream cut short",
         {folder.path("cut.gds.gz"), out},
         2,
         "cut.gds.gz cannot be read: its gzip stream is cut short."},
        {"import options on an export",
         {QStringLiteral(CROSMEL_EXAMPLES "/nmos.top"), folder.path("a.gds"), "--fit"},
         1,
         "--fit, --unit, --cell and --layers shape an import from GDSII"},
        {"an unknown option",
         {fixture("box.gds"), out, "--fits"},
         1,
         "unknown option --fits; did you mean --fit?"},
        {"a value missing", {fixture("box.gds"), out, "--cell"}, 1, "--cell needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one output name. Without the removal, the file of a case that converts
        // would still be there for the next one, which may expect none.
        QFile::remove(out);
        const BatchRun run = RunBatchCapturing(QStringList{Convert} + c.arguments);
        EXPECT_EQ(run.status, c.status) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(QLatin1String(c.error)))
            << run.standardError.toStdString();
        // An output exists exactly when the status is 0. The export case writes to a.gds instead,
        // and as it is refused, the check on out holds for it too.
        EXPECT_EQ(QFile::exists(out), c.status == 0);
    }
}

TEST(ConvertImport, ExportWritesTheLayerFileAndImportReadsItBack) {
    TempFolder folder;
    const QString gds = folder.path(QStringLiteral("nmos.gds"));
    const QString lyp = folder.path(QStringLiteral("nmos.lyp"));
    ASSERT_EQ(
        RunBatchCapturing({Convert, QStringLiteral(CROSMEL_EXAMPLES "/nmos.top"), gds}).status, 0);
    // The command was given the name of the GDSII file alone. The export puts the layer file
    // beside it, under the same base name with the extension .lyp.
    const Result<LayerStyles> styles = readLayerPropertiesFile(lyp);
    ASSERT_TRUE(std::holds_alternative<LayerStyles>(styles));
    const auto nmos = readLayout(QStringLiteral(CROSMEL_EXAMPLES "/nmos.top"));
    // One style for each mask: with equal counts, the loop below, which looks up a style for every
    // mask, leaves none unaccounted for.
    ASSERT_EQ(std::get<LayerStyles>(styles).size(), std::size_t(nmos->MaskCount));
    // Mask m is exported as layer m + 1 with datatype 0, so the first mask is looked up as 1/0 and
    // the second as 2/0.
    for (std::int16_t m = 0; m < nmos->MaskCount; ++m) {
        const LayerStyle& style = std::get<LayerStyles>(styles).at({std::int16_t(m + 1), 0});
        EXPECT_EQ(style.name, nmos->Masks[m].Name.trimmed());
        EXPECT_EQ(style.color, nmos->Masks[m].Color);
    }
    const QString back = folder.path(QStringLiteral("back.top"));
    ASSERT_EQ(RunBatchCapturing({Convert, gds, back, "--layers", lyp}).status, 0);
    // With the layer file given, names and colours return along with the shapes, so that even the
    // bytes agree.
    EXPECT_EQ(readFile(back), readFile(QStringLiteral(CROSMEL_EXAMPLES "/nmos.top")));

    // The layer file names and colours over the file's own properties.
    folder.write(QStringLiteral("other.lyp"),
                 "<layer-properties><properties><source>1/0@1</source><name>Renamed</name>"
                 "<fill-color>#102030</fill-color></properties></layer-properties>");
    ASSERT_EQ(RunBatchCapturing({Convert, gds, back, "--layers", folder.path("other.lyp")}).status,
              0);
    const auto renamed = readLayout(back);
    EXPECT_EQ(renamed->Masks[0].Name.trimmed(), QStringLiteral("Renamed"));
    // Colours are held with red in the lowest byte, the reverse of the written order: #102030 has
    // red 0x10, green 0x20 and blue 0x30, which gives 0x302010.
    EXPECT_EQ(renamed->Masks[0].Color, 0x302010);
    // The other layer file has an entry for 1/0 alone, so the second mask keeps the name that came
    // with the GDSII file.
    EXPECT_EQ(renamed->Masks[1].Name, nmos->Masks[1].Name);
}

TEST(ConvertImport, ExportsUnderSourceDateEpochAreTheSameBytes) {
    TempFolder folder;
    // The variable belongs to the whole process and has to be unset again before other tests run.
    // The checks up to that point are EXPECT and not ASSERT, so that a failure cannot skip the
    // unsetting.
    qputenv("SOURCE_DATE_EPOCH", "1767323045"); // 2026-01-02 03:04:05 UTC
    const QString top = QStringLiteral(CROSMEL_EXAMPLES "/nmos.top");
    // Both exports carry the same file name in different folders: the name cannot cause a
    // difference, while a folder path that found its way into the bytes would.
    const QString first = folder.path(QStringLiteral("a/nmos.gds"));
    const QString second = folder.path(QStringLiteral("b/nmos.gds"));
    QDir(folder.path()).mkdir(QStringLiteral("a"));
    QDir(folder.path()).mkdir(QStringLiteral("b"));
    EXPECT_EQ(RunBatchCapturing({Convert, top, first}).status, 0);
    EXPECT_EQ(RunBatchCapturing({Convert, top, second}).status, 0);
    qunsetenv("SOURCE_DATE_EPOCH");
    const QByteArray bytes = readFile(first);
    EXPECT_EQ(bytes, readFile(second));
    // BGNLIB: the modification and access dates, year first.
    const QByteArray stamp("\x07\xea\x00\x01\x00\x02\x00\x03\x00\x04\x00\x05", 12);
    // The dates start at byte 10, after the 6 bytes of the HEADER record and the 4 bytes that open
    // BGNLIB. Each date is six big-endian numbers of two bytes: 0x07ea is 2026, then 1, 2, 3, 4
    // and 5 for month, day, hour, minute and second. The first takes 12 bytes, so the second
    // starts at 22. The length is passed to stamp because its zero bytes would otherwise end the
    // string.
    EXPECT_EQ(bytes.mid(10, 12), stamp);
    EXPECT_EQ(bytes.mid(22, 12), stamp);
}

} // namespace

namespace {

// One layer expected in a column of the simulated structure. Columns list their layers from the
// substrate upwards, and a thickness of 1 matches 0.1 um: GateOxide_4nm has 0.04 and
// Dielectric1_0.4um has 4.
struct Layer {
    const char* type;
    const char* title;
    double thickness;
};

TEST(ConvertImport, TheOpenKitExampleConvertsAndRunsItsRoute) {
    // The commands of the README: the cell made by make-fixtures.py, moved into the plane and
    // named by the kit's layer file, is the committed layout beside the route.
    TempFolder folder;
    // The path has no extension; the cell, its layer file, the committed layout and the route
    // differ only in the one appended below.
    const QString examples = QStringLiteral(CROSMEL_EXAMPLES "/pdk130-inverter");
    const QString top = folder.path(QStringLiteral("pdk130-inverter.top"));
    const BatchRun convert = RunBatchCapturing(
        {Convert, examples + ".gds", top, "--fit", "--layers", examples + ".lyp"});
    ASSERT_EQ(convert.status, 0) << convert.standardError.toStdString();
    EXPECT_EQ(convert.standardError, "crosmel: note: pdk130_inv_1: moved by 190, 240 nm.\n");
    EXPECT_EQ(readFile(top), readFile(examples + ".top"));

    // The route goes beside the converted layout under the same base name, so the simulation takes
    // the layout made just now and not the committed one.
    folder.write(QStringLiteral("pdk130-inverter.sim"), readFile(examples + ".sim"));
    const BatchRun run = RunBatchCapturing(
        {"--simulate", folder.path("pdk130-inverter.sim"), "--cut", "250,800", "--json", "-"});
    ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
    const QJsonObject json = run.json();
    // Together with the empty list of messages this shows that the route ran through: a run that
    // stopped early would have counted fewer steps.
    EXPECT_EQ(json[u"steps_executed"].toInt(), 34);
    EXPECT_EQ(json[u"messages"].toArray(), QJsonArray());
    // The index is the position in the columns array of the JSON output, and where merely labels a
    // failure.
    struct Column {
        const char* where;
        int index;
        std::vector<Layer> layers;
    };
    const Column columns[] = {
        {"trench isolation",
         0,
         {{"p", "Substrate_1.5um_unit0.1um", 12},
          {"O", "TrenchOxide_0.3um", 2},
          {"n", "", 1},
          {"O", "Dielectric1_0.4um", 4},
          {"O", "Dielectric2_0.4um", 4}}},
        {"source contact",
         250,
         {{"p", "Substrate_1.5um_unit0.1um", 14},
          {"n", "", 1},
          {"M", "LiconFill", 4},
          {"M", "LocalInterconnect_0.1um", 1},
          {"O", "Dielectric2_0.4um", 4}}},
        {"gate",
         550,
         {{"p", "Substrate_1.5um_unit0.1um", 15},
          {"O", "GateOxide_4nm", 0.04},
          {"n", "Poly_0.18um", 0.8},
          {"n", "", 1},
          {"O", "Dielectric1_0.4um", 4},
          {"O", "Dielectric2_0.4um", 4}}},
    };
    const QJsonArray structure = json[u"columns"].toArray();
    for (const Column& c : columns) {
        SCOPED_TRACE(c.where);
        // An index past the end of the array would give an undefined value and from it an empty
        // list of layers, which the size check below turns into a failure instead of a bad access.
        const QJsonArray layers = structure[c.index].toObject()[u"layers"].toArray();
        ASSERT_EQ(layers.size(), static_cast<qsizetype>(c.layers.size()));
        for (std::size_t i = 0; i < c.layers.size(); ++i) {
            const QJsonObject layer = layers[static_cast<qsizetype>(i)].toObject();
            EXPECT_EQ(layer[u"type"].toString(), QLatin1String(c.layers[i].type));
            EXPECT_EQ(layer[u"title"].toString(), QLatin1String(c.layers[i].title));
            // Thicknesses are computed and pass through JSON as numbers, so they are compared with
            // a tolerance, one far below the thinnest layer here, 0.04.
            EXPECT_NEAR(layer[u"thickness"].toDouble(), c.layers[i].thickness, 1e-6);
        }
    }
}

} // namespace
