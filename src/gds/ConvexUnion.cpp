#include "gds/ConvexUnion.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <QString>

namespace crosmel {

namespace {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

bool operator==(Pt a, Pt b) {
    return a.x == b.x && a.y == b.y;
}

double orientation(Pt a, Pt b, Pt c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

std::vector<Pt> pointsOf(const Outline& outline) {
    std::vector<Pt> points;
    for (std::size_t i = 0; i + 1 < outline.size(); i += 2) {
        const Pt p{outline[i], outline[i + 1]};
        if (points.empty() || !(p == points.back()))
            points.push_back(p);
    }
    while (points.size() > 1 && points.back() == points.front())
        points.pop_back();
    return points;
}

// Whether c, known to lie on the line through a and b, lies on the segment between them.
bool withinSegment(Pt a, Pt b, Pt c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

// Whether the closed segments ab and cd have a point in common.
bool segmentsMeet(Pt a, Pt b, Pt c, Pt d) {
    const double o1 = orientation(a, b, c);
    const double o2 = orientation(a, b, d);
    const double o3 = orientation(c, d, a);
    const double o4 = orientation(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
        return true;
    return (o1 == 0 && withinSegment(a, b, c)) || (o2 == 0 && withinSegment(a, b, d)) ||
           (o3 == 0 && withinSegment(c, d, a)) || (o4 == 0 && withinSegment(c, d, b));
}

// An edge that is not horizontal, from its lower end a to its upper end b.
struct Edge {
    Pt a;
    Pt b;

    // Exact at the ends, so that edges meeting at a vertex give the vertex itself there.
    double xAt(double y) const {
        if (y <= a.y)
            return a.x;
        if (y >= b.y)
            return b.x;
        return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    }
};

struct Piece {
    std::vector<Edge> edges;
    double bottom = 0.0;
    double top = 0.0;
};

// One piece's stretch of a band between two heights: the edges that bound it on the left and
// on the right.
struct Stretch {
    const Edge* left = nullptr;
    const Edge* right = nullptr;
    double leftX = 0.0;
    double rightX = 0.0;
};

// A polygon being built band by band upwards: its left side from the bottom, its right side
// from the bottom, and where its top edge lies on the band's upper height.
struct Column {
    std::vector<Pt> left;
    std::vector<Pt> right;
    double topLeft = 0.0;
    double topRight = 0.0;
};

class UnionBuilder {
public:
    explicit UnionBuilder(const std::vector<Outline>& outlines) {
        double scale = 1.0;
        for (const Outline& outline : outlines) {
            for (const double value : outline)
                scale = std::max(scale, std::fabs(value));
        }
        // Values this close count as equal: far below any unit, far above rounding.
        tolerance_ = scale * 1e-12;
        for (const Outline& outline : outlines)
            addPiece(pointsOf(outline));
    }

    Result<std::vector<Outline>> run() {
        if (!findHeights())
            return tooIntricate();
        std::vector<std::size_t> order(pieces_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [this](std::size_t i, std::size_t j) {
            return pieces_[i].bottom < pieces_[j].bottom;
        });
        std::vector<std::size_t> active;
        std::size_t next = 0;
        for (std::size_t k = 0; k + 1 < heights_.size(); ++k) {
            const double low = heights_[k];
            const double high = heights_[k + 1];
            const double middle = (low + high) / 2.0;
            while (next < order.size() && pieces_[order[next]].bottom <= middle)
                active.push_back(order[next++]);
            std::erase_if(active, [&](std::size_t i) { return pieces_[i].top < middle; });
            work_ += static_cast<std::int64_t>(active.size());
            if (work_ > ConvexUnionWorkLimit)
                return tooIntricate();
            addBand(stretchesAt(active, middle), low, high);
        }
        for (Column& column : columns_)
            finish(column);
        return std::move(outlines_);
    }

private:
    void addPiece(const std::vector<Pt>& points) {
        if (points.size() < 3)
            return;
        Piece piece;
        piece.bottom = piece.top = points.front().y;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Pt p = points[i];
            const Pt q = points[(i + 1) % points.size()];
            piece.bottom = std::min(piece.bottom, p.y);
            piece.top = std::max(piece.top, p.y);
            if (p.y != q.y)
                piece.edges.push_back(p.y < q.y ? Edge{p, q} : Edge{q, p});
        }
        if (piece.top - piece.bottom > tolerance_)
            pieces_.push_back(std::move(piece));
    }

    // The heights of all vertices and of the points where edges of two pieces cross: between
    // two neighbouring heights no two edges cross, so the pieces' union is a row of trapezoids.
    bool findHeights() {
        std::vector<const Edge*> edges;
        std::vector<std::size_t> owners;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            for (const Edge& edge : pieces_[i].edges) {
                edges.push_back(&edge);
                owners.push_back(i);
                heights_.push_back(edge.a.y);
                heights_.push_back(edge.b.y);
            }
        }
        std::vector<std::size_t> order(edges.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(),
                  [&](std::size_t i, std::size_t j) { return edges[i]->a.y < edges[j]->a.y; });
        for (std::size_t m = 0; m < order.size(); ++m) {
            const Edge& e = *edges[order[m]];
            for (std::size_t n = m + 1; n < order.size() && edges[order[n]]->a.y < e.b.y; ++n) {
                if (++work_ > ConvexUnionWorkLimit)
                    return false;
                if (owners[order[m]] != owners[order[n]])
                    addCrossing(e, *edges[order[n]]);
            }
        }
        std::sort(heights_.begin(), heights_.end());
        std::vector<double> kept;
        for (const double h : heights_) {
            if (kept.empty() || h - kept.back() > tolerance_)
                kept.push_back(h);
        }
        heights_ = std::move(kept);
        return true;
    }

    void addCrossing(const Edge& e, const Edge& f) {
        const double low = std::max(e.a.y, f.a.y);
        const double high = std::min(e.b.y, f.b.y);
        if (high - low <= tolerance_)
            return;
        // Where the two edges are apart at the bottom and top of the heights they share.
        const double below = f.xAt(low) - e.xAt(low);
        const double above = f.xAt(high) - e.xAt(high);
        if ((below > 0 && above < 0) || (below < 0 && above > 0))
            heights_.push_back(low + (high - low) * below / (below - above));
    }

    // The stretches of the active pieces at this height, overlapping ones joined, left to right.
    std::vector<Stretch> stretchesAt(const std::vector<std::size_t>& active, double y) const {
        std::vector<Stretch> stretches;
        for (const std::size_t i : active) {
            Stretch s;
            for (const Edge& edge : pieces_[i].edges) {
                if (edge.a.y > y || edge.b.y < y)
                    continue;
                const double x = edge.xAt(y);
                if (!s.left || x < s.leftX) {
                    s.left = &edge;
                    s.leftX = x;
                }
                if (!s.right || x > s.rightX) {
                    s.right = &edge;
                    s.rightX = x;
                }
            }
            if (s.left && s.rightX > s.leftX)
                stretches.push_back(s);
        }
        std::sort(stretches.begin(), stretches.end(),
                  [](const Stretch& a, const Stretch& b) { return a.leftX < b.leftX; });
        std::vector<Stretch> joined;
        for (const Stretch& s : stretches) {
            if (!joined.empty() && s.leftX <= joined.back().rightX) {
                if (s.rightX > joined.back().rightX) {
                    joined.back().right = s.right;
                    joined.back().rightX = s.rightX;
                }
                continue;
            }
            joined.push_back(s);
        }
        return joined;
    }

    // Takes the band between low and high: each trapezoid goes on the polygon below it when
    // they share a stretch of the height between them and neither shares one with another.
    void addBand(const std::vector<Stretch>& stretches, double low, double high) {
        std::vector<Column> columns;
        std::vector<int> below(stretches.size(), -1);
        std::vector<int> meets(columns_.size(), 0);
        std::vector<int> met(stretches.size(), 0);
        for (std::size_t t = 0; t < stretches.size(); ++t) {
            const auto [l, r] = ends(stretches[t], low);
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                if (std::min(r, columns_[c].topRight) - std::max(l, columns_[c].topLeft) >
                    tolerance_) {
                    ++meets[c];
                    ++met[t];
                    below[t] = static_cast<int>(c);
                }
            }
        }
        std::vector<bool> continued(columns_.size(), false);
        for (std::size_t t = 0; t < stretches.size(); ++t) {
            auto [l, r] = ends(stretches[t], low);
            const auto [topL, topR] = ends(stretches[t], high);
            const int c = below[t];
            Column column;
            if (met[t] == 1 && meets[c] == 1) {
                column = std::move(columns_[c]);
                continued[c] = true;
                // Ends this close to the polygon's top are the same point.
                if (std::fabs(l - column.topLeft) <= tolerance_)
                    l = column.topLeft;
                if (std::fabs(r - column.topRight) <= tolerance_)
                    r = column.topRight;
            }
            column.left.push_back({l, low});
            column.right.push_back({r, low});
            column.left.push_back({topL, high});
            column.right.push_back({topR, high});
            column.topLeft = topL;
            column.topRight = topR;
            columns.push_back(std::move(column));
        }
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (!continued[c])
                finish(columns_[c]);
        }
        columns_ = std::move(columns);
    }

