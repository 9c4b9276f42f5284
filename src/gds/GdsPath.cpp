#include "gds/GdsPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crosmel {

namespace {

// Half circles of round ends are drawn with this many straight pieces.
constexpr int RoundEndPieces = 16;

// Turns closer to straight than this (the sine of the angle) add no corner.
constexpr double StraightTurn = 1e-12;

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double s, Vec a) {
    return {s * a.x, s * a.y};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
double length(Vec a) {
    return std::hypot(a.x, a.y);
}

Vec unit(Vec a) {
    const double l = length(a);
    return {a.x / l, a.y / l};
}

// The unit normal to the left of the direction.
Vec leftOf(Vec direction) {
    return {-direction.y, direction.x};
}

void add(std::vector<double>& outline, Vec point) {
    outline.push_back(point.x);
    outline.push_back(point.y);
}

// The inner points of the half circle of radius h around centre from centre + h * from,
// through centre + h * towards, to centre - h * from.
void addHalfCircle(std::vector<double>& outline, Vec centre, Vec from, Vec towards, double h) {
    for (int i = 1; i < RoundEndPieces; ++i) {
        const double t = std::numbers::pi * i / RoundEndPieces;
        add(outline, centre + h * (std::cos(t) * from + std::sin(t) * towards));
    }
}

// The corner of one side at distance h along the left normals (h < 0: the right side) where
// the line comes in along d1 over a piece of length1 and goes on along d2 over length2.
void addCorner(std::vector<double>& outline, Vec corner, Vec d1, Vec d2, double length1,
               double length2, double h) {
    const Vec n1 = leftOf(d1);
    const Vec n2 = leftOf(d2);
    const double turn = cross(d1, d2);
    if (std::fabs(turn) <= StraightTurn && dot(d1, d2) > 0.0) {
        add(outline, corner + h * n1);
        return;
    }
    // The side is on the outside of the turn when it turns away from it; a line that turns
    // straight back has two outer sides.
    const bool outer = std::fabs(turn) <= StraightTurn || (turn > 0.0) != (h > 0.0);
    const double a = std::fabs(h);
    if (outer && dot(d1, d2) < 0.0) {
        // Sharper than a right angle: each piece goes on by half the width, and the two ends
        // are joined, instead of a spike out to where the offset edges meet.
        add(outline, corner + h * n1 + a * d1);
        add(outline, corner + h * n2 - a * d2);
        return;
    }
    const Vec mitre = corner + (h / (1.0 + dot(n1, n2))) * (n1 + n2);
    const double back = std::fabs(dot(mitre - corner, d1));
    if (outer || (back <= length1 && back <= length2)) {
        add(outline, mitre);
        return;
    }
    // The inner offset edges cross beyond the pieces' ends: the side runs through the corner.
    add(outline, corner + h * n1);
    add(outline, corner);
    add(outline, corner + h * n2);
}

// One side of the path at distance h along the left normals.
void addSide(std::vector<double>& outline, const std::vector<Vec>& line, Vec start, Vec end,
             double h) {
    const Vec d0 = unit(line[1] - line[0]);
    add(outline, start + h * leftOf(d0));
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        addCorner(outline, line[i], unit(line[i] - line[i - 1]), unit(line[i + 1] - line[i]),
                  length(line[i] - line[i - 1]), length(line[i + 1] - line[i]), h);
    }
    const Vec dn = unit(line.back() - line[line.size() - 2]);
    add(outline, end + h * leftOf(dn));
}

// The outline of a path whose points are all at p.
std::vector<double> pointOutline(Vec p, std::int16_t pathType, double h) {
    std::vector<double> outline;
    if (pathType == 1) {
        add(outline, p + Vec{h, 0.0});
        addHalfCircle(outline, p, {1.0, 0.0}, {0.0, 1.0}, h);
        add(outline, p - Vec{h, 0.0});
        addHalfCircle(outline, p, {-1.0, 0.0}, {0.0, -1.0}, h);
        return outline;
    }
    for (const Vec corner : {Vec{-h, -h}, Vec{h, -h}, Vec{h, h}, Vec{-h, h}})
        add(outline, p + corner);
    return outline;
}

// The centre line without repeated points, half the width, and where the sides start and end.
struct PathLine {
    std::vector<Vec> line;
    double h = 0.0;
    Vec start;
    Vec end;
    Vec startDirection;
    Vec endDirection;
};

