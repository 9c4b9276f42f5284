// Building the crossings of 10001 areas against 5000, all crossing the cut: the two times should
// differ by little more than the factor 2 of the areas (n log n, not n squared). And the grid of
// 10001 circles of 100 vertices cut through one row, where 1 % of the areas cross the cut: the
// cost of the edges that do not reach it.
#include "BenchLayouts.h"
#include "simulation/CutGeometry.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>
#include <random>

using namespace crosmel;

namespace {

// count narrow rectangles of mask 0, all crossing the cut at y = 150, in shuffled order.
std::unique_ptr<LayoutModel> layoutWithAreas(int count) {
    auto layout = std::make_unique<LayoutModel>();
    layout->Masks[0].Name = QStringLiteral("m");
    layout->MaskCount = 1;
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (int a = 0; a < count; ++a) {
        const float x1 = static_cast<float>(order[static_cast<std::size_t>(a)]) * 0.9f;
        const float x2 = x1 + 0.5f;
        AreaRecord& area = layout->Areas[static_cast<std::size_t>(a)];
        area.MaskIndex = 0;
        area.Points = {x1, 100, x2, 100, x2, 200, x1, 200, x1, 100};
    }
    layout->AreaCount = static_cast<std::int16_t>(count);
    return layout;
}

void BuildMaskCrossingsOfAreas(benchmark::State& state) {
    const auto layout = layoutWithAreas(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildMaskCrossings(*layout, 150.0f));
}

void BuildMaskCrossingsOfGrid(benchmark::State& state) {
    const auto layout = GridOfCircles();
    const float cutY = GridCell * 50.5f + 3.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildMaskCrossings(*layout, cutY));
}

} // namespace

BENCHMARK(BuildMaskCrossingsOfAreas)->Arg(5000)->Arg(10001)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildMaskCrossingsOfGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