    // The left and right ends of the stretch at height y, never crossed.
    static std::pair<double, double> ends(const Stretch& s, double y) {
        const double l = s.left->xAt(y);
        const double r = s.right->xAt(y);
        if (l <= r)
            return {l, r};
        return {(l + r) / 2.0, (l + r) / 2.0};
    }

    // The polygon of a column: up its left side and down its right side, without repeated
    // points and without points in the middle of a straight edge.
    void finish(Column& column) {
        std::vector<Pt> ring = column.left;
        ring.insert(ring.end(), column.right.rbegin(), column.right.rend());
        std::vector<Pt> kept;
        for (const Pt p : ring) {
            if (kept.empty() || std::fabs(p.x - kept.back().x) > tolerance_ ||
                std::fabs(p.y - kept.back().y) > tolerance_)
                kept.push_back(p);
        }
        while (kept.size() > 1 && std::fabs(kept.back().x - kept.front().x) <= tolerance_ &&
               std::fabs(kept.back().y - kept.front().y) <= tolerance_)
            kept.pop_back();
        bool removed = true;
        while (removed && kept.size() >= 3) {
            removed = false;
            for (std::size_t i = 0; i < kept.size() && kept.size() >= 3; ++i) {
                const Pt prev = kept[(i + kept.size() - 1) % kept.size()];
                const Pt next = kept[(i + 1) % kept.size()];
                const double span = std::hypot(next.x - prev.x, next.y - prev.y);
                if (std::fabs(orientation(prev, kept[i], next)) <= tolerance_ * (span + 1.0)) {
                    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
                    removed = true;
                }
            }
        }
        if (kept.size() < 3)
            return;
        Outline outline;
        outline.reserve(2 * kept.size());
        for (const Pt p : kept) {
            outline.push_back(p.x);
            outline.push_back(p.y);
        }
        outlines_.push_back(std::move(outline));
    }

