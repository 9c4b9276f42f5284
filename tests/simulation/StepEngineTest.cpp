/*
 * Runs route lines through StepEngine and compares the layers left in its columns. gateEngine
 * builds a small layout, cuts it with BuildMaskCrossings and hands the crossings to an engine; run
 * then feeds it lines in order, because the engine keeps its columns, current mask and polarity
 * from one line to the next. expectStack compares one column with literal layers. Later tests work
 * out by hand how an etch fades beside a mask edge, and check that a step that would make the
 * structure too tall is refused.
 */
#include "simulation/StepEngine.h"

#include "support/LayoutBuilder.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace crosmel;

namespace {

// One layer as a test states it. The defaults let an undoped, unexposed layer be written with
// three values.
struct ExpectedLayer {
    const char* title;
    const char* type;
    float thickness;
    float concentration = 0.0f;
    bool exposed = false;
};

void expectStack(const SimColumns& columns, std::size_t column,
                 const std::vector<ExpectedLayer>& expected) {
    // The stack runs from the bottom up, so the substrate comes first in the expected list and
    // back() is the top layer.
    const LayerStack& stack = columns[column];
    ASSERT_EQ(stack.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        // A stored layer refers to its title and type through the columns; record() gives them
        // back as strings.
        const LayerRecord layer = columns.record(stack[k]);
        EXPECT_EQ(layer.Title, QString::fromLatin1(expected[k].title));
        EXPECT_EQ(layer.TypeLetter, QString::fromLatin1(expected[k].type));
        // EXPECT_EQ compares floats exactly, without a tolerance. An expected literal has to be
        // the very float that the engine arrives at.
        EXPECT_EQ(layer.Thickness, expected[k].thickness);
        EXPECT_EQ(layer.Concentration, expected[k].concentration);
        EXPECT_EQ(layer.Exposed, expected[k].exposed);
    }
}

// A handler that gives a fixed answer and, if asked is set, notes each mask name it was asked
// about. It keeps only the pointer, so the vector must outlive the handler.
MissingMaskHandler answering(MissingMaskAnswer answer, std::vector<QString>* asked = nullptr) {
    return [=](const QString& name) {
        if (asked)
            asked->push_back(name);
        return answer;
    };
}

// For routes whose masks all exist: being asked at all fails the test. ADD_FAILURE does not leave
// the function, so the handler can still return an answer.
MissingMaskHandler unexpected() {
    return [](const QString& name) {
        ADD_FAILURE() << "mask asked for: " << name.toStdString();
        return MissingMaskAnswer::Stop;
    };
}

// A layout with mask Gate over x 100 .. 300, cut at y = 150, window from x = 0.
StepEngine gateEngine(float pickedX = 0.0f, const char* maskName = "Gate",
                      float coefficient = 0.5f) {
    // Other takes index 0 and has no areas, so Gate is mask 1. That is the number the tests expect
    // from currentSimMask().
    LayoutBuilder l;
    l.mask("Other").mask(maskName).rectangle(1, 100, 300);
    return StepEngine(l.layout(), BuildMaskCrossings(l.layout(), 150), pickedX, coefficient);
}

// Returns the result of the last line only; earlier results are dropped, so a refused line in the
// middle does not show here. An empty list gives a default result.
StepResult run(StepEngine& engine, const std::vector<const char*>& lines) {
    StepResult last;
    for (const char* line : lines)
        last = engine.executeLine(QString::fromLatin1(line), unexpected());
    return last;
}

// The layer that the line "1 SUBS Si p 1E15 5" leaves in an empty column.
constexpr ExpectedLayer Si{"Si", "p", 5.0f, 1e15f};

} // namespace

