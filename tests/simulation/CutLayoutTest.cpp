#include "simulation/CutLayout.h"

#include "base/TextFile.h"
#include "layout/TopFile.h"
#include "simulation/CutGeometry.h"
#include "support/FaultText.h"
#include "support/LayoutBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <QFile>
#include <random>

using namespace crosmel;

namespace {

// Masked etching and doping of both polarities, so that every mask edge leaves its fade.
const QStringList MaskedRoute = {
    "1 SUBS Si p 1E15 3",     "2 OXID Ox 1",           "3 MASK R E1 m0 POSI", "4 ETCH E 0.75",
    "5 MASK R E2 m1 NEGA",    "6 DOPE n 1E19 0.2 0.1", "7 DEPO Poly n 0.5",   "8 MASK R E3 m2 POSI",
    "9 DOPE p 1E18 0.3 0.05", "10 MASK R E4 m0 NEGA",  "11 ETCH E2 0.4",
};

// The same layout with x and y exchanged, made here vertex by vertex.
LayoutModel transposed(const LayoutModel& layout) {
    LayoutModel t = layout;
    for (int a = 0; a < t.AreaCount; ++a) {
        const std::vector<float>& from = layout.Areas[a].Points;
        std::vector<float>& to = t.Areas[a].Points;
        for (std::size_t k = 0; k + 1 < from.size(); k += 2) {
            to[k] = from[k + 1];
            to[k + 1] = from[k];
        }
    }
    return t;
}

SimColumns run(StepEngine engine, const QStringList& route) {
    for (const QString& line : route)
        engine.executeLine(line, [](const QString&) { return MissingMaskAnswer::SkipMask; });
    return engine.columns();
}

void expectSameColumns(const SimColumns& a, const SimColumns& b) {
    for (int i = 0; i < ColumnCount; ++i) {
        const LayerStack& x = a[static_cast<std::size_t>(i)];
        const LayerStack& y = b[static_cast<std::size_t>(i)];
        ASSERT_EQ(x.size(), y.size()) << "column " << i;
        for (std::size_t k = 0; k < x.size(); ++k) {
            ASSERT_TRUE(SameLayer(a.record(x[k]), b.record(y[k])) && x[k].Exposed == y[k].Exposed)
                << "column " << i << " layer " << k;
        }
    }
}

// The vertical cut through (x, y) of the layout against the horizontal cut through (y, x) of
// the transposed layout, run with the plain horizontal rules.
void expectVerticalIsTransposedHorizontal(const LayoutModel& layout, const QStringList& route,
                                          float x, float y) {
    CutLayout cutLayout(layout);
    const SimColumns vertical = run(cutLayout.engine({x, y, CutDirection::Vertical}, 0.5f), route);
    const LayoutModel t = transposed(layout);
    const SimColumns horizontal = run(StepEngine(t, BuildMaskCrossings(t, x), y, 0.5f), route);
    expectSameColumns(vertical, horizontal);
}

} // namespace

TEST(VerticalCut, RunsDownTheLayout) {
    // A rectangle of x 100..300 and y 100..200, cut vertically at x = 150 from y = 0: the
    // etch opens columns 100..200, which stand at y = 100..200.
    const LayoutBuilder drawn = LayoutBuilder().mask("m").rectangle(0, 100, 300);
    CutLayout cutLayout(drawn.layout());
    const SimColumns columns = run(cutLayout.engine({150, 0, CutDirection::Vertical}, 0.5f),
                                   {"1 SUBS Si p 1E15 3", "2 MASK R E m POSI", "3 ETCH E 1"});
    for (const auto& [column, height] : std::initializer_list<std::pair<int, float>>{
             {50, 3}, {100, 2}, {150, 2}, {200, 2}, {250, 3}}) {
        SCOPED_TRACE(column);
        ASSERT_EQ(columns[column].size(), 1u);
        EXPECT_EQ(columns[column][0].Thickness, height);
    }
    // The layout the cut was made from is left as drawn.
    EXPECT_EQ(cutLayout.layout().Areas[0].Points, drawn.layout().Areas[0].Points);
    // A horizontal cut of the same layout still runs across it.
    const SimColumns across = run(cutLayout.engine({0, 150, CutDirection::Horizontal}, 0.5f),
                                  {"1 SUBS Si p 1E15 3", "2 MASK R E m POSI", "3 ETCH E 1"});
    EXPECT_EQ(across[250][0].Thickness, 2.0f);
    EXPECT_EQ(across[350][0].Thickness, 3.0f);
}

