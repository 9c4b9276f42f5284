/*
 * Drives the GDSII import to its limits and checks the exact wording of its refusals. Most tests
 * put together a stream in memory with GdsBuilder, parse it with read and import one cell; a few
 * build or change the GdsLibrary by hand to reach shapes directly. importFault takes the last cell
 * of the library, so the cell under test has to be added after the cells it places. Further tests
 * cover the letters allowed in names and the unpacking of gzip streams.
 */
#include "gds/GdsFile.h"
#include "gds/GdsProperties.h"
#include "gds/GdsReader.h"
#include "gds/GzipStream.h"
#include "support/GdsBuilder.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace crosmel;

namespace {

// Fault texts begin with this path. The name cases further down spell it out inside their
// literals, so a change here has to be made there too.
const QString Path = QStringLiteral("/work/big.gds");

GdsLibrary read(const GdsBuilder& builder) {
    const Result<GdsLibrary> library = readGdsBytes(builder.data, Path);
    // A stream that cannot be read is reported as a test failure of its own, since a function that
    // returns a value cannot use a fatal ASSERT. The caller then goes on with an empty library.
    if (const Fault* fault = std::get_if<Fault>(&library)) {
        ADD_FAILURE() << fault->text.toStdString();
        return {};
    }
    return std::get<GdsLibrary>(library);
}

// The fault of importing the library's last cell, or an empty text.
QString importFault(const GdsLibrary& library) {
    // The library must hold at least one cell, or the index would be -1.
    const Result<GdsLayout> imported =
        importGdsCell(library, static_cast<int>(library.cells.size()) - 1, Path);
    if (const Fault* fault = std::get_if<Fault>(&imported))
        return fault->text;
    return {};
}

// A cell UNIT with one square, placed by TOP as an array of this many columns.
GdsLibrary squares(int count) {
    GdsBuilder builder;
    builder.library().cell("UNIT").square(1, 0, 0, 1).endCell();
    // The column count is stored in 16 bits, so count may be at most 32767; the largest used here
    // is 10002.
    builder.cell("TOP").aref("UNIT", static_cast<std::int16_t>(count), 1, 0).endCell();
    return read(builder.endLibrary());
}

// 10001 squares go in and 10002 are refused. Listing the top cells has no such limit: it still
// reports the full count of 10002.
TEST(GdsLimits, AtMostMaxAreasAreas) {
    EXPECT_EQ(importFault(squares(MaxAreas)), QString());
    EXPECT_EQ(importFault(squares(MaxAreas + 1)),
              Path + QStringLiteral(" cannot be imported: it holds more than 10001 areas."));
    const auto tops = gdsTopCells(squares(MaxAreas + 1), Path);
    EXPECT_EQ(std::get<std::vector<GdsTopCell>>(tops).front().areaCount, MaxAreas + 1);
}

// A path that crosses itself once, as a cross of two pieces, on layer 2.
GdsShape crossingPath() {
    GdsShape shape;
    shape.kind = GdsShapeKind::Path;
    shape.layer = 2;
    shape.width = 10;
    // The first leg runs from (0, 0) to (100, 100) and the third from (100, 0) to (0, 100), so
    // they cross at (50, 50).
    shape.points = {{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    return shape;
}

TEST(GdsLimits, APathSplitIntoPiecesCountsEachPieceAsAnArea) {
    // 10000 squares and one path make 10001 areas, which would just fit if the path counted once.
    // Its 8 pieces add 7 more, and only these break the limit, so the fault names them.
    GdsLibrary library = squares(MaxAreas - 1);
    library.cells.back().shapes.push_back(crossingPath());
    EXPECT_EQ(importFault(library),
              Path + QStringLiteral(" cannot be imported: it holds more than 10001 areas, "
                                    "counting the 7 further pieces of paths that overlap "
                                    "themselves."));
    // Without the array TOP holds the path alone, which shows the 8 pieces behind the 7 further
    // ones in the fault. TOP is cell 1, after UNIT.
    library.cells.back().references.clear();
    const Result<GdsLayout> imported = importGdsCell(library, 1, Path);
    ASSERT_TRUE(std::holds_alternative<GdsLayout>(imported));
    EXPECT_EQ(std::get<GdsLayout>(imported).areas.size(), 8u);
}

TEST(GdsLimits, APathInPiecesGivesItsNameToTheFirst) {
    GdsShape named = crossingPath();
    named.properties = {{GdsAreaNameAttribute, "cross"}, {GdsMaskNameAttribute, "metal"}};
    GdsLibrary library;
    library.cells.push_back({"TOP", {named}, {}});
    const Result<GdsLayout> imported = importGdsCell(library, 0, Path);
    ASSERT_TRUE(std::holds_alternative<GdsLayout>(imported));
    const GdsLayout& layout = std::get<GdsLayout>(imported);
    ASSERT_EQ(layout.masks.size(), 1u);
    EXPECT_EQ(layout.masks[0].Name, QStringLiteral("metal"));
    ASSERT_GE(layout.areas.size(), 2u);
    EXPECT_EQ(areaNameOf(layout, layout.areas[0]), QStringLiteral("cross"));
    // The later pieces carry no name and are numbered by their place, so the second piece is "2".
    // They still share the one mask named by the path's property.
    for (std::size_t i = 1; i < layout.areas.size(); ++i) {
        EXPECT_EQ(areaNameOf(layout, layout.areas[i]), QString::number(i + 1));
        EXPECT_EQ(layout.areas[i].maskIndex, 0);
    }
}

TEST(GdsLimits, APathThatCrossesItselfTooOftenIsRefused) {
    // A zigzag of 4000 teeth laid over itself four times: millions of crossings to join.
    GdsShape zigzag = crossingPath();
    // Only the points are replaced; the width of 10 and layer 2 stay, and the fault text names
    // that layer.
    zigzag.points.clear();
    for (int lap = 0; lap < 4; ++lap) {
        // Odd laps run backwards, and adding lap to k makes up for the reversal, so every lap
        // visits the same points. Lap 0 ends at (39990, 1000) and lap 1 starts there, then goes to
        // (39980, 0), which lap 0 passed as its last point but one. Four laps of 4000 give the
        // 16000 points in the fault.
        for (int k = 0; k < 4000; ++k)
            zigzag.points.push_back({(lap % 2 ? 3999 - k : k) * 10, (k + lap) % 2 * 1000});
    }
    GdsLibrary library;
    library.cells.push_back({"TOP", {zigzag}, {}});
    EXPECT_EQ(importFault(library),
              Path + QStringLiteral(" cannot be imported: a path of 16000 points on layer 2/0 "
                                    "overlaps itself, and its pieces cross each other too "
                                    "often to be joined."));
}

TEST(GdsLimits, HugeArraysOfArraysAreRefusedWithoutMakingThem) {
    GdsBuilder builder;
    builder.library().cell("UNIT").square(1, 0, 0, 1).endCell();
    // ROW alone stands for 32767 x 32767, over a thousand million squares, and TOP repeats it as
    // often again, about 1.15e18 in all. The count has to come from multiplying, since placing
    // them one by one would not end in useful time.
    builder.cell("ROW").aref("UNIT", 32767, 32767, 1).endCell();
    builder.cell("EMPTY").endCell();
    builder.cell("NOTHING").aref("EMPTY", 32767, 32767, 1).endCell();
    // The array of NOTHING stands beside that of ROW, so a huge array without areas must not hide
    // the one that has them.
    builder.cell("TOP").aref("ROW", 32767, 32767, 1).aref("NOTHING", 32767, 32767, 1).endCell();
    const GdsLibrary library = read(builder.endLibrary());
    EXPECT_TRUE(importFault(library).contains(QLatin1String("more than 10001 areas")));

    // Arrays of cells without areas add nothing, however large.
    GdsBuilder empty;
    empty.library().cell("EMPTY").endCell();
    empty.cell("NOTHING").aref("EMPTY", 32767, 32767, 1).endCell();
    empty.cell("TOP").aref("NOTHING", 32767, 32767, 1).endCell();
    EXPECT_EQ(importFault(read(empty.endLibrary())), QString());
}

TEST(GdsLimits, AtMostMaxVerticesInOnePolygon) {
    // The same outline is tried with 16383 vertices, which must go in, and with 16384, which must
    // not.
    for (const int vertices : {GdsMaxVertices, GdsMaxVertices + 1}) {
        SCOPED_TRACE(vertices);
        // A boundary longer than one XY record holds goes on in a second one.
        GdsBuilder builder;
        builder.library().cell("TOP").record(GdsRecord::Boundary, GdsData::None);
        // A record's length is a 16-bit number of bytes and a point takes 8, so 6000 points, or
        // 48000 bytes, fit in one record. The loops include the closing point: 16383 vertices make
        // 16384 points, in records of 6000, 6000 and 4384.
        for (int first = 0; first <= vertices; first += 6000) {
            QByteArray xy;
            for (int v = first; v <= std::min(vertices, first + 5999); ++v) {
                // The last point returns to (0, 0) and closes the outline. The others alternate
                // between y = 0 and y = 1, so no three in a row lie on one line.
                const std::int32_t x = v == vertices ? 0 : v;
                const std::int32_t y = v == vertices ? 0 : v % 2;
                for (const std::int32_t value : {x, y}) {
                    char raw[4];
                    // GDSII stores its integers with the high byte first, whatever the order of
                    // the machine running the test.
                    qToBigEndian(value, raw);
                    xy.append(raw, 4);
                }
            }
            builder.record(GdsRecord::Xy, GdsData::Int32, xy);
        }
        builder.endElement().endCell().endLibrary();
        const QString fault = importFault(read(builder));
        if (vertices == GdsMaxVertices)
            EXPECT_EQ(fault, QString());
        else
            EXPECT_EQ(fault, Path + QStringLiteral(" cannot be imported: it holds a polygon of "
                                                   "16384 vertices, more than the 16383 a "
                                                   "layout area can hold."));
    }
}

// 8000 points give an outline of 16000 vertices, below the 16383 allowed for one polygon, and 300
// areas are far below 10001. Only the sum of 4800000 vertices goes past 4194304, so no other limit
// can answer first.
TEST(GdsLimits, LongPathsRepeatedByAnArrayAreRefusedBeforeTheyFillTheMemory) {
    // 300 outlines of 16000 vertices from a file of 64 kB.
    GdsBuilder builder;
    builder.library().cell("PATH").record(GdsRecord::Path, GdsData::None);
    builder.longs(GdsRecord::Width, {10});
    QByteArray xy;
    for (std::int32_t v = 0; v < 8000; ++v) {
        for (const std::int32_t value : {v, 0}) {
            char raw[4];
            qToBigEndian(value, raw);
            xy.append(raw, 4);
        }
    }
    // The 8000 points take 64000 bytes, which still fit in a single record.
    builder.record(GdsRecord::Xy, GdsData::Int32, xy).endElement().endCell();
    builder.cell("TOP").aref("PATH", 300, 1, 0).endCell().endLibrary();
    EXPECT_EQ(importFault(read(builder)),
              Path + QStringLiteral(" cannot be imported: its polygons hold more than 4194304 "
                                    "vertices in all."));
}

// The magnifications multiply to 1e120, which a double can still hold, so the refusal has to come
// from the check against 1e15 and not from an overflow to infinity.
TEST(GdsLimits, NestedMagnificationsBeyondEveryCoordinateAreRefused) {
    // 40 levels, each placing the one below magnified 1000 times and turned by 90 degrees.
    GdsBuilder builder;
    builder.library().cell("C0").square(1, 1, 1, 1).endCell();
    for (int level = 1; level <= 40; ++level) {
        builder.cell(QByteArray("C") + QByteArray::number(level));
        builder.record(GdsRecord::Sref, GdsData::None);
        builder.text(GdsRecord::Sname, QByteArray("C") + QByteArray::number(level - 1));
        // In a GDSII element the transformation flags come before the magnification and the angle.
        // Both flag bytes are zero, so nothing is mirrored.
        builder.record(GdsRecord::Strans, GdsData::BitArray, QByteArray(2, '\0'));
        builder.real(GdsRecord::Mag, 1000.0).real(GdsRecord::Angle, 90.0);
        builder.longs(GdsRecord::Xy, {0, 0}).endElement().endCell();
    }
    EXPECT_EQ(importFault(read(builder.endLibrary())),
              Path + QStringLiteral(" cannot be imported: its placements take a shape beyond "
                                    "1e+15 nanometres."));
}

TEST(GdsLimits, PathPulledBackOverItsWholeLengthKeepsItsSides) {
    GdsBuilder builder;
    builder.library().cell("TOP").record(GdsRecord::Path, GdsData::None);
    builder.shorts(GdsRecord::PathType, {4}).longs(GdsRecord::Width, {20});
    builder.longs(GdsRecord::BgnExtn, {-100}).longs(GdsRecord::EndExtn, {0});
    builder.longs(GdsRecord::Xy, {0, 0, 100, 0}).endElement().endCell().endLibrary();
    const auto imported = importGdsCell(read(builder), 0, Path);
    ASSERT_TRUE(std::holds_alternative<GdsLayout>(imported));
    const GdsLayout& layout = std::get<GdsLayout>(imported);
    const std::span<const double> points = layout.pointsOf(layout.areas.front());
    // A span has no comparison of its own, so the points are copied into a vector. The expected
    // list is four corners, equal in pairs, and the closing point.
    EXPECT_EQ(std::vector<double>(points.begin(), points.end()),
              (std::vector<double>{100, 10, 100, 10, 100, -10, 100, -10, 100, 10}));
}

TEST(GdsLimits, AtMostMaxMasksLayers) {
    GdsBuilder builder;
    builder.library().cell("TOP");
    // Layers 1 to 10001 give one square and one mask each, exactly the most areas and the most
    // masks. The text on layer 20000 adds a mask but no area, so the limit on masks is the only
    // one exceeded.
    for (int layer = 1; layer <= MaxAreas; ++layer)
        builder.square(static_cast<std::int16_t>(layer), 0, 0, 1);
    // A text that names a mask makes one more.
    builder.record(GdsRecord::Text, GdsData::None).shorts(GdsRecord::Layer, {20000});
    builder.longs(GdsRecord::Xy, {0, 0}).shorts(GdsRecord::PropAttr, {GdsMaskNameAttribute});
    builder.text(GdsRecord::PropValue, "extra").endElement();
    builder.endCell().endLibrary();
    EXPECT_EQ(importFault(read(builder)),
              Path + QStringLiteral(" cannot be imported: it holds 10002 layers, more than the "
                                    "10001 masks a layout can hold."));
}

} // namespace

namespace {

// A cell with one square on layer 5 whose properties name the mask and the area.
GdsLibrary namedSquare(const QByteArray& mask, const QByteArray& area) {
    GdsBuilder builder;
    builder.library().cell("TOP").record(GdsRecord::Boundary, GdsData::None);
    builder.shorts(GdsRecord::Layer, {5}).shorts(GdsRecord::Datatype, {0});
    builder.longs(GdsRecord::Xy, {0, 0, 10, 0, 10, 10, 0, 0});
    // The value record has to follow its attribute record directly, as the two together make one
    // property.
    builder.shorts(GdsRecord::PropAttr, {GdsAreaNameAttribute}).text(GdsRecord::PropValue, area);
    builder.shorts(GdsRecord::PropAttr, {GdsMaskNameAttribute}).text(GdsRecord::PropValue, mask);
    builder.endElement().endCell().endLibrary();
    return read(builder);
}

TEST(GdsNames, NamesAreReadAsUtf8AndStoredInLatin1Letters) {
    // Bytes that are not valid UTF-8, such as a lone E9 before a "t", are taken as Latin-1. A
    // letter outside Latin-1 is replaced by its base letter where it has one, so U+0151 becomes
    // "o"; otherwise the import is refused. The fault then quotes the whole name but singles out
    // the letter that failed, U+03A9 and not the convertible U+0150 before it.
    struct Case {
        const char* name;
        QByteArray mask;
        QByteArray area;
        QString maskName; // empty: refused
        QString fault;
    };
    const Case cases[] = {
        {"UTF-8", "M\xc3\xa9tal", "Gate", QStringLiteral(u"M\u00e9tal"), {}},
        {"Latin-1 bytes, as the export writes them",
         "M\xe9tal",
         "Gate",
         QStringLiteral(u"M\u00e9tal"),
         {}},
        {"a letter outside Latin-1", "Poly\xc5\x91", "Gate", QStringLiteral("Polyo"), {}},
        {"a mask name without Latin-1 letters",
         "\xce\xa9",
         "Gate",
         {},
         QStringLiteral(u"/work/big.gds cannot be imported: the mask of layer 5/0 is named "
                        u"\"\u03a9\", and Latin-1 has no letter for \"\u03a9\".")},
        {"a convertible letter before one without",
         "\xc5\x90\xce\xa9",
         "Gate",
         {},
         QStringLiteral(u"/work/big.gds cannot be imported: the mask of layer 5/0 is named "
                        u"\"\u0150\u03a9\", and Latin-1 has no letter for \"\u03a9\".")},
        {"an area name without Latin-1 letters",
         "Poly",
         "\xc5\x81",
         {},
         QStringLiteral(u"/work/big.gds cannot be imported: an area on layer 5/0 is named "
                        u"\"\u0141\", and Latin-1 has no letter for \"\u0141\".")},
        {"the mask's name is told before the area's",
         "\xce\xa9",
         "\xc5\x81",
         {},
         QStringLiteral(u"/work/big.gds cannot be imported: the mask of layer 5/0 is named "
                        u"\"\u03a9\", and Latin-1 has no letter for \"\u03a9\".")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<GdsLayout> imported = importGdsCell(namedSquare(c.mask, c.area), 0, Path);
        // An empty mask name marks a case that must be refused, and only then is the fault text
        // compared.
        if (c.maskName.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<Fault>(imported));
            EXPECT_EQ(std::get<Fault>(imported).text, c.fault);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<GdsLayout>(imported));
        EXPECT_EQ(std::get<GdsLayout>(imported).masks.front().Name, c.maskName);
    }
}

// Packs the bytes as one complete gzip member, so members can be joined, cut or damaged by the
// cases below.
QByteArray gzipped(const QByteArray& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                           Z_DEFAULT_STRATEGY),
              Z_OK);
    // deflateBound gives the largest size the output can take and needs the initialised stream.
    // With that much room a single call with Z_FINISH completes, which the check for Z_STREAM_END
    // relies on.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // The unused rest of the buffer has to go, or zero bytes would follow the member and count as
    // something after the stream.
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

TEST(GdsGzip, StreamsAreUnpackedWithinTheirLimit) {
    const QByteArray zeros(3 * 1024 * 1024, '\0');
    QByteArray damaged = gzipped("a GDSII stream");
    // The gzip header written here is 10 bytes long, so byte 12 lies in the compressed data. The
    // header stays intact and the stream is still recognised as gzip.
    damaged[12] = static_cast<char>(damaged[12] ^ 0x55);
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray unpacked; // empty: refused
        const char* fault;
    };
    // The limit is on the unpacked size: 2 MiB of zeros pass exactly and 3 MiB do not, though both
    // are small when packed. Cutting to 15 bytes keeps the header and only the start of the data.
    const Case cases[] = {
        {"one member", gzipped("abc"), "abc", ""},
        {"two members in a row", gzipped("abc") + gzipped("def"), "abcdef", ""},
        {"exactly the limit", gzipped(zeros.left(2 * 1024 * 1024)), zeros.left(2 * 1024 * 1024),
         ""},
        {"beyond the limit", gzipped(zeros), {}, "it unpacks to more than 2 MiB."},
        {"cut short", gzipped("a GDSII stream").left(15), {}, "its gzip stream is cut short."},
        {"damaged", damaged, {}, "its gzip stream is damaged."},
        {"something after the stream", gzipped("abc") + "xyz", {}, "its gzip stream is damaged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(isGzipStream(c.bytes));
        const Result<QByteArray> unpacked = gunzip(c.bytes, 2 * 1024 * 1024, Path);
        // An empty expected result means a refusal, so a stream that unpacks to nothing cannot be
        // written as a case here.
        if (c.unpacked.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<Fault>(unpacked));
            EXPECT_EQ(std::get<Fault>(unpacked).text,
                      Path + QStringLiteral(" cannot be read: ") + QLatin1String(c.fault));
            continue;
        }
        // The streamed text is evaluated only when the assertion fails, and then the result does
        // hold a Fault; otherwise std::get would throw.
        ASSERT_TRUE(std::holds_alternative<QByteArray>(unpacked))
            << std::get<Fault>(unpacked).text.toStdString();
        EXPECT_EQ(std::get<QByteArray>(unpacked), c.unpacked);
    }
    // The length is given because the bytes start with a zero, where a plain C string would end.
    EXPECT_FALSE(isGzipStream(QByteArray("\x00\x06\x00\x02", 4)));
}

} // namespace