TEST(StepEngine, StepsWithoutAMaskActOnEveryColumn) {
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        std::vector<ExpectedLayer> expected;
    };
    // Etching works down from the top: 0.7 takes the 0.5 of oxide and then 0.2 of the substrate.
    // Doping with 0.2 and 0.1 removes 0.2 of the substrate, leaving 4.8, and lays 0.2 + 0.1 = 0.3
    // of type n on it. Two depositions with the same title and type merge when their thickness is
    // equal too; 1 followed by 2 stays two layers.
    const Case cases[] = {
        {"substrate", {"1 SUBS Si p 1E15 5"}, {Si}},
        {"oxide with a point", {"1 SUBS Si p 1E15 5", "2 OXID Ox 0.5"}, {Si, {"Ox", "O", 0.5f}}},
        {"oxide with a comma", {"1 SUBS Si p 1E15 5", "2 OXID Ox 0,5"}, {Si, {"Ox", "O", 0.5f}}},
        {"etching the oxide exactly",
         {"1 SUBS Si p 1E15 5", "2 OXID Ox 0.5", "3 ETCH E 0.5"},
         {Si}},
        {"etching into the substrate",
         {"1 SUBS Si p 1E15 5", "2 OXID Ox 0.5", "3 ETCH E 0.7"},
         {{"Si", "p", 4.8f, 1e15f}}},
        {"etching everything", {"1 SUBS Si p 1E15 5", "2 OXID Ox 0.5", "3 ETCH E 10"}, {}},
        {"two equal depositions merge",
         {"1 SUBS Si p 1E15 5", "2 DEPO R F 1", "3 DEPO R F 1"},
         {Si, {"R", "F", 2.0f}}},
        {"different depositions stack",
         {"1 SUBS Si p 1E15 5", "2 DEPO R F 1", "3 DEPO R F 2"},
         {Si, {"R", "F", 1.0f}, {"R", "F", 2.0f}}},
        {"doping grows by delta",
         {"1 SUBS Si p 1E15 5", "5 DOPE n 1E18 0.2 0.1"},
         {{"Si", "p", 4.8f, 1e15f}, {"", "n", 0.3f, 1e18f}}},
        {"extra blanks", {"1   SUBS  Si   p  1E15   5"}, {Si}},
        {"unknown keyword changes nothing", {"1 SUBS Si p 1E15 5", "2 BAKE B 3"}, {Si}},
        {"line not executed changes nothing", {"1 SUBS Si p 1E15 5", "2 ETCH E -1"}, {Si}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepEngine engine = gateEngine();
        run(engine, c.lines);
        // True even after the etch that leaves the columns empty.
        EXPECT_TRUE(engine.structureReady());
        // No mask is in force, so both ends and the middle must look the same.
        for (int column : {0, 299, 599})
            expectStack(engine.columns(), column, c.expected);
    }
}

TEST(StepEngine, ReportsEtchingThroughOncePerStep) {
    StepEngine engine = gateEngine();
    const char* lines[] = {"1 SUBS Si p 1E15 5", "2 ETCH E 10", "3 ETCH E 1", "4 SUBS Si p 1E15 5"};
    // The flag belongs to the single step. The etch of an already empty column reports it again,
    // and the new substrate does not.
    const bool through[] = {false, true, true, false};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(lines[k]);
        EXPECT_EQ(
            engine.executeLine(QString::fromLatin1(lines[k]), unexpected()).throughSubstitution,
            through[k]);
    }
}

TEST(StepEngine, LineThatCannotBeExecutedIsReported) {
    StepEngine engine = gateEngine();
    const StepResult result = run(engine, {"1 SUBS Si p 1E15 5", "2 ETCH E abc"});
    EXPECT_EQ(result.outcome, StepResult::Outcome::NotExecutable);
    ASSERT_TRUE(result.error.has_value());
    // The error names the value that could not be read; "abc" is no number. The substrate below
    // must be untouched.
    EXPECT_EQ(result.error->field, QStringLiteral("depth"));
    expectStack(engine.columns(), 0, {Si});
}

