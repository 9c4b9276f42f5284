#pragma once

#include <cstdint>

namespace crosmel {

// The element properties by which an exported layout keeps what GDSII has no place for: on
// each boundary the area's name and its mask's name and colour ("#RRGGBB"); a mask without
// areas is kept by a text on its layer that carries the mask's name and colour.
inline constexpr std::int16_t GdsAreaNameAttribute = 1;
inline constexpr std::int16_t GdsMaskNameAttribute = 2;
inline constexpr std::int16_t GdsMaskColorAttribute = 3;

// Exported areas without a mask go to this layer, data type 0.
inline constexpr std::int16_t GdsNoMaskLayer = 0;

} // namespace crosmel