    static Fault tooIntricate() {
        return Fault{QStringLiteral("its pieces cross each other too often to be joined")};
    }

    double tolerance_ = 0.0;
    std::vector<Piece> pieces_;
    std::vector<double> heights_;
    std::vector<Column> columns_;
    std::vector<Outline> outlines_;
    std::int64_t work_ = 0;
};

} // namespace

bool isSimpleOutline(const Outline& outline) {
    const std::vector<Pt> p = pointsOf(outline);
    const std::size_t n = p.size();
    if (n < 3)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Pt before = p[(i + n - 1) % n];
        const Pt after = p[(i + 1) % n];
        // An edge that turns straight back runs over its neighbour.
        if (orientation(before, p[i], after) == 0 &&
            (p[i].x - before.x) * (after.x - p[i].x) + (p[i].y - before.y) * (after.y - p[i].y) < 0)
            return false;
    }
    // Edges sorted along the longer side of the outline, so that only edges whose spans there
    // overlap are compared.
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Pt q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    const bool alongX = maxX - minX >= maxY - minY;
    const auto low = [&](std::size_t i) {
        const Pt a = p[i], b = p[(i + 1) % n];
        return alongX ? std::min(a.x, b.x) : std::min(a.y, b.y);
    };
    const auto high = [&](std::size_t i) {
        const Pt a = p[i], b = p[(i + 1) % n];
        return alongX ? std::max(a.x, b.x) : std::max(a.y, b.y);
    };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t i, std::size_t j) { return low(i) < low(j); });
    for (std::size_t m = 0; m < n; ++m) {
        const std::size_t i = order[m];
        for (std::size_t k = m + 1; k < n && low(order[k]) <= high(i); ++k) {
            const std::size_t j = order[k];
            if ((i + 1) % n == j || (j + 1) % n == i)
                continue;
            if (segmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                return false;
        }
    }
    return true;
}

Result<std::vector<Outline>> unionOfConvexPieces(const std::vector<Outline>& pieces) {
    return UnionBuilder(pieces).run();
}

} // namespace crosmel
