/*
 * Checks the engine's masked etching and doping against a plain reference that visits column after
 * column and follows each fade to its end. For a Walk, the engine and a copy of it start from the
 * same state; the engine executes the step line while the copy is worked on by the reference, and
 * then their columns must agree layer by layer. One test uses chosen edge cases, the other random
 * ones from a fixed seed. Crossings have to be in ascending order, because the reference passes
 * through them once.
 */
#include "layout/Geometry.h"
#include "simulation/StepEngine.h"
#include "support/LayoutBuilder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace crosmel;

namespace {

LayerRecord withThickness(const LayerRecord& r, float thickness) {
    LayerRecord part = r;
    part.Thickness = thickness;
    return part;
}

// The walk along a mask done the long way: every column up to the end of the walk, and every
// fade followed until it ends, whether its columns are in the window or not.
void walkEveryColumn(StepEngine& engine, const std::vector<float>& list, StepOperation operation,
                     const LayerRecord& r) {
    // Called at most once for a column, on the full depth; the weaker effect beside an edge is
    // applied separately by the fade loop.
    const auto act = [&](int c) {
        if (operation == StepOperation::ETCH)
            engine.RemoveThickness(c, r);
        else
            engine.DopeColumn(c, r);
    };
    const int pickedX = static_cast<int>(engine.pickedX());
    // The state tells whether the current column is open to the step. A negative mask starts open,
    // and each crossing left of column 0 flips it: with crossings at -300 and -20 and the picked x
    // at 0, it is flipped twice and column 0 is open again.
    bool state = engine.negative();
    std::size_t j = 0;
    while (j < list.size() && pickedX > roundToInt32(list[j])) {
        state = !state;
        ++j;
    }
    for (int i = 0; i <= WalkEnd; ++i) {
        bool edge = false;
        // Crossings that round to the same column cancel in pairs. With the picked x at 3, the
        // crossings 99.6, 100.2 and 100.4 all fall on column 97 and leave one edge, while 300 and
        // 300.4 both fall on column 297 and leave none.
        while (j < list.size() && roundToInt32(list[j]) == pickedX + i) {
            edge = !edge;
            ++j;
        }
        if (edge) {
            state = !state;
            const int passes = operation == StepOperation::DOPE ? 2 : 1;
            // Doping takes two passes: the first removes a fade of the depth, the second deposits
            // a fade of depth plus delta. With 0.1 and 0.05 that is 0.1 out and 0.15 in at the
            // full value. Etching has only the removal.
            for (int pass = 0; pass < passes; ++pass) {
                const float t = pass == 0 ? r.Thickness : r.Thickness + r.Delta;
                // The state is already the one after the edge, so an opening edge fades to the
                // left and a closing one to the right, in both cases away from the open columns.
                // Edges beyond the window count too, as an opening one can reach back into it.
                for (int m = i + (state ? -1 : 1);; m += state ? -1 : 1) {
                    const std::optional<float> v = engine.LateralThickness(m, i, t, state);
                    if (!v)
                        break;
                    if (pass == 0)
                        engine.RemoveThickness(m, withThickness(r, *v));
                    else
                        engine.DepositLayer(m, withThickness(r, *v));
                }
            }
            // The column of a closing edge still belongs to the open stretch, but its state is
            // already closed, so the check below would pass it over.
            if (!state)
                act(i);
        }
        if (state)
            act(i);
    }
}

// Stops at the first column that differs and names it in where, which is left untouched when all
// agree. Stack sizes are compared first so that the layer loop stays within both stacks, and each
// side looks up its records in its own columns.
bool sameColumns(const SimColumns& a, const SimColumns& b, std::string& where) {
    for (int c = 0; c < ColumnCount; ++c) {
        const LayerStack& x = a[c];
        const LayerStack& y = b[c];
        bool same = x.size() == y.size();
        for (std::size_t k = 0; same && k < x.size(); ++k)
            same = SameLayer(a.record(x[k]), b.record(y[k])) && x[k].Exposed == y[k].Exposed;
        if (!same) {
            where = "column " + std::to_string(c);
            return false;
        }
    }
    return true;
}

// One case: the crossings are layout positions, not columns, and delta is used only when doping.
struct Walk {
    std::string name;
    std::vector<float> crossings;
    float pickedX;
    float coefficient;
    bool dope;
    bool negative;
    float depth;
    float delta;
};

void expectSameAsEveryColumn(const Walk& w) {
    SCOPED_TRACE(w.name);
    LayoutBuilder l;
    l.mask("m");
    // The crossings are handed to the engine directly, so the mask needs a name for the MASK line
    // to find but no areas.
    StepEngine engine(l.layout(), {w.crossings, {}}, w.pickedX, w.coefficient);
    // Columns of different heights: the substrate, then a fade of an earlier masked etch.
    engine.executeLine(QStringLiteral("1 SUBS Si p 1E15 5"), {});
    engine.executeLine(QStringLiteral("2 DEPO R F 0.75"), {});
    const QString mask = QStringLiteral("3 MASK R E m %1").arg(w.negative ? "NEGA" : "POSI");
    const QString step = w.dope ? QStringLiteral("4 DOPE n 1E18 %1 %2").arg(w.depth).arg(w.delta)
                                : QStringLiteral("4 ETCH E %1").arg(w.depth);
    // The second round repeats the mask and the step on the columns the first one left, so it
    // meets the uneven heights of the earlier fades.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine.executeLine(mask, {});
        // Copied after the mask line and before the step, so that both engines share the columns,
        // the exposure and the polarity.
        StepEngine longWay = engine;
        const StepResult result = engine.executeLine(step, {});
        ASSERT_EQ(result.outcome, StepResult::Outcome::Executed);
        // Reading the same text again gives the reference the numbers as written in the line, not
        // the floats of the Walk they were formatted from.
        const auto read = readStepLine(step);
        const StepLine& parsed = std::get<StepLine>(read);
        walkEveryColumn(longWay, w.crossings, *parsed.operation, parsed.record);
        std::string where;
        ASSERT_TRUE(sameColumns(engine.columns(), longWay.columns(), where)) << where;
    }
}

} // namespace

