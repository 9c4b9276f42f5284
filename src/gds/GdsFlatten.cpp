#include "gds/GdsFlatten.h"

#include "base/ShownText.h"
#include "gds/GdsPath.h"
#include "layout/LayoutModel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace crosmel {

namespace {

// Coordinates beyond this, far outside any layout, are refused before they lose all precision.
constexpr double MaxCoordinate = 1e15;

// Counts above this are all the same: too many.
constexpr std::int64_t CountCap = std::int64_t(MaxAreas) + 1;

bool makesArea(const GdsShape& shape) {
    switch (shape.kind) {
    case GdsShapeKind::Boundary:
    case GdsShapeKind::Box:
        return true;
    case GdsShapeKind::Path:
        return shape.width != 0;
    case GdsShapeKind::Text:
        return false;
    }
    return false;
}

// Counts the areas of every cell reached, finding cells that place themselves.
class AreaCounter {
public:
    AreaCounter(const GdsLibrary& library, const QString& path)
        : library_(library), path_(path), counts_(library.cells.size(), -1),
          open_(library.cells.size(), false) {}

    Result<std::int64_t> count(int cell) {
        const std::int64_t areas = visit(cell, 0);
        if (!fault_.isEmpty())
            return Fault{fault_};
        return areas;
    }

    // The areas of a cell that count() has reached.
    std::int64_t counted(int cell) const { return counts_[cell]; }

private:
    std::int64_t visit(int cell, int depth) {
        if (counts_[cell] >= 0)
            return counts_[cell];
        const QString name = shownText(QString::fromLatin1(library_.cells[cell].name));
        if (open_[cell]) {
            fault_ = QStringLiteral("%1 is not a valid GDSII file: the cell %2 places itself.")
                         .arg(shownPath(path_), name);
            return CountCap;
        }
        if (depth > GdsMaxNesting) {
            fault_ = QStringLiteral("%1 cannot be imported: its cells are nested more than %2 "
                                    "deep.")
                         .arg(shownPath(path_))
                         .arg(GdsMaxNesting);
            return CountCap;
        }
        open_[cell] = true;
        std::int64_t total = 0;
        for (const GdsShape& shape : library_.cells[cell].shapes)
            total += makesArea(shape) ? 1 : 0;
        for (const GdsReference& reference : library_.cells[cell].references) {
            const std::int64_t inner = visit(reference.cell, depth + 1);
            if (!fault_.isEmpty())
                return CountCap;
            total += inner * reference.columns * reference.rows;
            total = std::min(total, CountCap);
        }
        open_[cell] = false;
        counts_[cell] = std::min(total, CountCap);
        return counts_[cell];
    }

    const GdsLibrary& library_;
    const QString& path_;
    std::vector<std::int64_t> counts_;
    std::vector<bool> open_;
    QString fault_;
};

// x' = a x + b y + dx, y' = c x + d y + dy; magnification is the product of the placements'
// magnifications, which widths not scaled with the placement undo.
struct Transform {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, dx = 0.0, dy = 0.0;
    double magnification = 1.0;

    // Writes the placed point at out[0] and out[1]; false when it lies beyond MaxCoordinate
    // (or is no number).
    bool apply(double x, double y, double* out) const {
        out[0] = a * x + b * y + dx;
        out[1] = c * x + d * y + dy;
        return (std::fabs(out[0]) <= MaxCoordinate) & (std::fabs(out[1]) <= MaxCoordinate);
    }

    // This transform after the other one: first other, then this.
    Transform after(const Transform& other) const {
        return {a * other.a + b * other.c,          a * other.b + b * other.d,
                c * other.a + d * other.c,          c * other.b + d * other.d,
                a * other.dx + b * other.dy + dx,   c * other.dx + d * other.dy + dy,
                magnification * other.magnification};
    }
};

// Cosine and sine of the angle in degrees, exact for multiples of 90 degrees.
void cosineAndSine(double degrees, double& cosine, double& sine) {
    const double turns = degrees / 90.0;
    if (turns == std::floor(turns)) {
        static constexpr double cosines[] = {1, 0, -1, 0};
        static constexpr double sines[] = {0, 1, 0, -1};
        const auto quarter = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        cosine = cosines[quarter];
        sine = sines[quarter];
        return;
    }
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    cosine = std::cos(radians);
    sine = std::sin(radians);
}

// The extent of the placed points of a cell's areas, taken as they are placed, so that the
// cell's bounds need no pass of their own over the points. Nothing taken: left above right.
struct Extent {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    void take(const double* point) {
        left = std::min(left, point[0]);
        right = std::max(right, point[0]);
        top = std::min(top, point[1]);
        bottom = std::max(bottom, point[1]);
    }

