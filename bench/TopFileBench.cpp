#include "BenchBudget.h"
#include "layout/TopFile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <QFile>
#include <QTemporaryDir>
#include <string>

using namespace crosmel;

namespace {

// A full layout: every area slot in use with 100 vertices, and 100 masks.
QByteArray fullLayoutBytes() {
    auto layout = std::make_unique<LayoutModel>();
    for (int i = 0; i < MaxAreas; ++i) {
        AreaRecord& area = layout->Areas[i];
        area.Points.resize(200);
        for (std::size_t k = 0; k < area.Points.size(); ++k)
            area.Points[k] = static_cast<float>((i * 37 + k * 11) % 10000);
        area.Name = QStringLiteral("area %1").arg(i);
        area.MaskIndex = static_cast<std::int16_t>(i % 100);
    }
    layout->AreaCount = MaxAreas;
    for (int i = 0; i < 100; ++i)
        layout->Masks[i] = MaskRecord{QStringLiteral("mask %1").arg(i), i * 0x010203};
    layout->MaskCount = 100;
    return std::get<QByteArray>(topFileBytes(*layout));
}

struct Fixture {
    Fixture() {
        path = folder.filePath(QStringLiteral("full.top"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fullLayoutBytes()) < 0)
            std::abort();
    }
    QTemporaryDir folder;
    QString path;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

using Clock = std::chrono::steady_clock;

QByteArray rawRead(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void RawRead(benchmark::State& state) {
    const QString& path = fixture().path;
    for (auto _ : state) {
        const QByteArray bytes = rawRead(path);
        if (bytes.isEmpty())
            state.SkipWithError("cannot read the layout file");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

// Times only the layout read, once per iteration; every iteration also reads the raw bytes
// just before, so that the ratio compares the two under the same load of the machine.
template <typename Read> void timeBesideRawRead(benchmark::State& state, Read readLayout) {
    const QString& path = fixture().path;
    double rawSeconds = 0.0;
    double layoutSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(rawRead(path).data());
        const auto middle = Clock::now();
        if (std::holds_alternative<Fault>(readLayout(path)))
            state.SkipWithError("the layout file was refused");
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
        layoutSeconds += seconds;
        rawSeconds += std::chrono::duration<double>(middle - start).count();
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    state.counters["times_raw_read"] = layoutSeconds / rawSeconds;
}

// Reads into the same layout every time, which keeps the storage of its records.
void ReadLayout(benchmark::State& state) {
    auto layout = std::make_unique<LayoutModel>();
    timeBesideRawRead(state, [&layout](const QString& path) {
        const Outcome read = ReadTopFile(path, *layout);
        benchmark::DoNotOptimize(layout->AreaCount);
        return read;
    });
}

// Reads into a layout of its own every time and then drops the one it replaces, as opening a
// document does.
void ReadIntoNewLayout(benchmark::State& state) {
    auto layout = std::make_unique<LayoutModel>();
    timeBesideRawRead(state, [&layout](const QString& path) {
        auto fresh = std::make_unique<LayoutModel>();
        const Outcome read = ReadTopFile(path, *fresh);
        layout = std::move(fresh);
        benchmark::DoNotOptimize(layout->AreaCount);
        return read;
    });
}

bool reportRatio(const char* what, double ratio, double limit) {
    std::printf("%-52s %5.2f (at most %.1f) %s\n", what, ratio, limit,
                ratio <= limit ? "ok" : "TOO SLOW");
    return ratio <= limit;
}

} // namespace

BENCHMARK(RawRead)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ReadLayout)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);
BENCHMARK(ReadIntoNewLayout)->Unit(benchmark::kMillisecond)->UseManualTime();

// The reader against the raw read by both measures, each the median of repeated runs: the raw
// read timed beside it in each iteration, and the raw read's own benchmark.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::string read = "ReadLayout/manual_time";
    const double* rawTime = measuredOf(reporter.milliseconds, "RawRead");
    const double* readTime = measuredOf(reporter.milliseconds, read);
    const auto* readCounters = measuredOf(reporter.counters, read);
    if (rawTime == nullptr || readTime == nullptr || readCounters == nullptr)
        return 0; // a filtered run: nothing to compare
    const bool paired = reportRatio("read / raw read timed beside it (times_raw_read)",
                                    readCounters->at("times_raw_read"), 3.0);
    const bool separate =
        reportRatio("read / raw read of its own benchmark", *readTime / *rawTime, 3.0);
    return paired && separate ? 0 : 1;
}
