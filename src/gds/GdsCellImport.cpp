/*
 * Carries a cell from file to layout plane in separate calls, so that a caller can decide things
 * between them. readGdsSource yields the library and its top cells, and a cell is from then on an
 * index into that library. gdsPlaneFit only works out a move and a unit from the bounds;
 * placeGdsLayout applies them to the points, and gdsPlaneFitText words them. Failures come back as
 * a Fault.
 */
#include "gds/GdsCellImport.h"

#include "base/ShownText.h"

#include <algorithm>
#include <QDir>

namespace crosmel {

Result<GdsSource> readGdsSource(const QString& path) {
    Result<GdsLibrary> library = readGdsFile(path);
    if (const Fault* fault = std::get_if<Fault>(&library))
        return *fault;
    GdsSource source{path, std::move(std::get<GdsLibrary>(library)), {}};
    Result<std::vector<GdsTopCell>> tops = gdsTopCells(source.library, path);
    if (const Fault* fault = std::get_if<Fault>(&tops))
        return *fault;
    source.tops = std::move(std::get<std::vector<GdsTopCell>>(tops));
    return source;
}

QString cellNameOf(const GdsSource& source, int cell) {
    return QString::fromLatin1(source.library.cells[cell].name);
}

Result<int> gdsCellNamed(const GdsSource& source, const QString& name) {
    // Cells are searched in library order, so the first match wins if two share a name.
    for (std::size_t i = 0; i < source.library.cells.size(); ++i) {
        if (cellNameOf(source, static_cast<int>(i)) == name)
            return static_cast<int>(i);
    }
    return Fault{
        QStringLiteral("%1 holds no cell named %2.").arg(shownPath(source.path), shownText(name))};
}

bool isGdsLayoutUnit(int nanometres) {
    return std::find(std::begin(GdsLayoutUnits), std::end(GdsLayoutUnits), nanometres) !=
           std::end(GdsLayoutUnits);
}

// Only width and height count here, not where the cell lies. The units come out ascending, as
// GdsLayoutUnits is; from 10 up, 10, 100 and 1000 are tried.
std::vector<int> fittingUnits(const GdsBounds& bounds, int fromUnit) {
    std::vector<int> units;
    for (const int unit : GdsLayoutUnits) {
        if (unit >= fromUnit && (bounds.right - bounds.left) / unit <= LayoutExtent &&
            (bounds.bottom - bounds.top) / unit <= LayoutExtent)
            units.push_back(unit);
    }
    return units;
}

Result<GdsPlaneFit> gdsPlaneFit(const GdsBounds& bounds, bool fit, int unit, const QString& path) {
    // Without areas there is nothing to fit, so the unit is kept even with fit.
    if (bounds.empty)
        return GdsPlaneFit{0.0, 0.0, unit};
    if (!fit) {
        const GdsBounds scaled{false, bounds.left / unit, bounds.top / unit, bounds.right / unit,
                               bounds.bottom / unit};
        if (insidePlane(scaled))
            return GdsPlaneFit{0.0, 0.0, unit};
        return Fault{outsidePlaneText(path, bounds) +
                     QStringLiteral(" --fit moves it to 0, 0 and takes a layout unit at which "
                                    "it fits.")};
    }
    const std::vector<int> units = fittingUnits(bounds, unit);
    if (units.empty())
        return Fault{outsidePlaneText(path, bounds) +
                     QStringLiteral(" It is larger than the plane even at a layout unit of "
                                    "%1 nm.")
                         .arg(GdsLayoutUnits[std::size(GdsLayoutUnits) - 1])};
    // The front unit is the smallest that fits. With left at -200 and unit 10, moveX is 200 and a
    // vertex at x = 300 lands at (300 + 200) / 10 = 50.
    return GdsPlaneFit{-bounds.left, -bounds.top, units.front()};
}

void placeGdsLayout(GdsLayout& layout, const GdsPlaneFit& fit) {
    // Exact comparison is enough: a move of -0.0, from bounds starting at 0, also equals 0.0.
    if (fit.moveX == 0.0 && fit.moveY == 0.0 && fit.unit == 1)
        return;
    for (const GdsLayout::Area& area : layout.areas) {
        double* points = layout.points.data() + area.first;
        // Stops before a lone last coordinate, so points[i + 1] stays within the area.
        for (std::size_t i = 0; i + 1 < area.size; i += 2) {
            points[i] = (points[i] + fit.moveX) / fit.unit;
            points[i + 1] = (points[i + 1] + fit.moveY) / fit.unit;
        }
    }
    // Each vertex moves as the one that bounds it on its side does, so the bounds move alike.
    GdsBounds& bounds = layout.bounds;
    if (!bounds.empty)
        bounds = {false, (bounds.left + fit.moveX) / fit.unit, (bounds.top + fit.moveY) / fit.unit,
                  (bounds.right + fit.moveX) / fit.unit, (bounds.bottom + fit.moveY) / fit.unit};
}

QString gdsPlaneFitText(const GdsPlaneFit& fit) {
    QStringList done;
    // Twelve digits keep a move such as 1234567 from being shown with an exponent.
    if (fit.moveX != 0.0 || fit.moveY != 0.0)
        done << QStringLiteral("moved by %1, %2 nm")
                    .arg(fit.moveX, 0, 'g', 12)
                    .arg(fit.moveY, 0, 'g', 12);
    if (fit.unit != 1)
        done << QStringLiteral("1 layout unit = %1 nm").arg(fit.unit);
    return done.join(QStringLiteral(", "));
}

} // namespace crosmel
