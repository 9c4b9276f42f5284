#include "gds/GdsFile.h"
#include "gds/GdsProperties.h"
#include "gds/GdsReader.h"
#include "support/GdsBuilder.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

const QString Path = QStringLiteral("/work/big.gds");

GdsLibrary read(const GdsBuilder& builder) {
    const Result<GdsLibrary> library = readGdsBytes(builder.data, Path);
    if (const Fault* fault = std::get_if<Fault>(&library)) {
        ADD_FAILURE() << fault->text.toStdString();
        return {};
    }
    return std::get<GdsLibrary>(library);
}

// The fault of importing the library's last cell, or an empty text.
QString importFault(const GdsLibrary& library) {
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
    builder.cell("TOP").aref("UNIT", static_cast<std::int16_t>(count), 1, 0).endCell();
    return read(builder.endLibrary());
}

TEST(GdsLimits, AtMostMaxAreasAreas) {
    EXPECT_EQ(importFault(squares(MaxAreas)), QString());
    EXPECT_EQ(importFault(squares(MaxAreas + 1)),
              Path + QStringLiteral(" cannot be imported: it holds more than 10001 areas."));
    const auto tops = gdsTopCells(squares(MaxAreas + 1), Path);
    EXPECT_EQ(std::get<std::vector<GdsTopCell>>(tops).front().areaCount, MaxAreas + 1);
}

TEST(GdsLimits, HugeArraysOfArraysAreRefusedWithoutMakingThem) {
    GdsBuilder builder;
    builder.library().cell("UNIT").square(1, 0, 0, 1).endCell();
    builder.cell("ROW").aref("UNIT", 32767, 32767, 1).endCell();
    builder.cell("EMPTY").endCell();
    builder.cell("NOTHING").aref("EMPTY", 32767, 32767, 1).endCell();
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
    for (const int vertices : {GdsMaxVertices, GdsMaxVertices + 1}) {
        SCOPED_TRACE(vertices);
        // A boundary longer than one XY record holds goes on in a second one.
        GdsBuilder builder;
        builder.library().cell("TOP").record(GdsRecord::Boundary, GdsData::None);
        for (int first = 0; first <= vertices; first += 6000) {
            QByteArray xy;
            for (int v = first; v <= std::min(vertices, first + 5999); ++v) {
                const std::int32_t x = v == vertices ? 0 : v;
                const std::int32_t y = v == vertices ? 0 : v % 2;
                for (const std::int32_t value : {x, y}) {
                    char raw[4];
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
    builder.record(GdsRecord::Xy, GdsData::Int32, xy).endElement().endCell();
    builder.cell("TOP").aref("PATH", 300, 1, 0).endCell().endLibrary();
    EXPECT_EQ(importFault(read(builder)),
              Path + QStringLiteral(" cannot be imported: its polygons hold more than 4194304 "
                                    "vertices in all."));
}

TEST(GdsLimits, NestedMagnificationsBeyondEveryCoordinateAreRefused) {
    // 40 levels, each placing the one below magnified 1000 times and turned by 90 degrees.
    GdsBuilder builder;
    builder.library().cell("C0").square(1, 1, 1, 1).endCell();
    for (int level = 1; level <= 40; ++level) {
        builder.cell(QByteArray("C") + QByteArray::number(level));
        builder.record(GdsRecord::Sref, GdsData::None);
        builder.text(GdsRecord::Sname, QByteArray("C") + QByteArray::number(level - 1));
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
    EXPECT_EQ(std::get<GdsLayout>(imported).areas.front().points,
              (std::vector<double>{100, 10, 100, 10, 100, -10, 100, -10, 100, 10}));
}

TEST(GdsLimits, AtMostMaxMasksLayers) {
    GdsBuilder builder;
    builder.library().cell("TOP");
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
