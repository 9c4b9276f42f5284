/*
 * Checks the comparison of a student's live cut with a reference, which is either a route that can
 * be run at any cut or a key that holds one finished structure. The fixture writes both kinds to a
 * temporary folder, and the student's layout differs from theirs in the gate's place. Expected
 * columns come from separate runs of the same route, so the tests compare two ways to one result
 * rather than stored numbers. The last test follows the state that remembers a reference and
 * whether its picture is shown.
 */
#include "program/LiveComparison.h"

#include "base/TextFile.h"
#include "layout/TopFile.h"
#include "support/BatchRunner.h"
#include "support/FaultText.h"
#include "support/LayoutBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// The third step is the first to name the mask Gate. The tests count on this: after step 2 the
// layouts cannot have made a difference yet, and step 4 is the end of the route.
const QStringList etchedGate = {QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 OXID Ox 1"),
                                QStringLiteral("3 MASK R Exp1 Gate POSI"),
                                QStringLiteral("4 ETCH E 0.5")};

// The layout of one mask Gate from x left to right (y 100 to 200).
LayoutModel gateLayout(float left, float right) {
    LayoutBuilder builder;
    // Five x, y pairs: the last repeats the first to close the outline.
    builder.mask("Gate").area("1", 0, {left, 100, right, 100, right, 200, left, 200, left, 100});
    return builder.layout();
}

// The student's documents, and the reference beside them in files: key.sim with key.top (the
// gate 50 units further right), and key.json written from them at the cut 0,150.
class ComparingLive : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write(QStringLiteral("key.sim"), std::get<QByteArray>(textFileBytes(etchedGate)));
        folder.write(QStringLiteral("key.top"),
                     std::get<QByteArray>(topFileBytes(gateLayout(150, 350))));
        // The run needs key.sim and key.top in place. A failed ASSERT in SetUp also keeps the test
        // body from running without key.json.
        ASSERT_EQ(RunBatchCapturing({"--simulate", folder.path("key.sim"), "--cut", "0,150",
                                     "--json", folder.path("key.json")})
                      .status,
                  0);
    }

    LiveReference reference(const char* name) const {
        Result<LiveReference> read = readLiveReference(folder.path(QString::fromLatin1(name)));
        // Records the fault's text when reading failed; std::get then throws, because the result
        // holds no reference.
        EXPECT_EQ(FaultText(read), QString());
        return std::get<LiveReference>(std::move(read));
    }

    // Unless a case gives a route of its own, the student's is the same as the reference's, so
    // that differences come from the layouts alone.
    LiveRequest request(const CutLine& cut, int until, const QStringList& route = etchedGate) {
        return {student, route, cut, 0.5f, until, nullptr};
    }

    // The columns of a run of the route over the layout, made apart from any comparison.
    static ComparedColumns columnsOf(const LayoutModel& layout, const QStringList& route,
                                     const CutLine& cut, int until) {
        // The run gets a new CutLayout, so the expected columns do not depend on the fixture's
        // shared one.
        return comparedColumns(
            runLiveCut({std::make_shared<CutLayout>(layout), route, cut, 0.5f, until, nullptr})
                .columns());
    }

    TempFolder folder;
    std::shared_ptr<CutLayout> student = std::make_shared<CutLayout>(gateLayout(100, 300));
};

} // namespace