TEST(StepEngine, AStepThatWouldMakeTheStructureTooTallIsNotExecuted) {
    struct Case {
        const char* name;
        std::vector<const char*> lines; // the last one is refused
        const char* error;
    };
    // The limit is 1e30 for the whole column, not for one layer: 6e29 twice gives 1.2e30. After
    // the etch has emptied the columns, the second 9e29 fits again, and only the 2e29 on top of it
    // is too much. Doping replaces the depth it removes, so just its delta adds height: 6e29 +
    // 5e29.
    const Case cases[] = {
        {"largest float",
         {"1 SUBS S p 1E15 3.4e38"},
         "Step 1 (SUBS) is not executed: the depth \"3.4e38\" makes the structure taller than "
         "1e+30 units."},
        {"two halves",
         {"1 SUBS S p 1E15 6e29", "2 SUBS S p 1E15 6e29"},
         "Step 2 (SUBS) is not executed: the depth \"6e29\" makes the structure taller than 1e+30 "
         "units."},
        {"after an etch",
         {"1 DEPO P n 9e29", "2 ETCH E 3e38", "3 DEPO P n 9e29", "4 OXID Ox 2e29"},
         "Step 4 (OXID) is not executed: the thickness \"2e29\" makes the structure taller than "
         "1e+30 "
         "units."},
        {"doped layer",
         {"1 SUBS Si p 1 6e29", "2 DOPE n 1E18 1 5e29"},
         "Step 2 (DOPE) is not executed: the delta \"5e29\" makes the structure taller than 1e+30 "
         "units."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepEngine engine = gateEngine();
        const auto& lines = c.lines;
        // Runs everything but the refused line. For the case with a single line this list is empty
        // and the columns stay empty.
        run(engine, std::vector<const char*>(lines.begin(), lines.end() - 1));
        // A copy, because a reference would follow the engine through the refused step.
        const SimColumns before = engine.columns();
        const StepResult result = run(engine, {lines.back()});
        EXPECT_EQ(result.outcome, StepResult::Outcome::NotExecutable);
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(stepErrorText(*result.error, static_cast<int>(lines.size())).toStdString(),
                  c.error);
        // The refusal must come before any column is changed, so the number of layers is compared
        // in each of them.
        for (std::size_t column = 0; column < ColumnCount; ++column) {
            ASSERT_EQ(engine.columns()[column].size(), before[column].size());
            for (const Layer& layer : engine.columns()[column])
                ASSERT_TRUE(std::isfinite(layer.Thickness) && layer.Thickness <= 1e30f);
        }
    }
}

TEST(StepEngine, MissingMask) {
    struct Case {
        const char* name;
        MissingMaskAnswer answer;
        StepResult::Outcome outcome;
        bool negativeAfter;
        // Left empty for the stop case, which ends before the etch.
        std::vector<ExpectedLayer> afterEtch; // at column 0 and at column 200 (inside Gate)
    };
    const Case cases[] = {
        // Skipping the mask leaves no mask: the next etch acts on every column.
        {"skip",
         MissingMaskAnswer::SkipMask,
         StepResult::Outcome::Executed,
         false,
         {{"Si", "p", 4.0f, 1e15f}}},
        // Stopping executes nothing and leaves the previous mask and polarity in force.
        {"stop", MissingMaskAnswer::Stop, StepResult::Outcome::StoppedAtMissingMask, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepEngine engine = gateEngine(0.0f, "Gate");
        run(engine, {"1 SUBS Si p 1E15 5", "2 MASK R Exp1 Gate NEGA"});
        std::vector<QString> asked;
        const StepResult result = engine.executeLine(QStringLiteral("3 MASK R Exp1 Drain POSI"),
                                                     answering(c.answer, &asked));
        EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("Drain")});
        EXPECT_EQ(result.outcome, c.outcome);
        // -1 stands for no mask in force; 1 is Gate.
        EXPECT_EQ(engine.currentSimMask(), c.answer == MissingMaskAnswer::Stop ? 1 : -1);
        EXPECT_EQ(engine.negative(), c.negativeAfter);
        if (c.answer == MissingMaskAnswer::Stop) {
            EXPECT_EQ(result.maskName, QStringLiteral("Drain"));
            continue;
        }
        run(engine, {"4 ETCH E 1"});
        expectStack(engine.columns(), 0, c.afterEtch);
        expectStack(engine.columns(), 200, c.afterEtch);
    }
}

