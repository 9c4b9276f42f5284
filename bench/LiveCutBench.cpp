// The live cross-section re-runs the whole route from empty columns on every move of the cut.
// Measured: the re-run of the examples' routes (horizontal and vertical cuts) with the picture
// drawn as the panel shows it, against a 1000-line route over a full area table; and the copy
// of the full layout the window makes when the documents change.
#include "base/TextFile.h"
#include "BenchLayouts.h"
#include "layout/TopFile.h"
#include "program/LiveCut.h"
#include "simulation/CrossSection.h"

#include <benchmark/benchmark.h>
#include <QFile>

using namespace crosmel;

namespace {

LiveRequest exampleRequest(const char* name, CutDirection direction) {
    const QString base = QStringLiteral(CROSMEL_EXAMPLES "/") + QString::fromLatin1(name);
    LayoutModel layout;
    ReadTopFile(base + QStringLiteral(".top"), layout);
    QFile route(base + QStringLiteral(".sim"));
    route.open(QIODevice::ReadOnly);
    const QStringList lines = std::get<QStringList>(textFileLines(route.readAll()));
    const CutLine cut = direction == CutDirection::Horizontal ? CutLine{0, 300, direction}
                                                              : CutLine{290, 0, direction};
    return {std::make_shared<CutLayout>(std::move(layout)), lines, cut, 0.5f,
            static_cast<int>(lines.size())};
}

// 1000 lines: a substrate, then masked etches and implants through the ten masks in turn.
LiveRequest largeRequest() {
    const QStringList lines = MaskedRoute(1000);
    const float middleOfRow = GridCell * 50.5f;
    return {std::make_shared<CutLayout>(std::move(*GridOfCircles())), lines,
            CutLine{0, middleOfRow, CutDirection::Horizontal}, 0.5f, 1000};
}

void rerun(benchmark::State& state, const LiveRequest& request) {
    const std::vector<MaterialType> materials =
        simulationMaterialTypes(QStringList{"p PType 4", "n NType 3", "O Oxide 2"});
    for (auto _ : state) {
        const LiveResult result = runLiveCut(request);
        benchmark::DoNotOptimize(crossSectionPicture(result.columns(), materials));
    }
}

void ExampleRerun(benchmark::State& state) {
    const char* example = state.range(0) == 0 ? "nmos" : "cmos-inverter";
    const auto direction = state.range(1) == 0 ? CutDirection::Horizontal : CutDirection::Vertical;
    rerun(state, exampleRequest(example, direction));
}

void LargeRerun(benchmark::State& state) {
    rerun(state, largeRequest());
}

void DocumentsCopy(benchmark::State& state) {
    const auto layout = GridOfCircles();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_shared<CutLayout>(*layout));
}

// A status refresh that changed nothing: the layout is compared with the last copy, not copied.
void UnchangedDocuments(benchmark::State& state) {
    const auto layout = GridOfCircles();
    std::shared_ptr<CutLayout> last = cutLayoutFor(*layout, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(last = cutLayoutFor(*layout, std::move(last)));
}

} // namespace

BENCHMARK(ExampleRerun)
    ->ArgNames({"cmos", "vertical"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LargeRerun)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentsCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(UnchangedDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
