/*
 * Builds a one-sentence description of a cut by joining its position, the route's progress and a
 * count of the distinct type letters in the columns.
 */
#include "simulation/CrossSectionSummary.h"

#include <cmath>
#include <set>

namespace crosmel {

QString crossSectionSummary(const CutLine& cut, int step, int steps, const SimColumns& columns) {
    // A material shows where some column holds a layer of its type.
    std::set<QString> materials;
    // The set holds each type letter once, however many layers or columns repeat it; layers of
    // zero thickness do not count.
    for (const LayerStack& stack : columns) {
        for (const Layer& layer : stack) {
            if (layer.Thickness > 0.0f)
                materials.insert(columns.typeLetter(layer));
        }
    }
    const bool horizontal = cut.direction == CutDirection::Horizontal;
    // Rounded to a whole number, halves to even in the default rounding mode: 300.5 reads as 300.
    const QString along = QStringLiteral("Cross-section along %1 = %2")
                              .arg(horizontal ? QStringLiteral("y") : QStringLiteral("x"))
                              .arg(std::nearbyint(horizontal ? cut.y : cut.x));
    // Step 0 means that no step has run yet.
    const QString progress = step > 0 ? QStringLiteral("after step %1 of %2").arg(step).arg(steps)
                                      : QStringLiteral("before the first of %1 steps").arg(steps);
    const std::size_t count = materials.size();
    const QString shown = count == 0   ? QStringLiteral("no materials")
                          : count == 1 ? QStringLiteral("1 material")
                                       : QStringLiteral("%1 materials").arg(count);
    return along + u' ' + progress + QStringLiteral(", ") + shown;
}

} // namespace crosmel
