// Converting a GDSII file of 10000 polygons into a layout file, as `crosmel --convert` does,
// against the floor of any conversion: reading the GDSII bytes and writing the layout file's
// bytes, timed beside it in each iteration. Half of the polygons come from a cell placed by
// references and an array, half are the top cell's own.
#include "base/ReadFile.h"
#include "base/WholeFile.h"
#include "GdsBuilder.h"
#include "program/CommandLine.h"
#include "program/ConvertFiles.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace crosmel;

namespace {

constexpr std::int32_t Side = 8;
constexpr std::int32_t Pitch = 20;

// A cell of 50 squares placed by an array of 10 x 5 and by 50 references (5000 polygons), and
// 5000 squares of the top cell on eight layers, all within the layout plane.
QByteArray tenThousandPolygons() {
    GdsBuilder gds;
    gds.library().cell("UNIT");
    for (int k = 0; k < 50; ++k)
        gds.square(1, (k % 10) * Pitch, (k / 10) * Pitch, Side);
    gds.endCell().cell("TOP");
    gds.aref("UNIT", 10, 5, 200);
    for (int s = 0; s < 50; ++s)
        gds.sref("UNIT", 2000 + (s % 10) * 200, (s / 10) * 200);
    for (int i = 0; i < 5000; ++i)
        gds.square(static_cast<std::int16_t>(2 + i % 8), 4000 + (i % 100) * Pitch,
                   (i / 100) * Pitch, Side);
    return gds.endCell().endLibrary().data;
}

struct Fixture {
    Fixture() {
        gdsPath = folder.filePath(QStringLiteral("large.gds"));
        topPath = folder.filePath(QStringLiteral("large.top"));
        QFile file(gdsPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(tenThousandPolygons()) < 0)
            std::abort();
        file.close();
        const Result<CommandLine> parsed =
            parseCommandLine({QStringLiteral("--convert"), gdsPath, topPath});
        if (!std::holds_alternative<CommandLine>(parsed))
            std::abort();
        line = std::get<CommandLine>(parsed);
        if (!convert())
            std::abort();
        const Result<QByteArray> written = readWholeFile(topPath, 1 << 30);
        if (!std::holds_alternative<QByteArray>(written))
            std::abort();
        topBytes = std::get<QByteArray>(written);
    }

    bool convert() const {
        QBuffer standardError;
        standardError.open(QIODevice::WriteOnly);
        return runConvert(line, standardError) == ExitDone;
    }

    QTemporaryDir folder;
    QString gdsPath;
    QString topPath;
    CommandLine line;
    QByteArray topBytes;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

using Clock = std::chrono::steady_clock;

// Times the conversion; every iteration also reads the GDSII bytes and writes the layout bytes
// just before, so that the ratio compares the two under the same load of the machine.
void ConvertGds(benchmark::State& state) {
    const Fixture& f = fixture();
    double floorSeconds = 0.0;
    double convertSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(readWholeFile(f.gdsPath, 1 << 30));
        if (std::holds_alternative<Fault>(writeWholeFile(f.topPath, f.topBytes)))
            state.SkipWithError("cannot write the layout file");
        const auto middle = Clock::now();
        if (!f.convert())
            state.SkipWithError("the conversion failed");
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
        convertSeconds += seconds;
        floorSeconds += std::chrono::duration<double>(middle - start).count();
    }
    state.counters["times_read_and_write"] = convertSeconds / floorSeconds;
}

} // namespace

BENCHMARK(ConvertGds)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct : benchmark::ConsoleReporter {
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& run : runs) {
                if (run.aggregate_name == "median")
                    ratio = run.counters.at("times_read_and_write").value;
            }
            ConsoleReporter::ReportRuns(runs);
        }
        double ratio = -1.0;
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.ratio < 0)
        return 0; // a filtered run: nothing to compare
    const bool ok = reporter.ratio <= 2.0;
    std::printf("%-56s %5.2f (at most 2.0) %s\n",
                "convert / read the GDSII and write the layout bytes (median)", reporter.ratio,
                ok ? "ok" : "TOO SLOW");
    return ok ? 0 : 1;
}