    GdsBounds bounds() const {
        if (left > right)
            return {};
        return {false, left, top, right, bottom};
    }
};

// Places the points into out (x and y interleaved) and takes their extent; false when one lies
// beyond MaxCoordinate (or is no number). A large cell spends most of its flattening here.
// With SSE2 a point's x and y are placed side by side, by the same operations in the same
// order as the plain loop (no fused multiply-add), so that both give the same bits.
bool placePoints(const Transform t, std::span<const GdsPoint> points, double* out, Extent& extent) {
#if defined(__SSE2__)
    static_assert(sizeof(GdsPoint) == 8 && offsetof(GdsPoint, y) == 4, "a point is read as one");
    const __m128d ac = _mm_set_pd(t.c, t.a); // lane 0 gives x, lane 1 gives y
    const __m128d bd = _mm_set_pd(t.d, t.b);
    const __m128d move = _mm_set_pd(t.dy, t.dx);
    const __m128d limit = _mm_set1_pd(MaxCoordinate);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    __m128d within = _mm_castsi128_pd(_mm_set1_epi64x(-1));
    __m128d low = _mm_set_pd(extent.top, extent.left);
    __m128d high = _mm_set_pd(extent.bottom, extent.right);
    for (const GdsPoint& p : points) {
        const __m128d xy = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p)));
        const __m128d placed = _mm_add_pd(_mm_add_pd(_mm_mul_pd(ac, _mm_unpacklo_pd(xy, xy)),
                                                     _mm_mul_pd(bd, _mm_unpackhi_pd(xy, xy))),
                                          move);
        _mm_storeu_pd(out, placed);
        out += 2;
        within = _mm_and_pd(within, _mm_cmple_pd(_mm_and_pd(placed, magnitude), limit));
        // As std::min and std::max: the earlier value stays when they are equal.
        low = _mm_min_pd(placed, low);
        high = _mm_max_pd(placed, high);
    }
    extent = {_mm_cvtsd_f64(low), _mm_cvtsd_f64(_mm_unpackhi_pd(low, low)), _mm_cvtsd_f64(high),
              _mm_cvtsd_f64(_mm_unpackhi_pd(high, high))};
    return _mm_movemask_pd(within) == 3;
#else
    bool within = true;
    for (const GdsPoint& p : points) {
        within &= t.apply(p.x, p.y, out);
        extent.take(out);
        out += 2;
    }
    return within;
#endif
}

Transform placementTransform(const GdsPlacement& placement, double x, double y) {
    double cosine = 1.0;
    double sine = 0.0;
    cosineAndSine(placement.angle, cosine, sine);
    const double m = placement.magnification;
    const double mirror = placement.mirrored ? -1.0 : 1.0;
    return {m * cosine, -m * sine * mirror, m * sine, m * cosine * mirror, x, y, m};
}

class Flattener {
public:
    Flattener(const GdsLibrary& library, const QString& path)
        : library_(library), path_(path), counter_(library, path) {}

    Result<GdsFlatCell> run(int cell) {
        if (auto counted = counter_.count(cell); std::holds_alternative<Fault>(counted))
            return std::get<Fault>(counted);
        // Room for every area the cell holds, counted above, and a few texts; their points
        // as many as closed rectangles take.
        const auto areas =
            static_cast<std::size_t>(std::min<std::int64_t>(counter_.counted(cell), MaxAreas));
        flat_.shapes.reserve(areas);
        flat_.points.reserve(10 * areas);
        Transform units;
        units.a = units.d = library_.nanometresPerUnit;
        addCell(cell, units, true);
        if (!fault_.isEmpty())
            return Fault{fault_};
        flat_.bounds = extent_.bounds();
        return std::move(flat_);
    }

private:
    void addCell(int cell, const Transform& transform, bool top) {
        for (const GdsShape& shape : library_.cells[cell].shapes) {
            if (!fault_.isEmpty())
                return;
            if (shape.kind == GdsShapeKind::Text ? top : makesArea(shape))
                addShape(shape, transform);
        }
        for (const GdsReference& reference : library_.cells[cell].references) {
            // Placing a cell without areas adds nothing, however often it is placed.
            if (counter_.counted(reference.cell) == 0)
                continue;
            for (int column = 0; column < reference.columns; ++column) {
                for (int row = 0; row < reference.rows; ++row) {
                    if (!fault_.isEmpty())
                        return;
                    const Transform placed =
                        placementTransform(reference.placement,
                                           reference.origin.x + column * reference.columnStepX +
                                               row * reference.rowStepX,
                                           reference.origin.y + column * reference.columnStepY +
                                               row * reference.rowStepY);
                    addCell(reference.cell, transform.after(placed), false);
                }
            }
        }
    }

