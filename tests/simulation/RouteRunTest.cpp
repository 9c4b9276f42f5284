/*
 * Tests runRoute, which feeds the lines of a route to a StepEngine and collects messages about
 * them. Lines without an operation must give a note and leave the structure alone, while a missing
 * mask and an etch through the substrate are shown with their step number.
 */
#include "simulation/RouteRun.h"

#include "support/LayoutBuilder.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// The words before and after the name of a missing mask. The first ends without a blank, yet the
// message shows one before the name.
const MissingMaskTexts Texts{QStringLiteral("Mask:"), QStringLiteral(" not found.")};

// A layout with mask Gate over x 100 .. 300, cut at y = 150, window from x = 0.
StepEngine gateEngine() {
    LayoutBuilder l;
    l.mask("Gate").rectangle(0, 100, 300);
    return StepEngine(l.layout(), BuildMaskCrossings(l.layout(), 150), 0.0f, 0.5f);
}

// Every layer of every column, as title, type letter and thickness.
QStringList layers(const SimColumns& columns) {
    // The "|" closes each column, so a layer that moves to the next column changes the list, and
    // an empty column still shows.
    QStringList all;
    for (const LayerStack& stack : columns) {
        for (const Layer& layer : stack) {
            all << QStringLiteral("%1 %2 %3")
                       .arg(columns.title(layer), columns.typeLetter(layer))
                       .arg(layer.Thickness);
        }
        all << QStringLiteral("|");
    }
    return all;
}

} // namespace

TEST(RouteRun, ALineWithoutAnOperationDoesNothingAndIsNoted) {
    struct Case {
        const char* name;
        QString line;
        QString note;
    };
    const Case cases[] = {
        {"a misspelt keyword", QStringLiteral("2 OXDI Field 1"),
         QStringLiteral("line 2: OXDI is not an operation; the line does nothing")},
        {"a keyword in lower case", QStringLiteral("2 etch E 1"),
         QStringLiteral("line 2: etch is not an operation; the line does nothing")},
        {"a keyword cut short", QStringLiteral("2 OX"),
         QStringLiteral("line 2: OX is not an operation; the line does nothing")},
        {"an empty line", QString(), QStringLiteral("line 2 holds no operation; it does nothing")},
        {"a number alone", QStringLiteral("2"),
         QStringLiteral("line 2 holds no operation; it does nothing")},
    };
    // The reference: the same route without the middle line. Its columns are what each case below
    // must end with.
    StepEngine without = gateEngine();
    const RouteRunReport plain =
        runRoute(without, {QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("3 OXID Ox 1")},
                 false, Texts);
    ASSERT_TRUE(plain.messages.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepEngine engine = gateEngine();
        const RouteRunReport report = runRoute(
            engine, {QStringLiteral("1 SUBS Si p 1E15 5"), c.line, QStringLiteral("3 OXID Ox 1")},
            false, Texts);
        EXPECT_FALSE(report.stoppedAt);
        // The line that does nothing counts as a step too, so all three lines are counted.
        EXPECT_EQ(report.stepsExecuted, 3);
        ASSERT_EQ(report.messages.size(), 1u);
        // The step is the place of the line in the route. It cannot come from the text, since one
        // of the cases is an empty line.
        EXPECT_EQ(report.messages[0].step, 2);
        EXPECT_EQ(report.messages[0].text, c.note);
        EXPECT_EQ(report.messages[0].kind, StepMessage::Kind::Note);
        EXPECT_EQ(shownMessage(report.messages[0]), c.note) << "the note names its line itself";
        EXPECT_EQ(layers(engine.columns()), layers(without.columns()));
    }
}

TEST(RouteRun, WarningsAreShownWithTheirStep) {
    StepEngine engine = gateEngine();
    // The layout has no mask Drain. The run goes on past it, and the etch of 10 then goes through
    // the 5 units of substrate and gives the third message.
    const RouteRunReport report =
        runRoute(engine,
                 {QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 MASK R E Drain POSI"),
                  QStringLiteral("3 BAKE B 1"), QStringLiteral("4 ETCH E 10")},
                 true, Texts);
    ASSERT_EQ(report.messages.size(), 3u);
    EXPECT_EQ(shownMessage(report.messages[0]), QStringLiteral("Step 2: Mask: Drain not found."));
    EXPECT_EQ(shownMessage(report.messages[1]),
              QStringLiteral("line 3: BAKE is not an operation; the line does nothing"));
    EXPECT_EQ(report.messages[2].kind, StepMessage::Kind::Warning);
    EXPECT_EQ(report.messages[2].step, 4);
    // The missing mask and the unknown keyword do not lower the count.
    EXPECT_EQ(report.stepsExecuted, 4);
}
