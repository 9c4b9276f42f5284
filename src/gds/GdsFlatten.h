#pragma once

#include "base/Result.h"
#include "gds/GdsLibrary.h"

#include <cstdint>
#include <memory>
#include <QString>
#include <span>
#include <utility>
#include <vector>

namespace crosmel {

// A top cell (one that no other cell places) and how many areas it flattens to, counted up
// to just above the capacity of a layout.
struct GdsTopCell {
    int cell = 0;
    std::int64_t areaCount = 0;
};

// Cells nested deeper than this are refused.
inline constexpr int GdsMaxNesting = 1000;

// The top cells of the library, the largest (most areas) first and otherwise in file order.
// A fault when there is none, or when a cell placed below a top cell places itself, or when
// cells nest deeper than GdsMaxNesting.
Result<std::vector<GdsTopCell>> gdsTopCells(const GdsLibrary& library, const QString& path);

// A shape of a cell with every placement above it applied, in nanometres: a closed polygon
// (x and y interleaved, the first vertex repeated at the end) for boundaries, boxes and paths,
// and the anchor point alone for a text, which only carries its layer and properties. Texts
// are taken from the cell itself, not from the cells it places. A path whose outline would
// overlap itself comes as several polygons that do not overlap; those after the first carry
// the path's properties but not its area name. Its points lie in the flattened cell's block.
struct GdsFlatShape {
    bool text = false;
    bool laterPiece = false;
    std::int16_t layer = 0;
    std::int16_t datatype = 0;
    std::uint32_t first = 0; // the index of its first coordinate in GdsFlatCell::points
    std::uint32_t size = 0;  // its coordinates, twice its vertices
    // Into the library; none for a shape without properties, which most shapes are.
    const std::vector<GdsProperty>* properties = nullptr;
};

// Makes the doubles a block of points grows by without setting them: the flattening places
// every one of them as soon as it has room for them.
template <typename T> struct UnsetAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = UnsetAllocator<U>; };
    UnsetAllocator() = default;
    template <typename U> UnsetAllocator(const UnsetAllocator<U>&) noexcept {}

    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Values> void construct(U* at, Values&&... values) {
        ::new (static_cast<void*>(at)) U(std::forward<Values>(values)...);
    }
};
using GdsPointBlock = std::vector<double, UnsetAllocator<double>>;

// The smallest rectangle around every vertex of some polygons; empty when there are none.
struct GdsBounds {
    bool empty = true;
    double left = 0.0;
    double top = 0.0; // the smallest y
    double right = 0.0;
    double bottom = 0.0;
};

// Extends the bounds around the points (x and y interleaved), taken in their order.
void extendBounds(GdsBounds& bounds, std::span<const double> points);

// The shapes of a flattened cell and their points in one block, shape after shape.
struct GdsFlatCell {
    std::vector<GdsFlatShape> shapes;
    GdsPointBlock points;
    GdsBounds bounds; // of the shapes that are no texts

    std::span<const double> pointsOf(const GdsFlatShape& shape) const {
        return {points.data() + shape.first, shape.size};
    }
};

// More vertices than this in one polygon are refused; a layout stores at most 32768 floats.
inline constexpr int GdsMaxVertices = 16383;
// More vertices than this in all polygons together are refused, so that a small file whose
// arrays repeat long paths cannot take gigabytes of memory.
inline constexpr std::int64_t GdsMaxTotalVertices = 4 * 1024 * 1024;

// The shapes of the cell, flattened in file order, depth first. A fault names the file at
// path and the limit when the cell holds more than MaxAreas areas (the pieces of paths
// counted) or a polygon of more than
// GdsMaxVertices vertices or more than GdsMaxTotalVertices in all, and like gdsTopCells when a cell
// places itself or cells nest too deep.
Result<GdsFlatCell> flattenGdsCell(const GdsLibrary& library, int cell, const QString& path);

} // namespace crosmel
