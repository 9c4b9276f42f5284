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

} // namespace

std::vector<double> pathOutline(const GdsShape& path, double width) {
    std::vector<Vec> line;
    for (const GdsPoint& p : path.points) {
        const Vec v{double(p.x), double(p.y)};
        if (line.empty() || v.x != line.back().x || v.y != line.back().y)
            line.push_back(v);
    }
    const double h = std::fabs(width) / 2.0;
    if (line.empty() || h == 0.0)
        return {};
    if (line.size() == 1)
        return pointOutline(line.front(), path.pathType, h);

    const Vec startDirection = unit(line[1] - line[0]);
    const Vec endDirection = unit(line.back() - line[line.size() - 2]);
    double beginExtension = 0.0;
    double endExtension = 0.0;
    if (path.pathType == 2) {
        beginExtension = endExtension = h;
    } else if (path.pathType == 4) {
        beginExtension = path.beginExtension;
        endExtension = path.endExtension;
    }
    // The sides follow the line as drawn, whatever the extensions do to its end points.
    const Vec start = line.front() - beginExtension * startDirection;
    const Vec end = line.back() + endExtension * endDirection;

    std::vector<double> outline;
    addSide(outline, line, start, end, h);
    if (path.pathType == 1)
        addHalfCircle(outline, end, leftOf(endDirection), endDirection, h);
    std::vector<double> right;
    addSide(right, line, start, end, -h);
    for (std::size_t i = right.size(); i >= 2; i -= 2) {
        outline.push_back(right[i - 2]);
        outline.push_back(right[i - 1]);
    }
    if (path.pathType == 1)
        addHalfCircle(outline, start, -1.0 * leftOf(startDirection), -1.0 * startDirection, h);
    return outline;
}

} // namespace crosmel
