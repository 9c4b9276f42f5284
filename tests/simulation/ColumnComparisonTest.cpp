/*
 * Compares columns of layers, each layer a type letter and a thickness, at three levels. Single
 * columns are matched within a tolerance, the first differing layer is put into words, and whole
 * sets of columns are counted with the indexes of those that differ. The same firstDifference
 * result is checked against columnsMatch, so the yes or no answer and the explanation cannot drift
 * apart.
 */
#include "simulation/ColumnComparison.h"

#include <gtest/gtest.h>
#include <limits>

using namespace crosmel;

namespace {

ComparedLayer layer(const char* type, float thickness) {
    return {QString::fromLatin1(type), thickness};
}

} // namespace

TEST(ColumnComparison, ColumnsMatchLayerByLayerFromTheBottom) {
    const float infinity = std::numeric_limits<float>::infinity();
    const ComparedColumn reference{layer("Si", 3.0f), layer("O", 0.5f), layer("M", 0.25f)};
    struct Case {
        const char* name;
        ComparedColumn column;
        float tolerance;
        bool matches;
    };
    // The thicknesses around the limit are exact in binary: 0.75 - 0.5 is exactly 0.25, so a
    // tolerance of 0.25 still matches and 0.2499 does not. The case with another letter has a
    // tolerance of 1 and equal thicknesses, so only the letter can make it fail.
    const Case cases[] = {
        {"the same", reference, 0.0f, true},
        {"a layer fewer", {layer("Si", 3.0f), layer("O", 0.5f)}, 0.001f, false},
        {"a layer more",
         {layer("Si", 3.0f), layer("O", 0.5f), layer("M", 0.25f), layer("F", 0.125f)},
         0.001f,
         false},
        {"another type letter",
         {layer("Si", 3.0f), layer("N", 0.5f), layer("M", 0.25f)},
         1.0f,
         false},
        {"the same layers in another order",
         {layer("Si", 3.0f), layer("M", 0.25f), layer("O", 0.5f)},
         0.001f,
         false},
        {"a difference right at the tolerance",
         {layer("Si", 3.0f), layer("O", 0.75f), layer("M", 0.25f)},
         0.25f,
         true},
        {"a difference just past the tolerance",
         {layer("Si", 3.0f), layer("O", 0.75f), layer("M", 0.25f)},
         0.2499f,
         false},
        {"a difference below the default tolerance",
         {layer("Si", 3.0f), layer("O", 0.5005f), layer("M", 0.25f)},
         DefaultTolerance,
         true},
        {"a thickness past the float range",
         {layer("Si", 3.0f), layer("O", infinity), layer("M", 0.25f)},
         1e30f,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columnsMatch(c.column, reference, c.tolerance), c.matches);
        // Swapping the columns must not change the answer; this matters most where one has more
        // layers than the other.
        EXPECT_EQ(columnsMatch(reference, c.column, c.tolerance), c.matches);
        EXPECT_EQ(firstDifference(c.column, reference, c.tolerance).has_value(), !c.matches);
    }
    // Infinity minus infinity is not a number and would fail a check against the tolerance, so
    // equal infinite thicknesses need to match without relying on the difference.
    EXPECT_TRUE(thicknessesMatch(infinity, infinity, 0.0f));
    EXPECT_TRUE(columnsMatch({}, {}, 0.0f));
}

TEST(ColumnComparison, TheFirstDifferenceIsNamedWithBothLayers) {
    struct Case {
        ComparedColumn here;
        ComparedColumn reference;
        const char* text;
    };
    // Layers are counted from 1 at the bottom. In the first case two layers agree and the third
    // differs by 0.125, more than the default tolerance; in the others one column ends early, and
    // its side reads "none".
    for (const Case& c : {
             Case{{layer("Si", 3.0f), layer("O", 1.0f), layer("O", 0.5f)},
                  {layer("Si", 3.0f), layer("O", 1.0f), layer("O", 0.625f)},
                  "column 212: layer 3 is O 0.5 here, O 0.625 in the reference"},
             Case{{layer("Si", 3.0f)},
                  {layer("Si", 3.0f), layer("M", 0.5f)},
                  "column 212: layer 2 is none here, M 0.5 in the reference"},
             Case{{layer("Si", 3.0f), layer("F", 0.125f)},
                  {layer("Si", 3.0f)},
                  "column 212: layer 2 is F 0.125 here, none in the reference"},
         }) {
        SCOPED_TRACE(c.text);
        const auto difference = firstDifference(c.here, c.reference, DefaultTolerance);
        ASSERT_TRUE(difference);
        EXPECT_EQ(differenceText(212, *difference), QString::fromLatin1(c.text));
    }
}

TEST(ColumnComparison, CountsAndListsTheDifferingColumnsInOrder) {
    ComparedColumns student(ColumnCount, {layer("Si", 3.0f)});
    // The copy is taken before the student's columns are changed, so the two sets differ only in
    // the columns that get an extra layer below.
    const ComparedColumns reference = student;
    // The first, an inner and the last column are changed, so a loop that misses either end would
    // be caught; 600 - 3 leaves 597 matching.
    for (const int c : {0, 17, 599})
        student[static_cast<std::size_t>(c)].push_back(layer("O", 0.5f));
    const ColumnComparison comparison = compareColumns(student, reference, DefaultTolerance);
    EXPECT_EQ(comparison.total, 600);
    EXPECT_EQ(comparison.matching(), 597);
    EXPECT_EQ(comparison.differing, (std::vector<int>{0, 17, 599}));
    EXPECT_EQ(matchingColumnsText(comparison), QStringLiteral("597 of 600 columns match"));
    EXPECT_TRUE(compareColumns(reference, reference, 0.0f).allMatch());
}