PathLine pathLineOf(const GdsShape& path, double width) {
    PathLine p;
    for (const GdsPoint& point : path.points) {
        const Vec v{double(point.x), double(point.y)};
        if (p.line.empty() || v.x != p.line.back().x || v.y != p.line.back().y)
            p.line.push_back(v);
    }
    p.h = std::fabs(width) / 2.0;
    if (p.line.size() < 2)
        return p;
    const std::vector<Vec>& line = p.line;
    p.startDirection = unit(line[1] - line[0]);
    p.endDirection = unit(line.back() - line[line.size() - 2]);
    double beginExtension = 0.0;
    double endExtension = 0.0;
    if (path.pathType == 2) {
        beginExtension = endExtension = p.h;
    } else if (path.pathType == 4) {
        beginExtension = path.beginExtension;
        endExtension = path.endExtension;
    }
    // The sides follow the line as drawn, whatever the extensions do to its end points.
    p.start = line.front() - beginExtension * p.startDirection;
    p.end = line.back() + endExtension * p.endDirection;
    return p;
}

std::vector<double> outlineOf(const PathLine& p, std::int16_t pathType) {
    std::vector<double> outline;
    addSide(outline, p.line, p.start, p.end, p.h);
    if (pathType == 1)
        addHalfCircle(outline, p.end, leftOf(p.endDirection), p.endDirection, p.h);
    std::vector<double> right;
    addSide(right, p.line, p.start, p.end, -p.h);
    for (std::size_t i = right.size(); i >= 2; i -= 2) {
        outline.push_back(right[i - 2]);
        outline.push_back(right[i - 1]);
    }
    if (pathType == 1)
        addHalfCircle(outline, p.start, -1.0 * leftOf(p.startDirection), -1.0 * p.startDirection,
                      p.h);
    return outline;
}

// The convex pieces whose union the outline bounds: the body of every piece of the line, the
// outer side of every corner, drawn as its side of the outline draws it, and the round ends.
std::vector<Outline> convexPiecesOf(const PathLine& p, std::int16_t pathType) {
    const std::vector<Vec>& line = p.line;
    const double h = p.h;
    std::vector<Outline> pieces;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec from = i == 0 ? p.start : line[i];
        const Vec to = i + 2 == line.size() ? p.end : line[i + 1];
        const Vec n = h * leftOf(unit(line[i + 1] - line[i]));
        Outline& body = pieces.emplace_back();
        for (const Vec corner : {from + n, to + n, to - 1.0 * n, from - 1.0 * n})
            add(body, corner);
    }
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        const Vec d1 = unit(line[i] - line[i - 1]);
        const Vec d2 = unit(line[i + 1] - line[i]);
        const double turn = cross(d1, d2);
        if (std::fabs(turn) <= StraightTurn && dot(d1, d2) > 0.0)
            continue;
        // The outer side: the right one where the line turns left; either where it turns
        // straight back.
        const double outer = turn > 0.0 ? -h : h;
        // The corner point, the ends of both pieces on the outer side and between them the
        // outer side as the outline draws it (a mitre point, or the cut across a sharp turn).
        Outline& corner = pieces.emplace_back();
        add(corner, line[i]);
        add(corner, line[i] + outer * leftOf(d1));
        addCorner(corner, line[i], d1, d2, length(line[i] - line[i - 1]),
                  length(line[i + 1] - line[i]), outer);
        add(corner, line[i] + outer * leftOf(d2));
    }
    if (pathType == 1) {
        Outline& atEnd = pieces.emplace_back();
        add(atEnd, p.end + h * leftOf(p.endDirection));
        addHalfCircle(atEnd, p.end, leftOf(p.endDirection), p.endDirection, h);
        add(atEnd, p.end - h * leftOf(p.endDirection));
        Outline& atStart = pieces.emplace_back();
        add(atStart, p.start - h * leftOf(p.startDirection));
        addHalfCircle(atStart, p.start, -1.0 * leftOf(p.startDirection), -1.0 * p.startDirection,
                      h);
        add(atStart, p.start + h * leftOf(p.startDirection));
    }
    return pieces;
}

} // namespace

std::vector<double> pathOutline(const GdsShape& path, double width) {
    const PathLine p = pathLineOf(path, width);
    if (p.line.empty() || p.h == 0.0)
        return {};
    if (p.line.size() == 1)
        return pointOutline(p.line.front(), path.pathType, p.h);
    return outlineOf(p, path.pathType);
}

Result<std::vector<Outline>> pathAreas(const GdsShape& path, double width) {
    const PathLine p = pathLineOf(path, width);
    if (p.line.empty() || p.h == 0.0)
        return std::vector<Outline>{};
    if (p.line.size() == 1)
        return std::vector<Outline>{pointOutline(p.line.front(), path.pathType, p.h)};
    Outline outline = outlineOf(p, path.pathType);
    if (isSimpleOutline(outline))
        return std::vector<Outline>{std::move(outline)};
    Result<std::vector<Outline>> pieces = unionOfConvexPieces(convexPiecesOf(p, path.pathType));
    // A path that covers nothing (pulled back over its whole length) stays the line it is.
    if (const auto* joined = std::get_if<std::vector<Outline>>(&pieces); joined && joined->empty())
        return std::vector<Outline>{std::move(outline)};
    return pieces;
}

} // namespace crosmel
