// One full simulation of a route, as the batch mode makes it and as every move of a live cut
// repeats it: the documents are read once, then each run builds the crossings of the cut, makes
// the engine and executes every line. Its time is the budget of a re-run: under 2 ms for the
// examples, under 8 ms for a 1000-line route over a full area table (the median of five runs).
// Beside it the JSON of a large structure (10000 lines over 10001 areas that all cross the cut):
// its writing speed and how much it adds to the peak memory.
#include "BenchBudget.h"
#include "BenchLayouts.h"
#include "program/DocumentFiles.h"
#include "program/StringTable.h"
#include "program/StructureJson.h"
#include "simulation/CutGeometry.h"
#include "simulation/RouteRun.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

using namespace crosmel;

namespace {

struct Documents {
    std::unique_ptr<LayoutModel> layout = std::make_unique<LayoutModel>();
    QStringList route;
};

Documents example(const char* name) {
    Documents documents;
    const Result<OpenedDocuments> read = readDocuments(
        QStringLiteral(CROSMEL_EXAMPLES "/%1.sim").arg(QLatin1String(name)), *documents.layout);
    if (const OpenedDocuments* opened = std::get_if<OpenedDocuments>(&read))
        documents.route = opened->routeLines;
    return documents;
}

RouteRunReport runWholeRoute(const Documents& documents, float cutX, float cutY) {
    StepEngine engine(*documents.layout, BuildMaskCrossings(*documents.layout, cutY), cutX, 0.5f);
    return runRoute(engine, documents.route, true, missingMaskTableTexts());
}

void run(benchmark::State& state, const Documents& documents, float cutX, float cutY) {
    if (documents.route.isEmpty())
        state.SkipWithError("the documents cannot be read");
    for (auto _ : state)
        benchmark::DoNotOptimize(runWholeRoute(documents, cutX, cutY));
}

void ExampleRun(benchmark::State& state) {
    static const Documents nmos = example("nmos");
    static const Documents cmos = example("cmos-inverter");
    run(state, state.range(0) == 0 ? nmos : cmos, 0, 300);
}

void LargeRun(benchmark::State& state) {
    static const Documents large{GridOfCircles(), MaskedRoute(1000)};
    run(state, large, 0, GridCell * 50.5f);
}

// Counts what it is given and keeps nothing.
class CountingDevice : public QIODevice {
public:
    CountingDevice() { open(QIODevice::WriteOnly); }
    qint64 bytes = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        bytes += size;
        return size;
    }
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void LargeRunJson(benchmark::State& state) {
    const Documents documents{RectanglesAcrossTheCut(), MaskedRoute(10000)};
    StepEngine engine(*documents.layout, BuildMaskCrossings(*documents.layout, 150), 0, 0.5f);
    const RouteRunReport report = runRoute(engine, documents.route, true, missingMaskTableTexts());
    const StructureJsonInput input{QStringLiteral("large.sim"), 0, 150, 0.5f, &report, &engine};
    // The first write shows what the JSON adds to the peak of the process so far.
    const double peakBefore = peakMegabytes();
    CountingDevice first;
    writeStructureJson(input, first);
    state.counters["extra_peak_MB"] = peakMegabytes() - peakBefore;
    state.counters["json_MB"] = static_cast<double>(first.bytes) / 1e6;
    for (auto _ : state) {
        CountingDevice device;
        benchmark::DoNotOptimize(writeStructureJson(input, device));
    }
    state.SetBytesProcessed(state.iterations() * first.bytes);
}

} // namespace

BENCHMARK(ExampleRun)->ArgName("cmos")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeRun)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(LargeRunJson)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& t = reporter.milliseconds;
    const bool nmos = reportBudget(t, "ExampleRun/cmos:0", 2);
    const bool cmos = reportBudget(t, "ExampleRun/cmos:1", 2);
    const bool large = reportBudget(t, "LargeRun", 8);
    return nmos && cmos && large ? 0 : 1;
}
