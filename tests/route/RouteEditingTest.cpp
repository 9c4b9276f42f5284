/*
 * Applies insert, append, replace and delete to a RouteList, which is the route's lines plus the
 * index of the selected one, and checks both afterwards. The edits change the list in place and
 * renumber its lines. They also give back a RouteEdit with the whole list before and after, from
 * which routeEditText makes a short description. Selection indexes count from 0 with -1 for none,
 * while the line in a RouteEdit counts from 1.
 */
#include "route/RouteEditing.h"

#include "support/RouteSteps.h"

#include <functional>
#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// The ETCH step "New" with depth 0, as the step dialog gives it.
RouteStep newEtch() {
    // Only the fields that an ETCH line writes are set, so the step becomes "ETCH New 0" behind
    // its number.
    RouteStep step;
    step.Operation = StepOperation::ETCH;
    step.Title = QStringLiteral("New");
    step.Depth = QStringLiteral("0");
    return step;
}

QStringList fiveLines() {
    return {"1 OXID A 1", "2 OXID B 1", "3 OXID C 1", "4 OXID D 1", "5 OXID E 1"};
}

} // namespace

TEST(RouteEditing, InsertPutsTheStepInFrontOfTheSelectedLine) {
    struct Case {
        const char* name;
        RouteList route;
        RouteList expected;
    };
    // With a line selected, the selection stays on that same line, which the new one pushes down:
    // C at index 2 is found at index 3. With none selected the step goes to the end and is itself
    // selected.
    const Case cases[] = {
        {"empty route", {{}, -1}, {{"1 ETCH New 0"}, 0}},
        {"line 3 selected",
         {{"1 OXID A 1", "2 OXID B 1", "3 OXID C 1", "4 OXID D 1"}, 2},
         {{"1 OXID A 1", "2 OXID B 1", "3 ETCH New 0", "4 OXID C 1", "5 OXID D 1"}, 3}},
        {"none selected",
         {{"1 OXID A 1", "2 OXID B 1"}, -1},
         {{"1 OXID A 1", "2 OXID B 1", "3 ETCH New 0"}, 2}},
        {"loaded numbers are renumbered",
         {{"5 OXID A 1", "7 OXID B 1"}, 0},
         {{"1 ETCH New 0", "2 OXID A 1", "3 OXID B 1"}, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteList route = c.route;
        insertStep(route, newEtch());
        EXPECT_EQ(route.lines, c.expected.lines);
        EXPECT_EQ(route.selected, c.expected.selected);
    }
}

TEST(RouteEditing, ReplaceWritesTheSelectedLineWithItsNumberOnly) {
    // The selected line carries 7 but stands second, so the new text gets 2: the number comes from
    // the position and not from the line that is replaced.
    RouteList route{{"1 OXID A 1", "7 OXID B 1", "3 OXID C 1"}, 1};
    replaceSelectedStep(route, newEtch());
    EXPECT_EQ(route.lines, (QStringList{"1 OXID A 1", "2 ETCH New 0", "3 OXID C 1"}));
    EXPECT_EQ(route.selected, 1);

    RouteList unselected{{"1 OXID A 1"}, -1};
    replaceSelectedStep(unselected, newEtch());
    EXPECT_EQ(unselected.lines, QStringList{"1 OXID A 1"});
}

TEST(RouteEditing, DeleteSelectsTheFollowingLineAndRenumbers) {
    struct Case {
        const char* name;
        RouteList route;
        RouteList expected;
    };
    // The index stays as it is where a line follows: deleting B at index 1 leaves 1, which is now
    // C. Deleting the last of five moves it from 4 to 3, the new last line, and deleting the only
    // line leaves -1.
    const Case cases[] = {
        {"only line", {{"1 OXID A 1"}, 0}, {{}, -1}},
        {"first of two", {{"1 OXID A 1", "2 OXID B 1"}, 0}, {{"1 OXID B 1"}, 0}},
        {"last of five",
         {fiveLines(), 4},
         {{"1 OXID A 1", "2 OXID B 1", "3 OXID C 1", "4 OXID D 1"}, 3}},
        {"second of five",
         {fiveLines(), 1},
         {{"1 OXID A 1", "2 OXID C 1", "3 OXID D 1", "4 OXID E 1"}, 1}},
        {"fourth of five",
         {fiveLines(), 3},
         {{"1 OXID A 1", "2 OXID B 1", "3 OXID C 1", "4 OXID E 1"}, 3}},
        {"none selected", {fiveLines(), -1}, {fiveLines(), -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteList route = c.route;
        deleteSelectedStep(route);
        EXPECT_EQ(route.lines, c.expected.lines);
        EXPECT_EQ(route.selected, c.expected.selected);
    }
}

TEST(RouteEditing, EachEditKeepsTheWholeRouteBeforeAndAfter) {
    // Numbers out of order: the edits renumber them, and the kept route takes that back too.
    const RouteList route{{"1 SUBS S p 1e15 10", "3 OXID A 1", "7 OXID B 2"}, 1};
    struct Case {
        const char* name;
        std::function<std::optional<RouteEdit>(RouteList&)> edit;
        RouteEditKind kind;
        int line;
        QString text;
    };
    const Case cases[] = {
        {"insert", [](RouteList& r) { return std::optional(insertStep(r, oxidation("C"))); },
         RouteEditKind::Insert, 2, QStringLiteral("insert line 2")},
        {"append", [](RouteList& r) { return std::optional(appendStep(r, oxidation("C"))); },
         RouteEditKind::Append, 4, QStringLiteral("append line 4")},
        {"edit", [](RouteList& r) { return replaceSelectedStep(r, oxidation("C")); },
         RouteEditKind::Edit, 2, QStringLiteral("edit line 2")},
        {"delete", [](RouteList& r) { return deleteSelectedStep(r); }, RouteEditKind::Delete, 2,
         QStringLiteral("delete line 2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteList edited = route;
        const std::optional<RouteEdit> edit = c.edit(edited);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->kind, c.kind);
        EXPECT_EQ(edit->line, c.line);
        // The comparison covers the lines with their old numbers 1, 3 and 7 as well as the
        // selection, so putting this list back undoes the edit completely.
        EXPECT_EQ(edit->before, route);
        EXPECT_EQ(edit->after, edited);
        // Without this check an edit that changed nothing would pass the two comparisons above.
        EXPECT_NE(edited, route);
        EXPECT_EQ(routeEditText(*edit), c.text);
    }
}

TEST(RouteEditing, EditAndDeleteWithoutASelectionMakeNoEdit) {
    RouteList route{{"1 OXID A 1"}, -1};
    EXPECT_FALSE(replaceSelectedStep(route, oxidation("B")));
    EXPECT_FALSE(deleteSelectedStep(route));
    EXPECT_EQ(route, (RouteList{{"1 OXID A 1"}, -1}));
    // Insert with nothing selected appends the line.
    const RouteEdit edit = insertStep(route, oxidation("B"));
    EXPECT_EQ(edit.line, 2);
    EXPECT_EQ(route.selected, 1);
}
