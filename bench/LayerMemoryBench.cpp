// The memory a long route takes: 20 000 deposition steps of distinct titles on the 600 columns
// of an empty layout. The counters are the bytes the stacks hold per layer in a column, their
// room to grow included, and the process's peak memory in MiB; the program exits with 1 when a
// layer takes more than 32 bytes or the peak is 500 MiB or more.
#include "layout/LayoutModel.h"
#include "simulation/StepEngine.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

using namespace crosmel;

namespace {

constexpr int Steps = 20000;
double measuredBytesPerLayer = 0.0;
double measuredPeakMiB = 0.0;

void BM_TwentyThousandDepositions(benchmark::State& state) {
    const auto layout = std::make_unique<LayoutModel>();
    QStringList route{QStringLiteral("1 SUBS Si p 1E15 5")};
    for (int k = 2; k <= Steps; ++k)
        route << QStringLiteral("%1 DEPO L%1 n 0.001").arg(k);
    double bytesPerLayer = 0.0;
    for (auto _ : state) {
        auto engine = std::make_unique<StepEngine>(*layout, MaskCrossings{}, 0.0f, 0.5f);
        for (const QString& line : route)
            engine->executeLine(line, [](const QString&) { return MissingMaskAnswer::SkipMask; });
        double held = 0.0;
        double layers = 0.0;
        for (const LayerStack& stack : engine->columns()) {
            held += double(stack.capacity() * sizeof(Layer));
            layers += double(stack.size());
        }
        bytesPerLayer = held / layers;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    measuredBytesPerLayer = bytesPerLayer;
    measuredPeakMiB = double(usage.ru_maxrss) / 1024.0;
    state.counters["bytes_per_layer"] = measuredBytesPerLayer;
    state.counters["peak_MiB"] = measuredPeakMiB;
}

} // namespace

BENCHMARK(BM_TwentyThousandDepositions)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool fits = measuredBytesPerLayer <= 32.0 && measuredPeakMiB < 500.0;
    std::printf("%.1f bytes per layer (at most 32), peak %.0f MiB (under 500) %s\n",
                measuredBytesPerLayer, measuredPeakMiB, fits ? "ok" : "TOO MUCH");
    return fits ? 0 : 1;
}
