#include "gds/GdsPath.h"

#include <cmath>
#include <numbers>

namespace crosmel {

namespace {

// Half circles of round ends are drawn with this many straight pieces.
constexpr int RoundEndPieces = 16;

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

Vec unit(Vec a) {
    const double length = std::hypot(a.x, a.y);
    return {a.x / length, a.y / length};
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

// One side of the path at distance h along the left normals (h < 0: the right side).
void addSide(std::vector<double>& outline, const std::vector<Vec>& line,
             const std::vector<Vec>& normals, double h) {
    add(outline, line.front() + h * normals.front());
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        const Vec n1 = normals[i - 1];
        const Vec n2 = normals[i];
        const double turn = 1.0 + dot(n1, n2);
        if (turn > 1e-9) {
            // The mitre: where the two offset edges meet.
            add(outline, line[i] + (h / turn) * (n1 + n2));
        } else {
            // The line turns back on itself: square off the corner.
            add(outline, line[i] + h * n1);
            add(outline, line[i] + h * n2);
        }
    }
    add(outline, line.back() + h * normals.back());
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
    if (line.size() < 2 || h == 0.0)
        return {};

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
    std::vector<Vec> normals;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        normals.push_back(leftOf(unit(line[i + 1] - line[i])));
    line.front() = line.front() - beginExtension * startDirection;
    line.back() = line.back() + endExtension * endDirection;

    std::vector<double> outline;
    addSide(outline, line, normals, h);
    if (path.pathType == 1)
        addHalfCircle(outline, line.back(), normals.back(), endDirection, h);
    std::vector<double> right;
    addSide(right, line, normals, -h);
    for (std::size_t i = right.size(); i >= 2; i -= 2) {
        outline.push_back(right[i - 2]);
        outline.push_back(right[i - 1]);
    }
    if (path.pathType == 1)
        addHalfCircle(outline, line.front(), -1.0 * normals.front(), -1.0 * startDirection, h);
    return outline;
}

} // namespace crosmel
