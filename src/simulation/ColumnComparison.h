#pragma once

#include "simulation/SimColumns.h"

#include <optional>
#include <QString>
#include <vector>

namespace crosmel {

// What a comparison looks at in a layer: its type letter and thickness. Titles are left out,
// since students name their layers as they like.
struct ComparedLayer {
    QString typeLetter;
    float thickness = 0.0f;

    bool operator==(const ComparedLayer&) const = default;
};
using ComparedColumn = std::vector<ComparedLayer>; // bottom layer first
using ComparedColumns = std::vector<ComparedColumn>;

// The default largest difference of two thicknesses that still match, in route units.
inline constexpr float DefaultTolerance = 0.001f;

// The columns of a structure as a comparison sees them, from the cut's start.
ComparedColumns comparedColumns(const SimColumns& columns);

// Two thicknesses match when they differ by at most the tolerance; a thickness that grew past
// the float range only matches another such.
bool thicknessesMatch(float a, float b, float tolerance);

// Two columns match when they have the same number of layers and, from the bottom up, each pair
// has the same type letter and matching thicknesses.
bool columnsMatch(const ComparedColumn& a, const ComparedColumn& b, float tolerance);

// Where a column first differs from the reference's: the layer (from 1, bottom up) and each
// side's layer there, nothing on a side that has fewer layers.
struct LayerDifference {
    int layer = 0;
    std::optional<ComparedLayer> here;
    std::optional<ComparedLayer> reference;
};

// The first layer at which the column differs from the reference's; nothing when they match.
std::optional<LayerDifference> firstDifference(const ComparedColumn& column,
                                               const ComparedColumn& reference, float tolerance);

// "column 212: layer 3 is O 0.5 here, O 0.6 in the reference"; a missing layer is "none".
QString differenceText(int column, const LayerDifference& difference);

// How a structure compares with the reference, column by column.
struct ColumnComparison {
    int total = 0;
    std::vector<int> differing; // the indices of the columns that differ, in order

    int matching() const { return total - static_cast<int>(differing.size()); }
    bool allMatch() const { return differing.empty(); }
};

// Compares both structures column by column; both have the same number of columns.
ColumnComparison compareColumns(const ComparedColumns& student, const ComparedColumns& reference,
                                float tolerance);

// "N of 600 columns match".
QString matchingColumnsText(const ColumnComparison& comparison);

// The count and, where some column differs, the first difference: "412 of 600 columns match;
// first difference: column 212: layer 3 is O 0.5 here, O 0.6 in the reference".
QString comparisonSummary(const ColumnComparison& comparison, const ComparedColumns& student,
                          const ComparedColumns& reference, float tolerance);

} // namespace crosmel
