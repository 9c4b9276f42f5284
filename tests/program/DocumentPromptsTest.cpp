/*
 * Checks two decisions taken on a pair of documents, a route and its layout: which prompt appears
 * before they are given up, and how a save treats them. Both tests run a table of cases, and
 * prepare() brings a fresh Documents into the state a row describes. The result of savePrompt or
 * saveWay is then compared with the row's expected value. Nothing is written to disk here; the
 * decisions are read from the names and change marks alone.
 */
#include "program/DocumentPrompts.h"

#include "program/ProgramNames.h"
#include "support/RouteSteps.h"

#include <gtest/gtest.h>
#include <optional>

using namespace crosmel;

namespace {

const QString Route = QStringLiteral("/docs/chip.sim");
const QString Layout = QStringLiteral("/docs/chip.top");

// Documents with a changed route, layout or both, named chip or still unnamed.
struct Changes {
    bool routeChanged;
    bool layoutChanged;
    bool named;
};

// The changes are made last, on top of a named and renewed pair. A row without changes therefore
// expects no prompt and nothing to save, which holds only if renaming and renewing leave neither
// document marked as changed.
void prepare(Documents& documents, const Changes& setup) {
    if (setup.named)
        documents.renameRoute(Route);
    // The layout takes its name from the route's.
    documents.renewLayout();
    if (setup.routeChanged)
        documents.appendStep(oxidation("Ox"));
    // Marks the layout as changed without pushing an event, so no area or mask has to be edited
    // for it.
    if (setup.layoutChanged)
        documents.history().changedWithoutEvent();
}

} // namespace

TEST(DocumentPrompts, ThePromptNamesTheChangedFilesOfWhatIsGivenUp) {
    struct Case {
        const char* name;
        Changes setup;
        GivingUp givingUp;
        // Empty when the user is not to be asked at all.
        std::optional<SavePrompt> prompt;
    };
    const Case cases[] = {
        {"open, nothing changed", {false, false, true}, GivingUp::Documents, std::nullopt},
        {"open, both changed",
         {true, true, true},
         GivingUp::Documents,
         SavePrompt{{Route, Layout}, SaveScope::Documents, false}},
        {"open, the route changed",
         {true, false, true},
         GivingUp::Documents,
         SavePrompt{{Route}, SaveScope::Documents, false}},
        {"open, the layout changed",
         {false, true, true},
         GivingUp::Documents,
         SavePrompt{{Layout}, SaveScope::Documents, false}},
        {"exit, unnamed route changed",
         {true, false, false},
         GivingUp::Documents,
         SavePrompt{{NonameRoute}, SaveScope::Documents, false}},
        // New asks about the route first: Yes saves the pair, Cancel keeps the route and goes on.
        {"new, the route's question",
         {true, true, true},
         GivingUp::Route,
         SavePrompt{{Route}, SaveScope::Documents, true}},
        {"new, the route's question, only the layout changed",
         {false, true, true},
         GivingUp::Route,
         std::nullopt},
        // Then about the layout, which Yes saves alone; Cancel stops.
        {"new, the layout's question",
         {true, true, true},
         GivingUp::Layout,
         SavePrompt{{Layout}, SaveScope::Layout, false}},
        {"import, unnamed layout changed",
         {false, true, false},
         GivingUp::Layout,
         SavePrompt{{NonameLayout}, SaveScope::Layout, false}},
        {"import, only the route changed", {true, false, true}, GivingUp::Layout, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Documents documents;
        prepare(documents, c.setup);
        const std::optional<SavePrompt> prompt = savePrompt(documents, c.givingUp);
        // Must stop the case on a mismatch: the checks below read c.prompt whenever a prompt was
        // given, and reading an empty optional is undefined.
        ASSERT_EQ(prompt.has_value(), c.prompt.has_value());
        if (prompt) {
            EXPECT_EQ(prompt->files, c.prompt->files);
            EXPECT_EQ(prompt->yesSaves, c.prompt->yesSaves);
            EXPECT_EQ(prompt->cancelKeepsAndGoesOn, c.prompt->cancelKeepsAndGoesOn);
        }
    }
}

TEST(DocumentPrompts, SaveWritesNamedDocumentsAsksANameForUnnamedOnesAndSkipsUnchangedOnes) {
    struct Case {
        const char* name;
        Changes setup;
        // The answer expected for the scope of both documents; the next field is the one for the
        // layout alone. With just the route changed on a named pair they differ: Write here,
        // Nothing there.
        SaveWay documents;
        SaveWay layout;
    };
    const Case cases[] = {
        {"nothing changed", {false, false, true}, SaveWay::Nothing, SaveWay::Nothing},
        {"named, the route changed", {true, false, true}, SaveWay::Write, SaveWay::Nothing},
        {"named, the layout changed", {false, true, true}, SaveWay::Write, SaveWay::Write},
        {"unnamed, the route changed", {true, false, false}, SaveWay::ChooseName, SaveWay::Nothing},
        {"unnamed, the layout changed",
         {false, true, false},
         SaveWay::ChooseName,
         SaveWay::ChooseName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Documents documents;
        prepare(documents, c.setup);
        // Both scopes are asked of the same documents, so the second answer also relies on the
        // first question having changed nothing.
        EXPECT_EQ(saveWay(documents, SaveScope::Documents), c.documents);
        EXPECT_EQ(saveWay(documents, SaveScope::Layout), c.layout);
    }
}
