/*
 * Checks how GDSII bytes are read, from single reals up to whole libraries. The tests on streams
 * build them with GdsBuilder or load a fixture, pass the bytes to readGdsBytes and look at the
 * variant that comes back, which holds either a GdsLibrary or a Fault. Refusals are told apart by
 * their text, so a changed message breaks these tests as surely as a changed rule. References
 * between cells go one step further: a library that reads without fault is handed to gdsTopCells
 * and flattenGdsCell, which must find the cycles in it.
 */
#include "gds/GdsReader.h"

#include "gds/GdsFlatten.h"
#include "gds/GdsRecords.h"
#include "support/GdsBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <QFile>
#include <vector>

using namespace crosmel;

namespace {

// The content under test comes from byte arrays, so this path serves to check that a fault begins
// with the name of its file.
const QString Path = QStringLiteral("/work/cell.gds");

// A fixture that cannot be opened gives an empty array, which the caller has to assert against, or
// a missing file would pass for a stream of no bytes.
QByteArray fixtureBytes(const char* name) {
    QFile file(QStringLiteral(CROSMEL_TEST_DATA "/gds/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fault of reading the bytes, or an empty text when they were read.
QString readFault(const QByteArray& bytes) {
    // The result stays in a named variable because get_if points into it, and the text is copied
    // out before it ends.
    const Result<GdsLibrary> read = readGdsBytes(bytes, Path);
    if (const Fault* fault = std::get_if<Fault>(&read))
        return fault->text;
    return {};
}

TEST(GdsReader, RealsKeepTheirValueBothWays) {
    // The list mixes the sizes of units with angles, a negative value and zero. Zero has no
    // leading digit to normalise, so it is an edge case of the encoding.
    for (const double value : {1e-3, 1e-9, 1e-8, 0.5, 1.5, 90.0, 270.0, -45.0, 0.0, 1e10}) {
        SCOPED_TRACE(value);
        // Encoding comes first and decoding second, so this line alone would miss an error made
        // the same way in both directions. The fixed bytes after the loop pin the encoding itself:
        // exponent byte 3e is 62, or 16 to the power -2 after taking off 64, and the fraction is
        // 0.256, giving 0.256 / 256 = 0.001.
        EXPECT_DOUBLE_EQ(gdsRealValue(gdsRealBytes(value).constData()), value);
    }
    // 1e-3 as gdspy and other writers store it.
    EXPECT_EQ(gdsRealBytes(1e-3).toHex(), "3e4189374bc6a7f0");
}

// A fixture used here has to end right at its ENDLIB. Bytes after that record are ignored, so a
// cut among them would still read and fail the test.
TEST(GdsReader, EveryTruncationOfAFixtureIsRefused) {
    for (const char* name : {"hierarchy.gds", "array.gds", "path.gds", "sharp.gds", "box.gds"}) {
        const QByteArray bytes = fixtureBytes(name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        // The whole fixture must read first; otherwise the refusals below could come from a fault
        // that has nothing to do with the cut.
        EXPECT_EQ(readFault(bytes), QString()) << name;
        // Size 0 is included, so empty input is covered, and the full size is left out because it
        // was accepted above.
        for (qsizetype size = 0; size < bytes.size(); ++size) {
            const QString fault = readFault(bytes.left(size));
            // The text stops at "not a" because a short cut may lose the header and give "is not a
            // GDSII file", while a longer one gives "is not a valid GDSII file". ASSERT ends the
            // test at the first wrong cut instead of reporting thousands.
            ASSERT_TRUE(fault.startsWith(Path + QStringLiteral(" is not a")))
                << name << " cut at " << size << ": " << fault.toStdString();
        }
    }
}

// Each case damages one thing after a good library header and names the part of the fault that
// must appear. The header from library() is 62 bytes long, so the first record of a body starts at
// byte 62; a header of another length would shift the offsets in the first two faults.
TEST(GdsReader, CorruptedStreamsAreRefusedWithTheirFault) {
    using R = GdsRecord;
    using D = GdsData;
    struct Case {
        const char* name;
        std::function<void(GdsBuilder&)> body; // the records after the library's header
        const char* fault;
    };
    // Raw records are appended with an explicit size because they contain zero bytes, at which a
    // plain C string would end. The first two bytes are the record's length: 0x0005 is odd, and
    // 0x0040 promises 64 bytes where only the 4 appended here and the library's end follow.
    const std::vector<Case> cases = {
        {"odd record length", [](GdsBuilder& b) { b.data.append("\x00\x05\x05\x02\x00", 5); },
         "the record at byte 62 has the length 5"},
        {"record past the end", [](GdsBuilder& b) { b.data.append("\x00\x40\x05\x02", 4); },
         "the record at byte 62 runs past the end of the file"},
        {"layer of the wrong type",
         [](GdsBuilder& b) { b.cell("A").record(R::Boundary, D::None).longs(R::Layer, {1}); },
         "has data of the wrong type or size"},
        {"coordinates without their pair",
         [](GdsBuilder& b) {
             // Three numbers of 4 bytes make 12 bytes, which is not a multiple of the 8 that one
             // point takes.
             b.cell("A").record(R::Boundary, D::None).longs(R::Xy, {0, 0, 1});
         },
         "has data of the wrong type or size"},
        {"boundary of three points",
         [](GdsBuilder& b) {
             // Six numbers are three points. The last repeats the first, so the outline is closed
             // and the count of points is its fault.
             b.cell("A").boundary(1, 0, {0, 0, 10, 0, 0, 0}).endCell();
         },
         "begins a boundary of fewer than 4 points"},
        {"element without ENDEL",
         [](GdsBuilder& b) { b.cell("A").record(R::Boundary, D::None).endCell(); },
         "comes before the element's ENDEL"},
        {"reference to a missing cell",
         [](GdsBuilder& b) { b.cell("A").sref("B", 0, 0).endCell(); },
         "refers to the cell B, which the file does not hold"},
        {"two cells of one name", [](GdsBuilder& b) { b.cell("A").endCell().cell("A"); },
         "names a second cell A"},
        {"array without columns",
         [](GdsBuilder& b) { b.cell("B").endCell().cell("A").aref("B", 0, 1, 10).endCell(); },
         "begins an array of 0 columns and 1 rows"},
        {"shape outside a cell", [](GdsBuilder& b) { b.square(1, 0, 0, 10); },
         "belongs inside a cell"},
        {"property value without attribute",
         [](GdsBuilder& b) { b.cell("A").record(R::Boundary, D::None).text(R::PropValue, "x"); },
         "gives a property value without its attribute"},
        {"zero magnification",
         [](GdsBuilder& b) {
             // The reference is left without its ENDEL, so the magnification has to be refused at
             // its own record. A later check would report the missing ENDEL instead.
             b.cell("B").endCell().cell("A").record(R::Sref, D::None).text(R::Sname, "B");
             b.real(R::Mag, 0.0);
         },
         "gives the magnification 0"},
        {"path of end type 3",
         [](GdsBuilder& b) {
             // The element is otherwise complete, with two points and an ENDEL, which leaves the
             // end type as the only thing to refuse.
             b.cell("A").record(R::Path, D::None).shorts(R::PathType, {3});
             b.longs(R::Xy, {0, 0, 10, 0}).endElement().endCell();
         },
         "begins a path of end type 3"},
        {"no ENDLIB", [](GdsBuilder& b) { b.cell("A").endCell(); }, "it ends before ENDLIB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdsBuilder builder;
        builder.library();
        c.body(builder);
        // The comparison is by content, through QByteArray, since two char pointers would compare
        // addresses. The text must stay equal to the last case's fault, or that stream would get
        // its ENDLIB and read without fault.
        if (QByteArray(c.fault) != "it ends before ENDLIB")
            builder.endLibrary();
        const QString fault = readFault(builder.data);
        EXPECT_TRUE(fault.startsWith(Path + QStringLiteral(" is not a valid GDSII file: ")))
            << fault.toStdString();
        // The expected text is only a part of the message, so the cases need not spell out the
        // details around it.
        EXPECT_TRUE(fault.contains(QLatin1String(c.fault))) << fault.toStdString();
    }
    // Bytes that lack the header get a message of their own, without the word "valid", and here
    // the whole text is compared.
    EXPECT_EQ(readFault("not a GDSII file"),
              Path + QStringLiteral(" is not a GDSII file: it does not begin with a GDSII "
                                    "header."));
}

// Reading accepts a cycle, as each name it refers to exists. The fault comes from the steps that
// follow references: TOP places A, A places B, and B places A again.
TEST(GdsReader, CellsThatPlaceThemselvesAreRefused) {
    GdsBuilder builder;
    builder.library();
    builder.cell("TOP").sref("A", 0, 0).endCell();
    builder.cell("A").square(1, 0, 0, 10).sref("B", 0, 0).endCell();
    builder.cell("B").sref("A", 5, 5).endCell();
    builder.endLibrary();
    const Result<GdsLibrary> read = readGdsBytes(builder.data, Path);
    ASSERT_TRUE(std::holds_alternative<GdsLibrary>(read));
    const GdsLibrary& library = std::get<GdsLibrary>(read);
    // TOP is placed by no other cell, so a top cell does exist. The cycle below it must still be
    // found, and the fault names A, the first cell met a second time on the way down from TOP.
    const auto tops = gdsTopCells(library, Path);
    ASSERT_TRUE(std::holds_alternative<Fault>(tops));
    EXPECT_EQ(std::get<Fault>(tops).text,
              Path + QStringLiteral(" is not a valid GDSII file: the cell A places itself."));
    // Index 1 is A, a cell within the cycle. Flattening is called without regard to the fault
    // above, so it has to detect the cycle by itself rather than descend without end.
    const auto flat = flattenGdsCell(library, 1, Path);
    EXPECT_TRUE(std::holds_alternative<Fault>(flat));

    // Two cells that only place each other leave no top cell.
    GdsBuilder loop;
    loop.library().cell("A").sref("B", 0, 0).endCell().cell("B").sref("A", 0, 0).endCell();
    loop.endLibrary();
    const auto loopTops = gdsTopCells(std::get<GdsLibrary>(readGdsBytes(loop.data, Path)), Path);
    ASSERT_TRUE(std::holds_alternative<Fault>(loopTops));
    // This is another fault than the one above: with A and B each placed by the other, there is no
    // cell to start from.
    EXPECT_TRUE(std::get<Fault>(loopTops).text.contains(QLatin1String("no cell that no other")));
}

TEST(GdsReader, TextNodesAndUnknownRecordsArePassedOver) {
    using R = GdsRecord;
    GdsBuilder builder;
    builder.library();
    builder.cell("A");
    // The node has a layer and a point of its own, on layer 1, so the test would notice if they
    // leaked into the boundary that follows on layer 2.
    builder.record(R::Node, GdsData::None).shorts(R::Layer, {1}).longs(R::Xy, {0, 0});
    builder.endElement();
    builder.record(R::Boundary, GdsData::None).shorts(R::Layer, {2}).shorts(R::Datatype, {0});
    builder.record(static_cast<R>(0x26), GdsData::Int16, QByteArray(2, '\0')); // ELFLAGS
    builder.longs(R::Xy, {0, 0, 10, 0, 10, 10, 0, 0}).endElement();
    builder.endCell().endLibrary();
    builder.data.append(QByteArray(100, '\0')); // padding after ENDLIB, as tape files have
    const Result<GdsLibrary> read = readGdsBytes(builder.data, Path);
    ASSERT_TRUE(std::holds_alternative<GdsLibrary>(read));
    const GdsLibrary& library = std::get<GdsLibrary>(read);
    ASSERT_EQ(library.cells.size(), 1u);
    ASSERT_EQ(library.cells[0].shapes.size(), 1u);
    // Layer 2 shows that the one shape kept is the boundary and that the record in its middle did
    // not disturb it.
    EXPECT_EQ(library.cells[0].shapes[0].layer, 2);
}

// Boundaries and boxes of the plainest records are taken in one step, all others record by
// record: every way of writing the same shape reads the same.
TEST(GdsReader, AShapeReadsTheSameHoweverItsRecordsAreWritten) {
    using R = GdsRecord;
    using Write = std::function<void(GdsBuilder&)>;
    // The parts of a shape are kept as separate functions, so that a case can reorder, drop or
    // replace one record and leave the others as they are.
    const Write boundary = [](GdsBuilder& b) { b.record(R::Boundary, GdsData::None); };
    const Write layer = [](GdsBuilder& b) { b.shorts(R::Layer, {7}); };
    const Write datatype = [](GdsBuilder& b) { b.shorts(R::Datatype, {3}); };
    const Write xy = [](GdsBuilder& b) { b.longs(R::Xy, {0, 0, 10, 0, 10, 20, 0, 20, 0, 0}); };
    const Write end = [](GdsBuilder& b) { b.endElement(); };
    // The data type is 3 unless a case says otherwise; the case without a data type record expects
    // 0.
    struct Case {
        const char* name;
        std::vector<Write> records;
        std::int16_t datatype = 3;
    };
    const Case cases[] = {
        {"plain", {boundary, layer, datatype, xy, end}},
        {"a box with its box type",
         {[](GdsBuilder& b) { b.record(R::Box, GdsData::None); }, layer,
          [](GdsBuilder& b) { b.shorts(R::BoxType, {3}); }, xy, end}},
        {"the data type first", {boundary, datatype, layer, xy, end}},
        {"no data type", {boundary, layer, xy, end}, 0},
        {"a layer record of two values",
         {boundary,
          [](GdsBuilder& b) {
              // The first value counts: the shape must end up on layer 7, and the 9 is dropped.
              b.shorts(R::Layer, {7, 9});
          },
          datatype, xy, end}},
        {"the points in two records",
         {boundary, layer, datatype,
          [](GdsBuilder& b) {
              // Two points here and three in the next record must join into the same five points,
              // in order. Neither record is a closed outline alone.
              b.longs(R::Xy, {0, 0, 10, 0});
          },
          [](GdsBuilder& b) {
              b.longs(R::Xy, {10, 20, 0, 20, 0, 0});
          },
          end}},
        {"an unknown record before ENDEL",
         {boundary, layer, datatype, xy,
          [](GdsBuilder& b) {
              b.record(static_cast<R>(0x26), GdsData::Int16, QByteArray(2, '\0'));
          },
          end}},
        {"an ENDEL with data",
         {boundary, layer, datatype, xy,
          [](GdsBuilder& b) { b.record(R::EndEl, GdsData::Int16, QByteArray(2, '\0')); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdsBuilder builder;
        builder.library().cell("A");
        for (const Write& write : c.records)
            write(builder);
        builder.endCell().endLibrary();
        const Result<GdsLibrary> read = readGdsBytes(builder.data, Path);
        ASSERT_TRUE(std::holds_alternative<GdsLibrary>(read));
        const GdsLibrary& library = std::get<GdsLibrary>(read);
        ASSERT_EQ(library.cells.size(), 1u);
        ASSERT_EQ(library.cells[0].shapes.size(), 1u);
        const GdsShape& shape = library.cells[0].shapes[0];
        EXPECT_EQ(shape.layer, 7);
        EXPECT_EQ(shape.datatype, c.datatype);
        std::vector<std::int32_t> coordinates;
        // The points are laid out as x, y, x, y so that one comparison covers their count, order
        // and values.
        for (const GdsPoint& point : shape.points)
            coordinates.insert(coordinates.end(), {point.x, point.y});
        EXPECT_EQ(coordinates, (std::vector<std::int32_t>{0, 0, 10, 0, 10, 20, 0, 20, 0, 0}));
        EXPECT_TRUE(shape.properties.empty());
    }
}

} // namespace