TEST(MaskWalk, EdgeCasesGiveTheResultOfTheFullWalk) {
    const Walk walks[] = {
        {"edge at the end of the walk, no fade limit",
         {100, 100000},
         0,
         0.0f,
         false,
         false,
         0.5f,
         0},
        {"edge past the end of the walk", {100, 100001}, 0, 0.0f, false, false, 0.5f, 0},
        {"negative coefficient", {50, 300, 700, 900}, 0, -0.01f, true, true, 0.1f, 0.05f},
        {"opening edge just right of the window", {10, 601}, 0, 0.5f, false, false, 1, 0},
        {"opening edge reaching back exactly", {10, 607}, 0, 0.5f, false, false, 1, 0},
        {"wide fade from far right", {10, 700, 900}, 0, 0.001f, true, false, 1, 0.5f},
        {"crossings left of the window", {-300, -20, 30, 650}, 0, 0.01f, false, true, 0.4f, 0},
        {"duplicates in one column",
         {99.6f, 100.2f, 100.4f, 300, 300.4f, 640},
         3,
         0.05f,
         true,
         false,
         0.3f,
         -0.1f},
        {"zero depth", {100, 300}, 0, 0.5f, false, false, 0, 0},
    };
    for (const Walk& w : walks)
        expectSameAsEveryColumn(w);
}

TEST(MaskWalk, RandomCasesGiveTheResultOfTheFullWalk) {
    std::mt19937 random(20260601);
    const float coefficients[] = {0.5f, 0.05f, 0.002f, 0.0f, -0.05f, 3.0f};
    for (int k = 0; k < 60; ++k) {
        Walk w;
        w.name = "random case " + std::to_string(k);
        w.pickedX = std::uniform_real_distribution<float>(-20, 300)(random);
        w.coefficient = coefficients[random() % std::size(coefficients)];
        w.dope = random() % 2 == 0;
        w.negative = random() % 2 == 0;
        w.depth = static_cast<float>(random() % 30) / 10.0f;
        // The cast to int comes before the subtraction, which would otherwise wrap around below
        // zero. Delta runs from -0.5 to 1.4.
        w.delta = static_cast<float>(static_cast<int>(random() % 20) - 5) / 10.0f;
        // Keeps depth plus delta from going below zero: a depth of 0.2 with a delta of -0.5 gets
        // -0.2.
        w.delta = std::max(w.delta, -w.depth);
        const int count = static_cast<int>(random() % 12);
        // Reaches from left of the window to far beyond its right end, so that flips before column
        // 0 and edges outside the window occur too.
        std::uniform_real_distribution<float> near(w.pickedX - 50, w.pickedX + 1500);
        for (int c = 0; c < count; ++c) {
            const float x = random() % 8 == 0 ? std::round(near(random)) : near(random);
            w.crossings.push_back(x);
            if (random() % 6 == 0)
                w.crossings.push_back(x + 0.25f); // often within the same column
        }
        // The added neighbours and the random draws come in no order, but the walk needs them
        // ascending. An empty list is valid and leaves the whole cut open or closed.
        std::sort(w.crossings.begin(), w.crossings.end());
        expectSameAsEveryColumn(w);
    }
}