TEST_F(ComparingLive, ARouteFollowsTheCutAndStepAndAKeyComparesOnlyAtItsOwn) {
    const LiveReference route = reference("key.sim");
    const LiveReference key = reference("key.json");
    const QStringList threeLines = etchedGate.first(3);
    struct Case {
        const char* name;
        // Held by reference, not copied: the loop tells a key from a route by comparing this
        // address with that of key.
        const LiveReference& reference;
        CutLine cut;
        int until;
        QStringList route;     // the student's
        const char* elsewhere; // why there is no comparison; none where there is one
    };
    // Two key cases stop at step 3 and end differently. With a route of three lines, step 3 is the
    // end of the student's work and is compared with the key's step 4; with all four lines, step 3
    // is a slider position before the key's step and is refused.
    const Case cases[] = {
        {"route at the key's cut", route, {0, 150}, 4, etchedGate, nullptr},
        {"route at another cut", route, {120, 130}, 4, etchedGate, nullptr},
        {"route along a vertical cut",
         route,
         {120, 0, CutDirection::Vertical},
         4,
         etchedGate,
         nullptr},
        {"route before the mask", route, {0, 150}, 2, etchedGate, nullptr},
        {"key at its cut and step", key, {0, 150}, 4, etchedGate, nullptr},
        {"key, a route shorter than its step", key, {0, 150}, 3, threeLines, nullptr},
        {"key at another cut",
         key,
         {120, 130},
         4,
         etchedGate,
         "key.json holds the structure at the cut 0,150 horizontal after step 4: it compares "
         "only there, and the cut is at 120,130 horizontal"},
        {"key along another direction",
         key,
         {0, 150, CutDirection::Vertical},
         4,
         etchedGate,
         "key.json holds the structure at the cut 0,150 horizontal"},
        {"key at another step",
         key,
         {0, 150},
         3,
         etchedGate,
         "key.json holds the structure after step 4: it compares only there, and the slider is "
         "at step 3"},
    };
    const auto keyLayout = gateLayout(150, 350);
    const auto studentLayout = gateLayout(100, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LiveRequest live = request(c.cut, c.until, c.route);
        const ComparedColumns mine = columnsOf(studentLayout, c.route, c.cut, c.until);
        const LiveComparison comparison =
            compareLive(c.reference, live, runLiveCut(live).columns(), DefaultTolerance);
        // Stops here on a mismatch, because columns is dereferenced below for the cases without a
        // refusal text.
        ASSERT_EQ(comparison.columns.has_value(), c.elsewhere == nullptr);
        // The reference's structure is the reference route's at this cut and step, or the key's
        // own at its cut and step.
        const bool byKey = &c.reference == &key;
        const ComparedColumns theirs = byKey ? columnsOf(keyLayout, etchedGate, {0, 150}, 4)
                                             : columnsOf(keyLayout, etchedGate, c.cut, c.until);
        // Checked before the refusal text: the reference's structure has to be there even when
        // nothing is compared with it.
        EXPECT_EQ(comparedColumns(comparison.reference), theirs);
        if (c.elsewhere) {
            EXPECT_TRUE(comparison.text.startsWith(QString::fromLatin1(c.elsewhere)))
                << comparison.text.toStdString();
            continue;
        }
        const ColumnComparison expected = compareColumns(mine, theirs, DefaultTolerance);
        EXPECT_EQ(comparison.columns->differing, expected.differing);
        QString text = matchingColumnsText(expected);
        if (!expected.allMatch()) {
            // A list that does not match has at least one differing column, so front() is valid.
            // Its value is an index into both mine and theirs.
            const auto first = static_cast<std::size_t>(expected.differing.front());
            text += QStringLiteral("; first difference: ") +
                    differenceText(expected.differing.front(),
                                   *firstDifference(mine[first], theirs[first], DefaultTolerance));
        }
        EXPECT_EQ(comparison.text, text);
        // Up to step 2 no line has used the mask, so both layouts give the same columns. The other
        // cases go to step 3 or 4, where gates from 100 to 300 and from 150 to 350 leave different
        // ones.
        EXPECT_EQ(expected.allMatch(), c.until == 2);
    }
    // The route reference followed the cut: the two cuts differ in other columns.
    EXPECT_NE(compareLive(route, request({0, 150}, 4), runLiveCut(request({0, 150}, 4)).columns(),
                          DefaultTolerance)
                  .columns->differing,
              compareLive(route, request({120, 130}, 4),
                          runLiveCut(request({120, 130}, 4)).columns(), DefaultTolerance)
                  .columns->differing);
}