    void addShape(const GdsShape& shape, const Transform& transform) {
        if (shape.kind == GdsShapeKind::Path) {
            addPath(shape, transform);
            return;
        }
        const auto& points = shape.points;
        if (shape.kind == GdsShapeKind::Text) {
            GdsFlatShape flat = flatShapeOf(shape);
            addFlat(flat, transform.apply(points.front().x, points.front().y, placeInto(flat, 2)));
            return;
        }
        const bool closed =
            points.back().x == points.front().x && points.back().y == points.front().y;
        if (!checkVertices(points.size() - (closed ? 1 : 0)))
            return;
        // The points are placed straight into the block, closed as they are placed.
        GdsFlatShape flat = flatShapeOf(shape);
        double* out = placeInto(flat, 2 * (points.size() + (closed ? 0 : 1)));
        const bool within = placePoints(transform, points, out, extent_);
        if (!closed) {
            out[2 * points.size()] = out[0];
            out[2 * points.size() + 1] = out[1];
        }
        addFlat(flat, within);
    }

    void addPath(const GdsShape& shape, const Transform& transform) {
        // A negative width keeps its size whatever the placements magnify.
        const double width =
            shape.width < 0 ? -double(shape.width) / transform.magnification : shape.width;
        const Result<std::vector<Outline>>& areas = areasOfPath(shape, width);
        if (const Fault* fault = std::get_if<Fault>(&areas)) {
            fault_ = QStringLiteral("%1 cannot be imported: a path of %2 points on layer %3/%4 "
                                    "overlaps itself, and %5.")
                         .arg(shownPath(path_))
                         .arg(shape.points.size())
                         .arg(shape.layer)
                         .arg(shape.datatype)
                         .arg(fault->text);
            return;
        }
        const std::vector<Outline>& outlines = std::get<std::vector<Outline>>(areas);
        splitPieces_ += outlines.empty() ? 0 : static_cast<int>(outlines.size()) - 1;
        for (std::size_t k = 0; k < outlines.size() && fault_.isEmpty(); ++k) {
            const Outline& outline = outlines[k];
            if (!checkVertices(outline.size() / 2))
                return;
            GdsFlatShape flat = flatShapeOf(shape);
            flat.laterPiece = k > 0;
            double* out = placeInto(flat, outline.size() + 2);
            bool within = true;
            const Transform place = transform;
            for (std::size_t i = 0; i < outline.size(); i += 2) {
                within &= place.apply(outline[i], outline[i + 1], out + i);
                extent_.take(out + i);
            }
            out[outline.size()] = out[0];
            out[outline.size() + 1] = out[1];
            addFlat(flat, within);
        }
    }

    // A cell placed many times outlines each of its paths once.
    const Result<std::vector<Outline>>& areasOfPath(const GdsShape& shape, double width) {
        const auto found = pathAreas_.find(&shape);
        if (found != pathAreas_.end() && found->second.width == width)
            return found->second.areas;
        PathAreas& entry = pathAreas_[&shape];
        entry.width = width;
        entry.areas = pathAreas(shape, width);
        return entry.areas;
    }

    static GdsFlatShape flatShapeOf(const GdsShape& shape) {
        GdsFlatShape flat;
        flat.text = shape.kind == GdsShapeKind::Text;
        flat.layer = shape.layer;
        flat.datatype = shape.datatype;
        flat.properties = shape.properties.empty() ? nullptr : &shape.properties;
        return flat;
    }

    // Room for the shape's size coordinates at the end of the block, for the caller to place
    // them into before it adds the shape.
    double* placeInto(GdsFlatShape& shape, std::size_t size) {
        const std::size_t first = flat_.points.size();
        // Far fewer than 2^32: a file's size and the vertex limit bound them.
        shape.first = static_cast<std::uint32_t>(first);
        shape.size = static_cast<std::uint32_t>(size);
        flat_.points.resize(first + size);
        return flat_.points.data() + first;
    }

