// One ETCH step through a mask against the same step without a mask, on a structure of 10
// layers per column: the walk along the mask must not cost much more than the 600 columns.
#include "simulation/StepEngine.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace crosmel;

namespace {

StepEngine engineWithTenLayers(bool masked) {
    LayoutModel layout;
    layout.Masks[0].Name = QStringLiteral("Gate");
    layout.MaskCount = 1;
    for (int a = 0; a < 5; ++a) {
        const float x1 = 40.0f + 110.0f * static_cast<float>(a);
        const float x2 = x1 + 60.0f;
        AreaRecord& area = layout.Areas[static_cast<std::size_t>(a)];
        area.MaskIndex = 0;
        area.Points = {x1, 100, x2, 100, x2, 200, x1, 200, x1, 100};
    }
    layout.AreaCount = 5;
    StepEngine engine(layout, BuildMaskCrossings(layout, 150.0f), 0.0f, 0.5f);
    engine.executeLine(QStringLiteral("1 SUBS Si p 1E15 5"), {});
    for (int k = 2; k <= 10; ++k)
        engine.executeLine(QStringLiteral("%1 DEPO L%1 O 0.25").arg(k), {});
    if (masked)
        engine.executeLine(QStringLiteral("11 MASK R E Gate POSI"), {});
    return engine;
}

void EtchStep(benchmark::State& state) {
    const StepEngine prepared = engineWithTenLayers(state.range(0) != 0);
    const QString etch = QStringLiteral("12 ETCH E 1.1");
    for (auto _ : state) {
        // Only the step is timed: neither making the copy nor destroying it.
        auto engine = std::make_unique<StepEngine>(prepared);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(engine->executeLine(etch, {}));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        engine.reset();
    }
}

} // namespace

BENCHMARK(EtchStep)->ArgName("masked")->Arg(0)->Arg(1)->UseManualTime()->Unit(
    benchmark::kMicrosecond);
BENCHMARK_MAIN();