TEST(VerticalCut, EqualsHorizontalCutOfTransposedExamples) {
    struct Case {
        const char* name;
        float x, y;
    };
    for (const char* example : {"nmos", "cmos-inverter"}) {
        const QString base = QStringLiteral(CROSMEL_EXAMPLES "/") + QString::fromLatin1(example);
        LayoutModel layout;
        ASSERT_EQ(FaultText(ReadTopFile(base + QStringLiteral(".top"), layout)), QString());
        QFile routeFile(base + QStringLiteral(".sim"));
        ASSERT_TRUE(routeFile.open(QIODevice::ReadOnly));
        const QStringList route = std::get<QStringList>(textFileLines(routeFile.readAll()));
        // Through the middle of the devices, along a mask edge, and from above the layout.
        for (const Case& c : {Case{"middle", 300, 0}, Case{"edge", 100, 50}, Case{"left", 20, 0},
                              Case{"gate", 290, 150}}) {
            SCOPED_TRACE(std::string(example) + " " + c.name);
            expectVerticalIsTransposedHorizontal(layout, route, c.x, c.y);
        }
    }
}

TEST(VerticalCut, EqualsHorizontalCutOfTransposedRandomLayouts) {
    std::mt19937 random(20261220);
    // Vertices on a coarse grid, so that many of them lie on the cut or share an x or y.
    std::uniform_int_distribution<int> grid(0, 30);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const LayoutBuilder drawn =
            LayoutBuilder().mask("m0").mask("m1").mask("m2").randomGridAreas(random, 1 + round % 6,
                                                                             30);
        const float cutX = 20.0f * grid(random);
        const float startY = 10.0f * grid(random);
        expectVerticalIsTransposedHorizontal(drawn.layout(), MaskedRoute, cutX, startY);
    }
}

TEST(CutLayout, IsCopiedAgainOnlyWhenTheLayoutChanged) {
    const LayoutBuilder drawn =
        LayoutBuilder().mask("m").mask("n", 255).rectangle(0, 100, 300).rectangle(1, 50, 80);
    const LayoutModel& layout = drawn.layout();
    const std::shared_ptr<CutLayout> first = cutLayoutFor(layout, nullptr);
    ASSERT_TRUE(first);
    EXPECT_TRUE(sameContents(first->layout(), layout));

    struct Case {
        const char* name;
        std::function<void(LayoutModel&)> change;
        bool copied;
    };
    const Case cases[] = {
        {"nothing", [](LayoutModel&) {}, false},
        {"the current area and a record above the counts",
         [](LayoutModel& l) {
             l.CurrentArea = 1;
             l.Areas[5].Points = {1, 2, 3};
             l.Masks[7].Name = QStringLiteral("stale");
         },
         false},
        {"a vertex moved", [](LayoutModel& l) { l.Areas[1].Points[2] += 1; }, true},
        {"an area on another mask", [](LayoutModel& l) { l.Areas[0].MaskIndex = 1; }, true},
        {"an area renamed", [](LayoutModel& l) { l.Areas[0].Name = QStringLiteral("a"); }, true},
        {"an area deleted", [](LayoutModel& l) { --l.AreaCount; }, true},
        {"a mask renamed", [](LayoutModel& l) { l.Masks[1].Name = QStringLiteral("p"); }, true},
        {"a mask recoloured", [](LayoutModel& l) { l.Masks[0].Color = 7; }, true},
        {"a mask added", [](LayoutModel& l) { ++l.MaskCount; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutModel changed = layout;
        c.change(changed);
        const std::shared_ptr<CutLayout> next = cutLayoutFor(changed, first);
        EXPECT_EQ(next != first, c.copied);
        EXPECT_TRUE(sameContents(next->layout(), changed));
    }
}
