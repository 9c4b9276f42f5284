#pragma once

#include "simulation/ColumnComparison.h"
#include "simulation/CrossSection.h"
#include "simulation/FramedPicture.h"

#include <QByteArray>

namespace crosmel {

// The rows above the structure in a picture of a comparison: the count "N of 600 columns
// match", then a band over each column that differs, in ComparisonMarkColor.
inline constexpr int ComparisonHeaderHeight = 24;
inline constexpr int ComparisonBandHeight = 6;

// The structure's picture (crossSectionPicture) under the comparison's header, as tall as
// both; empty when the structure's picture is, or when both would be higher than
// MaxPictureHeight.
CrossSectionImage comparisonPicture(const CrossSectionImage& structure,
                                    const ColumnComparison& comparison);

// The structure's SVG picture (crossSectionSvg) under the same header, the count as text.
QByteArray comparisonSvg(const SimColumns& columns, const std::vector<MaterialType>& materials,
                         const ColumnComparison& comparison);

// The framed picture (framedPicture) with the header in its top rows, the bands over the
// columns of its structure's area. The layout is made with ComparisonHeaderHeight rows
// reserved on top (PictureOptions::reservedTop).
CrossSectionImage framedComparisonPicture(const SimColumns& columns,
                                          const std::vector<MaterialType>& materials,
                                          const PictureLayout& layout,
                                          const ColumnComparison& comparison);
// The same as an SVG document (framedSvg with the header).
QByteArray framedComparisonSvg(const SimColumns& columns,
                               const std::vector<MaterialType>& materials,
                               const PictureLayout& layout, const ColumnComparison& comparison);

} // namespace crosmel
