/*
 * Checks the sentence that puts a cross-section into words, from the line of the cut, the step
 * reached and the number of steps to the count of materials that show, on columns filled by hand
 * instead of by running a route.
 */
#include "simulation/CrossSectionSummary.h"

#include <gtest/gtest.h>
#include <QStringList>

using namespace crosmel;

namespace {

// Columns whose first `reach` columns hold one layer of each of `letters`; a layer of no
// thickness shows nothing.
SimColumns columnsWith(const QStringList& letters, std::size_t reach, float thickness = 1.0f) {
    SimColumns columns;
    for (const QString& letter : letters) {
        // A layer carries no letter itself, just the number of a look, so the look has to be taken
        // from the same SimColumns the layers go into.
        const std::uint32_t look = columns.lookOf(QStringLiteral("t") + letter, letter);
        for (std::size_t c = 0; c < reach; ++c) {
            columns[c].push_back(Layer{thickness, 0.0f, 0.0f, look, 0});
        }
    }
    return columns;
}

} // namespace

TEST(CrossSectionSummary, TellsTheCutTheStepsAndTheMaterialsShown) {
    struct Case {
        const char* name;
        CutLine cut;
        int step, steps;
        SimColumns columns;
        const char* expected;
    };
    // A cut without a direction is told by its y, a vertical one by its x; the other coordinate
    // does not appear, as with the 12 in {12, 300}. The position is rounded to a whole unit, so
    // 299.6 reads 300. Step 0 has a wording of its own, and the noun follows the count: "no
    // materials", "1 material", "4 materials".
    const Case cases[] = {
        {"before the first step",
         {0.0f, 300.0f},
         0,
         28,
         SimColumns{},
         "Cross-section along y = 300 before the first of 28 steps, no materials"},
        {"the example's end",
         {12.0f, 300.0f},
         28,
         28,
         columnsWith({"p", "O", "n", "M"}, 600),
         "Cross-section along y = 300 after step 28 of 28, 4 materials"},
        {"one material in a few columns",
         {0.0f, 299.6f},
         1,
         3,
         columnsWith({"p"}, 2),
         "Cross-section along y = 300 after step 1 of 3, 1 material"},
        {"a letter counted once",
         {0.0f, 10.0f},
         2,
         2,
         columnsWith({"O", "O"}, 600),
         "Cross-section along y = 10 after step 2 of 2, 1 material"},
        {"layers without thickness",
         {0.0f, 10.0f},
         2,
         2,
         columnsWith({"p"}, 600, 0.0f),
         "Cross-section along y = 10 after step 2 of 2, no materials"},
        {"vertical cut",
         {250.0f, 40.0f, CutDirection::Vertical},
         1,
         1,
         columnsWith({"p"}, 600),
         "Cross-section along x = 250 after step 1 of 1, 1 material"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(crossSectionSummary(c.cut, c.step, c.steps, c.columns).toStdString(), c.expected);
    }
}