    // Takes the placed shape, unless a point of it lies beyond MaxCoordinate (not within).
    void addFlat(const GdsFlatShape& flat, bool within) {
        // Magnifications nested deep enough overflow every coordinate.
        if (!within) {
            failBeyondCoordinates();
            return;
        }
        if (!flat.text && ++areas_ > MaxAreas) {
            failTooManyAreas();
            return;
        }
        flat_.shapes.push_back(flat);
    }

    bool checkVertices(std::size_t vertices) {
        totalVertices_ += static_cast<std::int64_t>(vertices);
        if (totalVertices_ > GdsMaxTotalVertices) {
            failTooManyVertices();
            return false;
        }
        if (vertices <= GdsMaxVertices)
            return true;
        failLargePolygon(vertices);
        return false;
    }

    // The faults are made apart from the checks, which then cost a shape next to nothing.
    [[gnu::noinline]] void failBeyondCoordinates() {
        fault_ = QStringLiteral("%1 cannot be imported: its placements take a shape beyond "
                                "%2 nanometres.")
                     .arg(shownPath(path_))
                     .arg(MaxCoordinate, 0, 'g', 3);
    }

    [[gnu::noinline]] void failTooManyAreas() {
        fault_ = QStringLiteral("%1 cannot be imported: it holds more than %2 areas")
                     .arg(shownPath(path_))
                     .arg(MaxAreas);
        fault_ += splitPieces_ > 0 ? QStringLiteral(", counting the %1 further pieces of paths "
                                                    "that overlap themselves.")
                                         .arg(splitPieces_)
                                   : QStringLiteral(".");
    }

    [[gnu::noinline]] void failTooManyVertices() {
        fault_ = QStringLiteral("%1 cannot be imported: its polygons hold more than %2 "
                                "vertices in all.")
                     .arg(shownPath(path_))
                     .arg(GdsMaxTotalVertices);
    }

    [[gnu::noinline]] void failLargePolygon(std::size_t vertices) {
        fault_ = QStringLiteral("%1 cannot be imported: it holds a polygon of %2 vertices, more "
                                "than the %3 a layout area can hold.")
                     .arg(shownPath(path_))
                     .arg(vertices)
                     .arg(GdsMaxVertices);
    }

    const GdsLibrary& library_;
    const QString& path_;
    AreaCounter counter_;
    GdsFlatCell flat_;
    Extent extent_; // of the points of every area so far
    int areas_ = 0;
    struct PathAreas {
        double width = 0.0;
        Result<std::vector<Outline>> areas;
    };
    std::unordered_map<const GdsShape*, PathAreas> pathAreas_;
    int splitPieces_ = 0; // areas added by splitting paths, beyond one for each path
    std::int64_t totalVertices_ = 0;
    QString fault_;
};

} // namespace

void extendBounds(GdsBounds& bounds, std::span<const double> points) {
    const double* point = points.data();
    const double* end = point + (points.size() & ~std::size_t(1));
    if (point == end)
        return;
    if (bounds.empty)
        bounds = {false, point[0], point[1], point[0], point[1]};
    double left = bounds.left, top = bounds.top, right = bounds.right, bottom = bounds.bottom;
    for (; point != end; point += 2) {
        left = std::min(left, point[0]);
        right = std::max(right, point[0]);
        top = std::min(top, point[1]);
        bottom = std::max(bottom, point[1]);
    }
    bounds = {false, left, top, right, bottom};
}

Result<std::vector<GdsTopCell>> gdsTopCells(const GdsLibrary& library, const QString& path) {
    std::vector<bool> placed(library.cells.size(), false);
    for (const GdsCell& cell : library.cells) {
        for (const GdsReference& reference : cell.references)
            placed[reference.cell] = true;
    }
    AreaCounter counter(library, path);
    std::vector<GdsTopCell> tops;
    for (std::size_t i = 0; i < library.cells.size(); ++i) {
        if (placed[i])
            continue;
        const Result<std::int64_t> areas = counter.count(static_cast<int>(i));
        if (const Fault* fault = std::get_if<Fault>(&areas))
            return *fault;
        tops.push_back({static_cast<int>(i), std::get<std::int64_t>(areas)});
    }
    if (tops.empty())
        return Fault{QStringLiteral("%1 cannot be imported: it holds no cell that no other cell "
                                    "places.")
                         .arg(shownPath(path))};
    std::stable_sort(tops.begin(), tops.end(), [](const GdsTopCell& a, const GdsTopCell& b) {
        return a.areaCount > b.areaCount;
    });
    return tops;
}

Result<GdsFlatCell> flattenGdsCell(const GdsLibrary& library, int cell, const QString& path) {
    return Flattener(library, path).run(cell);
}

} // namespace crosmel