TEST_F(ComparingLive, AReferenceRouteThatStopsIsNamedAndNotCompared) {
    // The second line has x where etchedGate has a number. Reading the reference is expected to
    // succeed all the same; the fault shows when the route is run, which stops at step 2.
    folder.write(QStringLiteral("stops.sim"),
                 std::get<QByteArray>(textFileBytes(
                     {QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 ETCH E x")})));
    const LiveComparison comparison =
        compareLive(reference("stops.sim"), request({0, 150}, 4),
                    runLiveCut(request({0, 150}, 4)).columns(), DefaultTolerance);
    EXPECT_FALSE(comparison.columns);
    EXPECT_TRUE(
        comparison.text.startsWith(QStringLiteral("The reference stops.sim stopped at step 2")))
        << comparison.text.toStdString();
}

TEST_F(ComparingLive, AKeyPlacesTheCutAndStepARouteLeavesThem) {
    const std::optional<KeyPlace> place = keyPlace(reference("key.json"), 4);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->cut, (CutLine{0, 150, CutDirection::Horizontal}));
    EXPECT_EQ(place->step, 4);
    // The key was made after step 4, but with 2 passed the place has to be at step 2.
    EXPECT_EQ(keyPlace(reference("key.json"), 2)->step, 2);
    EXPECT_FALSE(keyPlace(reference("key.sim"), 4));
}

TEST_F(ComparingLive, UnusableReferencesAreRefusedNamingTheFile) {
    folder.write(QStringLiteral("broken.json"), "{\"cut\": ");
    folder.write(QStringLiteral("empty.sim"), QByteArray());
    // A good layout beside the empty route, so that a missing one cannot be the reason for the
    // refusal.
    folder.write(QStringLiteral("empty.top"), std::get<QByteArray>(topFileBytes(gateLayout(0, 9))));
    // The line is the first of etchedGate, so that the fault reported has to come from bad.top.
    folder.write(QStringLiteral("bad.sim"), "1 SUBS Si p 1E15 5\r\n");
    folder.write(QStringLiteral("bad.top"), "not a layout");
    struct Case {
        const char* name;
        const char* file;
        const char* reason;
    };
    // Each reason is just a part of the message, enough to show which file is blamed.
    for (const Case& c : {Case{"no such key", "none.json", "none.json"},
                          Case{"no route nor layout", "none.sim", "none"},
                          Case{"not a structure", "broken.json", "broken.json is not a structure"},
                          Case{"a route without lines", "empty.sim", "empty.sim holds no route"},
                          Case{"a broken layout", "bad.sim", "bad.top"}}) {
        SCOPED_TRACE(c.name);
        const Result<LiveReference> read = readLiveReference(folder.path(c.file));
        EXPECT_TRUE(FaultText(read).contains(QString::fromLatin1(c.reason)))
            << FaultText(read).toStdString();
    }
}

TEST_F(ComparingLive, ThePictureOfTheReferenceIsShownOnlyWhileThereIsOne) {
    LiveComparisonState state;
    state.showReference(true);
    // Asking for the picture before there is a reference has no effect, and the wish is not kept:
    // the test has to ask again after setReference().
    EXPECT_FALSE(state.showsReference());
    state.setReference(reference("key.json"));
    ASSERT_TRUE(state.reference());
    state.showReference(true);
    EXPECT_TRUE(state.showsReference());
    // Another reference starts with the student's picture again.
    state.setReference(reference("key.sim"));
    EXPECT_FALSE(state.showsReference());
    EXPECT_TRUE(std::holds_alternative<RouteReference>(state.reference()->source));
    state.showReference(true);
    // Clearing while the picture is shown has to drop both the reference and the showing of it.
    state.clear();
    EXPECT_FALSE(state.reference());
    EXPECT_FALSE(state.showsReference());
}
