// Paint cost of a full layout: 10001 areas of 100 vertices. Compares a full paint at "10%"
// with the same lines drawn straight into an image by QPainter, and a paint at "100%" that
// shows about 1% of the areas with the full paint. Prints both ratios and fails when one is
// over its limit.

#include "BenchLayouts.h"
#include "canvas/LayoutPainter.h"
#include "canvas/Scaling.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <QGuiApplication>
#include <QPainter>
#include <string>

using namespace crosmel;

namespace {

const LayoutModel& benchLayout() {
    static const std::unique_ptr<LayoutModel> layout = GridOfCircles();
    return *layout;
}

constexpr CanvasView FullView{0.0f, 0.0f, 1000.0f, 1000.0f, 0.1f};
constexpr CanvasView CloseView{4000.0f, 4000.0f, 800.0f, 600.0f, 1.0f};

void paintLayout(benchmark::State& state, const CanvasView& view) {
    const LayoutModel& layout = benchLayout();
    DrawingSurface canvas(static_cast<int>(view.ViewWidth), static_cast<int>(view.ViewHeight));
    for (auto _ : state) {
        clearAndPaintLayout(layout, PaintState{}, view, canvas);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

void BM_FullPaintAt10Percent(benchmark::State& state) {
    paintLayout(state, FullView);
}
void BM_PaintAt100Percent(benchmark::State& state) {
    paintLayout(state, CloseView);
}

// The same lines, already in pixels, straight into an image of the same size.
void BM_PlainQPainter(benchmark::State& state) {
    const LayoutModel& layout = benchLayout();
    const CanvasView& view = FullView;
    std::vector<std::vector<QPointF>> areas(layout.AreaCount);
    for (int i = 0; i < layout.AreaCount; ++i) {
        const std::vector<float>& p = layout.Areas[i].Points;
        for (std::size_t k = 0; k + 1 < p.size(); k += 2)
            areas[i].emplace_back(ToCanvasX(p[k], view), ToCanvasY(p[k + 1], view));
    }
    QImage image(1000, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(qRgb(240, 240, 240));
        QPainter painter(&image);
        const auto draw = [&](const std::vector<QPointF>& points, QRgb colour) {
            painter.setPen(QColor::fromRgb(colour));
            for (std::size_t k = 1; k < points.size(); ++k)
                painter.drawLine(points[k - 1], points[k]);
        };
        for (int i = 0; i < layout.AreaCount; ++i)
            draw(areas[i], qRgb(0, 0, 255 - 16 * layout.Areas[i].MaskIndex));
        draw(areas[layout.CurrentArea], qRgb(128, 0, 0));
        painter.setPen(QColor(0, 128, 0));
        painter.drawLine(QPointF(1000, 0), QPointF(1000, 1000));
        painter.drawLine(QPointF(0, 1000), QPointF(1000, 1000));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_FullPaintAt10Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAt100Percent)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every benchmark it reports.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

bool reportRatio(const char* what, double ratio, double limit) {
    std::printf("%-44s %6.3f (at most %.2f) %s\n", what, ratio, limit,
                ratio <= limit ? "ok" : "TOO SLOW");
    return ratio <= limit;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchLayout();
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.seconds;
    const char* full = "BM_FullPaintAt10Percent";
    if (!t.count(full) || !t.count("BM_PlainQPainter") || !t.count("BM_PaintAt100Percent"))
        return 0; // a filtered run: nothing to compare
    const bool fast =
        reportRatio("full paint / plain QPainter", t[full] / t["BM_PlainQPainter"], 1.5);
    const bool culled = reportRatio("paint at 100% on 800x600 / full paint",
                                    t["BM_PaintAt100Percent"] / t[full], 0.1);
    benchmark::Shutdown();
    return fast && culled ? 0 : 1;
}