TEST(StepEngine, MaskPolarityAndEmptyLists) {
    struct Case {
        const char* name;
        const char* maskLine;
        bool maskOnTheCut;
        float lossOutside; // at column 50
        float lossInside;  // at column 200
    };
    // A mask that the cut does not meet has no open areas: positive then protects every column and
    // negative opens every column. Only the exact word POSI counts as positive.
    const Case cases[] = {
        {"positive opens the areas", "2 MASK R E Gate POSI", true, 0.0f, 1.0f},
        {"negative opens the rest", "2 MASK R E Gate NEGA", true, 1.0f, 0.0f},
        {"lower case counts as negative", "2 MASK R E Gate posi", true, 1.0f, 0.0f},
        {"empty list, positive", "2 MASK R E Gate POSI", false, 0.0f, 0.0f},
        {"empty list, negative", "2 MASK R E Gate NEGA", false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutBuilder l; // mask names are compared without surrounding blanks
        l.mask(" Gate ").rectangle(0, 100, 300);
        // The cut at y = 50 misses the rectangle, so the mask exists but has no crossings.
        StepEngine engine(l.layout(), BuildMaskCrossings(l.layout(), c.maskOnTheCut ? 150 : 50), 0,
                          0.5f);
        run(engine, {"1 SUBS Si p 1E15 5", c.maskLine, "3 ETCH E 1"});
        // Column 50 is 50 units from the nearest edge, far beyond the fade, so the loss is either
        // nothing or the full depth of 1.
        EXPECT_EQ(engine.columns()[50][0].Thickness, 5.0f - c.lossOutside);
        EXPECT_EQ(engine.columns()[200][0].Thickness, 5.0f - c.lossInside);
        // The etch has used the mask up; a further step would act on every column.
        EXPECT_EQ(engine.currentSimMask(), -1);
    }
}

TEST(StepEngine, OxidationEndsTheMask) {
    StepEngine engine = gateEngine();
    // Column 0 lies outside Gate. If the mask were still in force after the oxidation, the etch
    // would not reach the oxide there.
    run(engine, {"1 SUBS Si p 1E15 5", "2 MASK R E Gate POSI", "3 OXID Ox 1", "4 ETCH E 1"});
    expectStack(engine.columns(), 0, {Si});
}

TEST(StepEngine, MaskExposesTheNamedResistWhereOpen) {
    struct Case {
        const char* resist;
        bool exposedInside;
    };
    // The layer is exposed only if its title is the resist named in the MASK line and its type is
    // F. Q fails on the title and n on the type.
    for (const Case& c :
         {Case{"3 DEPO R F 1", true}, Case{"3 DEPO Q F 1", false}, Case{"3 DEPO R n 1", false}}) {
        SCOPED_TRACE(c.resist);
        StepEngine engine = gateEngine();
        run(engine, {"1 SUBS Si p 1E15 5", c.resist, "4 MASK R Exp1 Gate POSI"});
        for (int column = 0; column < ColumnCount; ++column) {
            // The exposed range stops before the closing edge: column 299 is exposed and column
            // 300 is not, although an etch acts on column 300 in full.
            const bool inside = column >= 100 && column < 300;
            ASSERT_EQ(engine.columns()[column].back().Exposed, c.exposedInside && inside) << column;
            ASSERT_EQ(engine.columns()[column].back().Thickness, 1.0f) << column;
        }
        // Setting the mask does not use it up; it waits for the next step.
        EXPECT_EQ(engine.currentSimMask(), 1);
    }
}

// Etching depth 1 through mask Gate (x 100 .. 300) with coefficient 0.5, column by column.
TEST(StepEngine, WorkedExample) {
    // At depth 1 and coefficient 0.5 the loss at distance d is 1 - 0.0125 * d * d: 0.9875 at 1,
    // 0.8 at 4 and 0.2 at 8. At 9 it would be 1 - 1.0125, below zero, so the fade ends after eight
    // columns.
    const std::array<float, 8> fade = {0.9875f, 0.95f, 0.8875f, 0.8f,
                                       0.6875f, 0.55f, 0.3875f, 0.2f}; // nearest to the edge first
    struct Case {
        const char* polarity;
        float pickedX;
    };
    // The picked points 0.4 and -0.5 both round to 0 and must give the same columns as 0.
    for (const Case& c :
         {Case{"POSI", 0.0f}, Case{"NEGA", 0.0f}, Case{"POSI", 0.4f}, Case{"NEGA", -0.5f}}) {
        SCOPED_TRACE(std::string(c.polarity) + " from " + std::to_string(c.pickedX));
        const bool negative = std::string(c.polarity) == "NEGA";
        std::array<float, ColumnCount> loss{};
        for (int column = 0; column < ColumnCount; ++column) {
            // Both edge columns are included here, which is right for POSI; for NEGA they are
            // corrected below.
            const bool open = column >= 100 && column <= 300;
            loss[column] = open != negative ? 1.0f : 0.0f;
        }
        // The fade runs into the protected side: outwards from Gate for POSI, inwards for NEGA.
        for (int d = 1; d <= 8; ++d) {
            if (negative) {
                loss[100 + d] = fade[d - 1];
                loss[300 - d] = fade[d - 1];
            } else {
                loss[100 - d] = fade[d - 1];
                loss[300 + d] = fade[d - 1];
            }
        }
        // The edge columns themselves are acted on in full under either polarity.
        if (negative) {
            loss[100] = 1.0f;
            loss[300] = 1.0f;
        }
        StepEngine engine = gateEngine(c.pickedX);
        EXPECT_EQ(engine.pickedX(), 0.0f);
        // The joined text is a temporary that lives until the whole call has ended, so the pointer
        // stays valid while run uses it.
        run(engine, {"1 SUBS Si p 1E15 5",
                     (std::string("2 MASK R Exp1 Gate ") + c.polarity).c_str(), "3 ETCH E 1"});
        for (int column = 0; column < ColumnCount; ++column)
            ASSERT_EQ(engine.columns()[column][0].Thickness, 5.0f - loss[column]) << column;
    }
}

TEST(StepEngine, PickedPointIsTakenToTheNearestWholeUnit) {
    struct Case {
        float pickedX;
        float expected;
    };
    // Halves go to the even neighbour: 100.5 becomes 100 and 101.5 becomes 102.
    for (const Case& c :
         {Case{99.6f, 100.0f}, Case{100.4f, 100.0f}, Case{100.5f, 100.0f}, Case{101.5f, 102.0f}}) {
        SCOPED_TRACE(c.pickedX);
        StepEngine engine = gateEngine(c.pickedX);
        EXPECT_EQ(engine.pickedX(), c.expected);
        run(engine, {"1 SUBS Si p 1E15 5", "2 MASK R Exp1 Gate POSI", "3 ETCH E 1"});
        // The closing edge at x = 300 is met: full depth there, fading right of it.
        const int edge = 300 - static_cast<int>(c.expected);
        EXPECT_EQ(engine.columns()[edge][0].Thickness, 4.0f);
        EXPECT_EQ(engine.columns()[edge + 1][0].Thickness, 5.0f - 0.9875f);
        // Nine columns out the fade has ended and the substrate keeps its full 5.
        EXPECT_EQ(engine.columns()[edge + 9][0].Thickness, 5.0f);
    }
}

// Beside an edge no more is acted on than at the edge, whatever the coefficient and however
// thick the step: the fade always fits a float.
TEST(StepEngine, FadeIsNeverMoreThanTheStep) {
    struct Case {
        const char* name;
        float coefficient;
        float t;
        int distance;
        // Empty where the step does not act on the column at all.
        std::optional<float> v;
    };
    // With a coefficient of 0 or below, the full step acts at any distance; one that is not a
    // number gives nothing. In the last two cases 40 * t does not fit a float, yet the result must
    // be t itself and not infinity.
    const Case cases[] = {
        {"the default", 0.5f, 1.0f, 1, 0.9875f},
        {"beyond the fade", 0.5f, 1.0f, 9, std::nullopt},
        {"coefficient 0", 0.0f, 1.0f, 500, 1.0f},
        {"negative coefficient", -1.0f, 1.0f, 8, 1.0f},
        {"huge negative coefficient", -1e38f, 1.0f, 1000, 1.0f},
        {"coefficient not a number", std::nanf(""), 1.0f, 1, std::nullopt},
        {"40 t above the float range", 0.5f, 3e38f, 1, 3e38f},
        {"the largest float", 0.5f, std::numeric_limits<float>::max(), 5000,
         std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StepEngine engine = gateEngine(0.0f, "Gate", c.coefficient);
        // The same distance left and right of the edge must give the same value; the flag goes
        // with the side.
        EXPECT_EQ(engine.LateralThickness(10000 - c.distance, 10000, c.t, true), c.v);
        EXPECT_EQ(engine.LateralThickness(10000 + c.distance, 10000, c.t, false), c.v);
    }

    // A coefficient below 0 etches the full depth everywhere, as one of 0 does.
    StepEngine engine = gateEngine(0.0f, "Gate", -1e38f);
    run(engine, {"1 SUBS Si p 1E15 5", "2 MASK R Exp1 Gate POSI", "3 ETCH E 1"});
    for (int column = 0; column < ColumnCount; ++column)
        ASSERT_EQ(engine.columns()[column][0].Thickness, 4.0f) << column;
}

TEST(StepEngine, CrossingsInOneColumnCancelInPairs) {
    // A sliver from 100.2 to 100.4 lies within one column; Gate proper runs from 200 to 300.
    LayoutBuilder l;
    l.mask("Gate").rectangle(0, 100.2f, 100.4f).rectangle(0, 200, 300);
    StepEngine engine(l.layout(), BuildMaskCrossings(l.layout(), 150), 0, 0.5f);
    run(engine, {"1 SUBS Si p 1E15 5", "2 MASK R Exp1 Gate POSI", "3 ETCH E 1"});
    // 100 and 101 are where the sliver would show if its two crossings counted. 191 and 309 are
    // nine columns from Gate proper, the first ones past its fade.
    for (int column : {50, 100, 101, 150, 191, 309, 400, 599})
        EXPECT_EQ(engine.columns()[column][0].Thickness, 5.0f) << column;
    for (int column : {200, 250, 300})
        EXPECT_EQ(engine.columns()[column][0].Thickness, 4.0f) << column;
}

// Each edge of the mask fades a DOPE step into the columns beside it, removing some and
// depositing delta more, so that the edges near a column add their deltas up.
TEST(StepEngine, TheDeltasOfManyMaskEdgesDoNotMakeTheStructureTooTall) {
    LayoutBuilder l;
    l.mask("Well");
    // Thirty areas of 10 units with gaps of 10 between them, from 10 .. 20 up to 590 .. 600. A
    // column in the middle of a gap is 5 from an edge on either side, so more than one edge acts
    // on it.
    for (int k = 0; k < 30; ++k)
        l.rectangle(0, 10.0f + 20.0f * static_cast<float>(k),
                    20.0f + 20.0f * static_cast<float>(k));
    StepEngine engine(l.layout(), BuildMaskCrossings(l.layout(), 150), 0.0f, 0.5f);
    run(engine, {"1 SUBS Si p 1E15 5"});
    std::optional<StepError> refused;
    // If delta were added once per step, twelve steps would reach only 1.2e29, well below the
    // limit of 1e30. A refusal within twelve steps therefore shows that the deltas of the edges
    // are added up.
    for (int step = 0; step < 12 && !refused; ++step) {
        const StepResult result = run(engine, {"2 MASK R E Well POSI", "3 DOPE n 1E18 1 1E28"});
        if (result.outcome == StepResult::Outcome::NotExecutable)
            refused = result.error;
    }
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->problem, StepError::Problem::TooTall);
    EXPECT_EQ(refused->field, QStringLiteral("delta"));
    // The steps before the refusal have been executed, and none of them may have passed the limit
    // either. The heights are summed in double to keep float rounding out of the total.
    for (const LayerStack& stack : engine.columns()) {
        double height = 0.0;
        for (const Layer& layer : stack)
            height += layer.Thickness;
        ASSERT_LE(height, MaxStructureHeight);
    }
}

TEST(StepEngine, LayersKeepTheirOwnTitleAndTypeWhateverCharactersTheyHold) {
    // A string of one NUL character. Written as type, NUL, title, the first two cases below both
    // read x, NUL, a, NUL, b, so a lookup by such a joined text would confuse them.
    const QString nul(QChar(0));
    struct Case {
        QString title;
        QString type;
    };
    // Joined with a NUL between them, the first two would read the same.
    const Case cases[] = {{"b", "x" + nul + "a"}, {"a" + nul + "b", "x"}, {"b", "x" + nul + "a"}};
    StepEngine engine = gateEngine();
    for (const Case& c : cases) {
        LayerRecord layer;
        layer.Title = c.title;
        layer.TypeLetter = c.type;
        layer.Thickness = 1.0f;
        // Deposits straight into column 0, since a route line could not carry these characters as
        // clearly. Equal neighbours could merge, so the two equal layers have the different one
        // between them.
        engine.DepositLayer(0, layer);
    }
    const SimColumns& columns = engine.columns();
    ASSERT_EQ(columns[0].size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        const LayerRecord layer = columns.record(columns[0][k]);
        EXPECT_EQ(layer.Title, cases[k].title);
        EXPECT_EQ(layer.TypeLetter, cases[k].type);
    }
    // Equal title and type share one look, even with another layer deposited in between.
    EXPECT_EQ(columns[0][2].look, columns[0][0].look);
}
