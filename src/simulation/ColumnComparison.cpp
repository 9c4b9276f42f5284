/*
 * Reduces structures to type letters and thicknesses, compares them column by column, and words
 * the result. comparedColumns makes the plain copies, firstDifference decides for a pair of
 * columns, and compareColumns collects the indices of the pairs that differ. The summary goes back
 * to the same columns for the details, since a ColumnComparison holds no layers.
 */
#include "simulation/ColumnComparison.h"

#include <algorithm>
#include <cmath>

namespace crosmel {

ComparedColumns comparedColumns(const SimColumns& columns) {
    ComparedColumns compared;
    compared.reserve(columns.size());
    for (const LayerStack& stack : columns) {
        ComparedColumn& column = compared.emplace_back();
        column.reserve(stack.size());
        for (const Layer& layer : stack)
            column.push_back({columns.typeLetter(layer), layer.Thickness});
    }
    return compared;
}

// Infinities and NaN need their own branch: infinity minus infinity is NaN, which is not <=
// anything, so two overflowed thicknesses would count as different.
bool thicknessesMatch(float a, float b, float tolerance) {
    if (!std::isfinite(a) || !std::isfinite(b))
        return !std::isfinite(a) && !std::isfinite(b);
    // In double, so that a difference right at the tolerance is not lost to rounding.
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) <=
           static_cast<double>(tolerance);
}

namespace {

bool layersMatch(const ComparedLayer& a, const ComparedLayer& b, float tolerance) {
    return a.typeLetter == b.typeLetter && thicknessesMatch(a.thickness, b.thickness, tolerance);
}

QString layerText(const std::optional<ComparedLayer>& layer) {
    return layer ? QStringLiteral("%1 %2").arg(layer->typeLetter).arg(layer->thickness)
                 : QStringLiteral("none");
}

} // namespace

std::optional<LayerDifference> firstDifference(const ComparedColumn& column,
                                               const ComparedColumn& reference, float tolerance) {
    // Runs to the longer column, so that a surplus layer counts as a difference. With two matching
    // layers here and three in the reference, l = 2 gives layer 3 with `here` left empty.
    const std::size_t layers = std::max(column.size(), reference.size());
    for (std::size_t l = 0; l < layers; ++l) {
        const bool both = l < column.size() && l < reference.size();
        if (both && layersMatch(column[l], reference[l], tolerance))
            continue;
        LayerDifference difference{static_cast<int>(l) + 1, std::nullopt, std::nullopt};
        if (l < column.size())
            difference.here = column[l];
        if (l < reference.size())
            difference.reference = reference[l];
        return difference;
    }
    return std::nullopt;
}

bool columnsMatch(const ComparedColumn& a, const ComparedColumn& b, float tolerance) {
    return a.size() == b.size() && !firstDifference(a, b, tolerance);
}

// The last arg call fills %3 and %4 in one pass, so a percent sign in one layer's letter cannot be
// taken for a marker.
QString differenceText(int column, const LayerDifference& difference) {
    return QStringLiteral("column %1: layer %2 is %3 here, %4 in the reference")
        .arg(column)
        .arg(difference.layer)
        .arg(layerText(difference.here), layerText(difference.reference));
}

ColumnComparison compareColumns(const ComparedColumns& student, const ComparedColumns& reference,
                                float tolerance) {
    ColumnComparison comparison;
    // The smaller count keeps both indices in range; columns past it are not counted.
    comparison.total = static_cast<int>(std::min(student.size(), reference.size()));
    for (int c = 0; c < comparison.total; ++c) {
        const auto k = static_cast<std::size_t>(c);
        if (!columnsMatch(student[k], reference[k], tolerance))
            comparison.differing.push_back(c);
    }
    return comparison;
}

QString matchingColumnsText(const ColumnComparison& comparison) {
    return QStringLiteral("%1 of %2 columns match")
        .arg(comparison.matching())
        .arg(comparison.total);
}

// The comparison must come from these same columns and this tolerance: firstDifference is
// dereferenced unchecked and must find the difference again.
QString comparisonSummary(const ColumnComparison& comparison, const ComparedColumns& student,
                          const ComparedColumns& reference, float tolerance) {
    QString summary = matchingColumnsText(comparison);
    if (!comparison.allMatch()) {
        const int first = comparison.differing.front();
        const auto k = static_cast<std::size_t>(first);
        summary += QStringLiteral("; first difference: ") +
                   differenceText(first, *firstDifference(student[k], reference[k], tolerance));
    }
    return summary;
}

} // namespace crosmel
