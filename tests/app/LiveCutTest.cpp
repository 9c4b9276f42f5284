#include "program/LiveCut.h"

#include "FailingAllocation.h"
#include "program/DocumentFiles.h"
#include "program/StringTable.h"
#include "support/LayoutBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <optional>

using namespace crosmel;

// Whichever allocation of a live run fails, in making the engine for the cut (a vertical cut
// swaps a copy of the layout) or in running the route, the run is given up with the message
// and an empty structure; the failure never escapes, so the panel always has a result to show.
TEST(LiveCut, ARunThatRunsOutOfMemoryAnywhereIsGivenUpWithTheMessage) {
    LayoutBuilder builder;
    builder.mask("Gate").rectangle(0, 100, 300);
    const QStringList route{"1 SUBS Si p 1E15 5", "2 MASK R E Gate POSI", "3 ETCH E 1"};
    const CutLine cuts[] = {{0, 150, CutDirection::Horizontal}, {150, 0, CutDirection::Vertical}};
    for (const CutLine& cut : cuts) {
        SCOPED_TRACE(cut.direction == CutDirection::Vertical ? "vertical" : "horizontal");
        int givenUp = 0;
        // The allocations are tried one by one at first, then farther and farther apart.
        for (long allocation = 0;; allocation += std::max(1L, allocation / 8)) {
            SCOPED_TRACE(allocation);
            // A layout copy of its own, which has not swapped its areas yet.
            const LiveRequest request{std::make_shared<CutLayout>(builder.layout()),
                                      route,
                                      cut,
                                      0.5f,
                                      3,
                                      readLiveRoute(route)};
            std::optional<LiveResult> result;
            bool failed = false;
            try {
                const FailingAllocation failing(allocation);
                result.emplace(runLiveCut(request));
                failed = failing.failed();
            } catch (const std::bad_alloc&) {
            }
            ASSERT_TRUE(result.has_value()) << "the failure escaped the run";
            // A failure that the libraries get round (a sort without its extra buffer) leaves
            // the run whole.
            if (const RouteRunReport* run = std::get_if<RouteRunReport>(&result->report)) {
                EXPECT_EQ(run->stepsExecuted, 3);
                EXPECT_FALSE(result->columns()[0].empty());
            } else {
                ++givenUp;
                EXPECT_EQ(std::get<Fault>(result->report).text, OutOfMemoryText);
                EXPECT_TRUE(std::all_of(result->columns().begin(), result->columns().end(),
                                        [](const LayerStack& stack) { return stack.empty(); }));
            }
            // Past the run's last allocation.
            if (!failed)
                break;
        }
        EXPECT_GT(givenUp, 0);
    }
}

// The run keeps every step's structure: the structure after the first k lines, for every k,
// is that of running those lines alone, line by line; past a line that stops the run it stays
// the structure before that line. Each case after the first is built in the room of the
// result before it, as the panel's re-runs are.
TEST(LiveCut, KeepsTheStructureAfterEveryLine) {
    struct Case {
        const char* name;
        CutLine cut;
        QStringList route;
    };
    LayoutModel nmos;
    const Result<OpenedDocuments> read =
        readDocuments(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"), nmos);
    ASSERT_TRUE(std::holds_alternative<OpenedDocuments>(read));
    const QStringList& route = std::get<OpenedDocuments>(read).routeLines;
    QStringList stopped = route.first(12);
    stopped[8] = QStringLiteral("9 ETCH E x");
    LiveRoom room;
    for (const Case& c : {Case{"across", {0, 300, CutDirection::Horizontal}, route},
                          Case{"down", {290, 0, CutDirection::Vertical}, route},
                          Case{"stopped", {0, 300, CutDirection::Horizontal}, stopped}}) {
        SCOPED_TRACE(c.name);
        auto layout = std::make_shared<CutLayout>(nmos);
        LiveResult result = runLiveCut({layout, c.route, c.cut, 0.5f,
                                        static_cast<int>(c.route.size()), readLiveRoute(c.route)},
                                       std::move(room));
        StepEngine lineByLine = layout->engine(c.cut, 0.5f);
        for (int k = 0; k <= c.route.size(); ++k) {
            SCOPED_TRACE(k);
            if (k > 0 && k <= result.history.lines())
                lineByLine.executeLine(c.route[k - 1], {});
            const SimColumns& shown = result.structureAt(k);
            for (std::size_t column = 0; column < ColumnCount; ++column) {
                const LayerStack& expected = lineByLine.columns()[column];
                ASSERT_EQ(shown[column].size(), expected.size()) << "column " << column;
                for (std::size_t layer = 0; layer < expected.size(); ++layer) {
                    ASSERT_TRUE(SameLayer(shown.record(shown[column][layer]),
                                          lineByLine.columns().record(expected[layer])))
                        << "column " << column << " layer " << layer;
                }
            }
        }
        room = roomOf(std::move(result));
    }
}
