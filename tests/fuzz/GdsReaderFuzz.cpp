// libFuzzer target for the GDSII reader: any bytes are read (unpacked first when they are a
// gzip stream, as a .gds.gz file is) and, where they read, the largest
// top cell is flattened into masks and areas as Import GDSII does. What imports lies within
// the limits; moved into the plane, it exports, and the export imports as the same layout.
// Seeds: tests/data/gds/*.gds and *.gz.
#include "base/TrimSpaces.h"
#include "FuzzCheck.h"
#include "gds/GdsCellImport.h"
#include "gds/GdsFile.h"
#include "gds/GdsReader.h"
#include "gds/GdsWriter.h"
#include "gds/GzipStream.h"
#include "layout/TopFile.h"

#include <cmath>
#include <memory>
#include <QBuffer>

using namespace crosmel;

namespace {

const QString Path = QStringLiteral("fuzz.gds");

// Unpacked streams beyond this are refused here, so that a run stays within the fuzzer's memory.
constexpr qint64 FuzzUnpackLimit = 64 * MiB;

// The layout of the largest top cell, or nothing where the bytes are refused.
std::optional<GdsLayout> import(QByteArray bytes) {
    if (isGzipStream(bytes)) {
        Result<QByteArray> unpacked = gunzip(bytes, FuzzUnpackLimit, Path);
        if (const Fault* fault = std::get_if<Fault>(&unpacked)) {
            Require(fault->text.startsWith(Path), "a refused stream is named");
            return std::nullopt;
        }
        Require(std::get<QByteArray>(unpacked).size() <= FuzzUnpackLimit,
                "an unpacked stream stays within its limit");
        bytes = std::move(std::get<QByteArray>(unpacked));
    }
    const Result<GdsLibrary> library = readGdsBytes(bytes, Path);
    if (std::holds_alternative<Fault>(library))
        return std::nullopt;
    const auto tops = gdsTopCells(std::get<GdsLibrary>(library), Path);
    if (std::holds_alternative<Fault>(tops))
        return std::nullopt;
    Result<GdsLayout> imported = importGdsCell(
        std::get<GdsLibrary>(library), std::get<std::vector<GdsTopCell>>(tops).front().cell, Path);
    if (std::holds_alternative<Fault>(imported))
        return std::nullopt;
    return std::get<GdsLayout>(std::move(imported));
}

bool wholeNumbers(const GdsLayout& layout) {
    for (const GdsLayout::Area& area : layout.areas) {
        for (const double value : layout.pointsOf(area)) {
            if (value != std::round(value))
                return false;
        }
    }
    return true;
}

GdsBounds boundsOfPoints(const GdsLayout& layout) {
    GdsBounds bounds;
    for (const GdsLayout::Area& area : layout.areas)
        extendBounds(bounds, layout.pointsOf(area));
    return bounds;
}

bool sameBounds(const GdsBounds& a, const GdsBounds& b) {
    return a.empty == b.empty && a.left == b.left && a.top == b.top && a.right == b.right &&
           a.bottom == b.bottom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<GdsLayout> imported = import(FuzzBytes(data, size));
    if (!imported)
        return 0;
    Require(imported->areas.size() <= std::size_t(MaxAreas), "the areas fit the table");
    Require(imported->masks.size() <= std::size_t(MaxMasks), "the masks fit the table");
    for (const GdsLayout::Area& area : imported->areas) {
        const std::span<const double> points = imported->pointsOf(area);
        const std::size_t floats = points.size();
        Require(area.first + floats <= imported->points.size(),
                "an area's points are in the block");
        Require(floats % 2 == 0 && floats >= 8 && floats <= 2 * (GdsMaxVertices + 1),
                "a polygon has 3 to 16383 vertices and is closed");
        Require(points[0] == points[floats - 2] && points[1] == points.back(),
                "a polygon repeats its first vertex");
        Require(area.maskIndex == NoMask ||
                    (area.maskIndex >= 0 && std::size_t(area.maskIndex) < imported->masks.size()),
                "an area's mask is in the table");
        for (const double value : points)
            Require(std::isfinite(value), "every coordinate is finite");
    }

    Require(sameBounds(imported->bounds, boundsOfPoints(*imported)),
            "an import keeps the bounds of its points");
    const GdsBounds bounds = imported->bounds;
    const Result<GdsPlaneFit> fit = gdsPlaneFit(bounds, true, 1, Path);
    if (std::holds_alternative<Fault>(fit) || std::get<GdsPlaneFit>(fit).unit != 1 ||
        !wholeNumbers(*imported))
        return 0;
    placeGdsLayout(*imported, std::get<GdsPlaneFit>(fit));
    Require(sameBounds(imported->bounds, boundsOfPoints(*imported)),
            "the placement moves the bounds with the points");
    Require(insidePlane(imported->bounds), "a layout that fits is moved into the plane");
    static const auto layout = std::make_unique<LayoutModel>();
    takeGdsLayout(*imported, *layout);
    QBuffer converted;
    converted.open(QIODevice::WriteOnly);
    const Result<QByteArray> taken = topFileBytes(*layout);
    Require(std::holds_alternative<QByteArray>(taken) == !topFileRefusal(*imported),
            "the conversion refuses what the layout file of the import refuses");
    Require(
        !std::holds_alternative<QByteArray>(taken) ||
            (writeTopFile(*imported, converted) && converted.data() == std::get<QByteArray>(taken)),
        "the conversion writes the layout file of the layout the import makes");
    // The export writes mask names without their surrounding spaces, as every comparison of
    // mask names sees them.
    for (int m = 0; m < layout->MaskCount; ++m)
        layout->Masks[m].Name = trimSpaces(layout->Masks[m].Name);
    const Result<QByteArray> exported = gdsFileBytes(*layout, "FUZZ", QDateTime(), Path);
    // Polygons longer than one XY record are refused by the export.
    if (std::holds_alternative<Fault>(exported))
        return 0;
    const std::optional<GdsLayout> again = import(std::get<QByteArray>(exported));
    Require(again.has_value(), "an exported layout imports again");
    const Result<QByteArray> before = topFileBytes(*layout);
    takeGdsLayout(*again, *layout);
    Require(topFileBytes(*layout) == before, "the export imports as the same layout file");
    return 0;
}
