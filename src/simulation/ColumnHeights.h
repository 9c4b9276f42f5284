#pragma once

#include "simulation/SimColumns.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace crosmel {

// A column's height is the sum of its layers' thicknesses, added one after another from the
// bottom up: every measure of it adds them in that order, so that it is the same bits.

// Columns whose heights are summed side by side.
inline constexpr std::size_t HeightsTogether = 4;
// A running height is handed on after every this many layers of a lane.
inline constexpr std::uint32_t HeightStride = 8;

// Adds to the height of each lane the thicknesses of its counts[j] layers from layers[j] on,
// the four lanes side by side, each in its own order, so that no sum waits for another. After
// every HeightStride layers of a lane, counted from layers[j], `kept(lane, added, height)` is
// given how many it has added and its height so far.
template <typename Kept>
void addThicknesses(std::array<const Layer*, HeightsTogether> layers,
                    std::array<std::uint32_t, HeightsTogether> counts,
                    std::array<float, HeightsTogether>& heights, Kept&& kept) {
    // Summed in a copy of their own, which no store of a kept height can change.
    std::array<float, HeightsTogether> sums = heights;
    std::uint32_t together = *std::min_element(counts.begin(), counts.end());
    together -= together % HeightStride;
    for (std::uint32_t k = 0; k < together; k += HeightStride) {
        // Lane by lane: each lane's sums wait for one another, but not for another lane's.
#pragma GCC unroll 4
        for (std::size_t j = 0; j < HeightsTogether; ++j) {
#pragma GCC unroll 8
            for (std::uint32_t i = k; i < k + HeightStride; ++i)
                sums[j] += layers[j][i].Thickness;
            kept(j, k + HeightStride, sums[j]);
        }
    }
    for (std::size_t j = 0; j < HeightsTogether; ++j) {
        for (std::uint32_t k = together; k < counts[j]; ++k) {
            sums[j] += layers[j][k].Thickness;
            if ((k + 1) % HeightStride == 0)
                kept(j, k + 1, sums[j]);
        }
    }
    heights = sums;
}

} // namespace crosmel
