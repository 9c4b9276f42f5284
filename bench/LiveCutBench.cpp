// The live cross-section re-runs the whole route from empty columns on every move of the cut
// and every edit, and shows the structure at the slider's step; moving the slider only shows
// another step of the last run. Measured: the re-run of the examples' routes (horizontal and
// vertical cuts) and of a 1000-line route over a full area table, each built in the memory of
// an earlier result and with the picture drawn as the panel shows it, fitted into 900 x 300
// pixels (within 8 ms for the large one); a slider move of the large one, the structure
// rebuilt and drawn (within 1 ms), and the memory the run keeps for the slider; and the copy
// of the full layout the window makes when the documents change. A budget holds for the median
// of five runs.
#include "base/TextFile.h"
#include "BenchBudget.h"
#include "BenchLayouts.h"
#include "layout/TopFile.h"
#include "program/LiveCut.h"
#include "simulation/CrossSection.h"
#include "simulation/PictureReadout.h"

#include <benchmark/benchmark.h>
#include <optional>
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
    return {std::make_shared<CutLayout>(std::move(layout)),
            lines,
            cut,
            0.5f,
            static_cast<int>(lines.size()),
            readLiveRoute(lines)};
}

// 1000 lines: a substrate, then masked etches and implants through the ten masks in turn.
LiveRequest largeRequest() {
    const QStringList lines = MaskedRoute(1000);
    const float middleOfRow = GridCell * 50.5f;
    return {std::make_shared<CutLayout>(std::move(*GridOfCircles())),
            lines,
            CutLine{0, middleOfRow, CutDirection::Horizontal},
            0.5f,
            1000,
            readLiveRoute(lines)};
}

const std::vector<MaterialType>& materials() {
    static const std::vector<MaterialType> types =
        simulationMaterialTypes(QStringList{"p PType 4", "n NType 3", "O Oxide 2"});
    return types;
}

// What the panel does with a result at a step: the structure there, and its picture fitted
// into a panel of a usual size.
void show(LiveResult& result, int step) {
    const SimColumns& shown = result.structureAt(step);
    const Result<PictureLayout> layout = pictureLayout(
        shown, materials(),
        shownPictureOptions(900, 300, 0.0f, result.pickedX(), result.pictureParts(step)));
    if (const PictureLayout* placed = std::get_if<PictureLayout>(&layout))
        benchmark::DoNotOptimize(framedPicture(shown, materials(), *placed));
}

// As the panel does: each run is built in the memory of the result shown before the last one,
// which the panel gives up when the last one arrives.
void rerun(benchmark::State& state, const LiveRequest& request) {
    std::optional<LiveResult> shown;
    LiveRoom room;
    for (auto _ : state) {
        LiveResult result = runLiveCut(request, std::move(room));
        show(result, static_cast<int>(request.route.size()));
        room = shown ? roomOf(std::move(*shown)) : LiveRoom{};
        shown = std::move(result);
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

// The slider jumps about the whole route, so that every distance from a kept copy of the
// structure is met.
void LargeSliderMove(benchmark::State& state) {
    const LiveRequest request = largeRequest();
    LiveResult result = runLiveCut(request);
    int step = 0;
    for (auto _ : state) {
        step = (step + 617) % 1001;
        show(result, step);
    }
    state.counters["kept_MB"] = static_cast<double>(result.history.bytes()) / 1e6;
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
BENCHMARK(LargeRerun)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(LargeSliderMove)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(DocumentsCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(UnchangedDocuments)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool rerun = reportBudget(reporter.milliseconds, "LargeRerun", 8);
    const bool slider = reportBudget(reporter.milliseconds, "LargeSliderMove", 1);
    return rerun && slider ? 0 : 1;
}
