/*
 * Feeds single step lines, as Latin-1 text, to readStepLine and checks both outcomes of the
 * variant it returns. The first table pairs accepted lines with the operation, record, mask name
 * and polarity expected from them; the second pairs refused lines with the exact message
 * stepErrorText makes of the error. Both tests put the line into a SCOPED_TRACE, so a failed check
 * names the row it belongs to.
 */
#include "simulation/StepLine.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// A refusal is reported with its text but does not end the test: an empty StepLine comes back, so
// the caller's comparisons still run and the remaining rows are still tried.
StepLine readOk(const char* line) {
    const auto read = readStepLine(QString::fromLatin1(line));
    if (const auto* error = std::get_if<StepError>(&read)) {
        ADD_FAILURE() << "refused: " << stepErrorText(*error, 1).toStdString();
        return {};
    }
    return std::get<StepLine>(read);
}

} // namespace

TEST(StepLine, ReadsTheFieldsOfEveryOperation) {
    struct Case {
        const char* line;
        std::optional<StepOperation> operation;
        LayerRecord record;
        // Only the MASK rows fill these two; for the other rows the empty defaults demand that
        // both texts come back empty.
        const char* maskName = "";
        const char* polarity = "";
    };
    // The record lists thickness before concentration, unlike the line: "5 DOPE n 1E18 0.2 0.1"
    // must give thickness 0.2, concentration 1e18 and delta 0.1. An unknown operation such as BAKE
    // and an empty line are read without error but carry no operation.
    const Case cases[] = {
        {"1 SUBS Si p 1E15 5", StepOperation::SUBS, {"Si", 5.0f, 1e15f, 0.0f, "p", "", false}},
        {"1  SUBS   Si  p   1E15    5  ",
         StepOperation::SUBS,
         {"Si", 5.0f, 1e15f, 0.0f, "p", "", false}},
        {"2 OXID Ox 0.5", StepOperation::OXID, {"Ox", 0.5f, 0.0f, 0.0f, "O", "", false}},
        {"2 OXID Ox 0,5", StepOperation::OXID, {"Ox", 0.5f, 0.0f, 0.0f, "O", "", false}},
        {"2 OXID Ox1 5.", StepOperation::OXID, {"Ox1", 5.0f, 0.0f, 0.0f, "O", "", false}},
        {"3 DEPO Poly F 1.25", StepOperation::DEPO, {"Poly", 1.25f, 0.0f, 0.0f, "F", "", false}},
        {"4 ETCH E 0.7", StepOperation::ETCH, {"E", 0.7f, 0.0f, 0.0f, "", "", false}},
        {"5 DOPE n 1E18 0.2 0.1", StepOperation::DOPE, {"", 0.2f, 1e18f, 0.1f, "n", "", false}},
        // Each number gets its own point replaced, whichever separator the others use.
        {"5 DOPE n 1,5E18 0.2 0,1", StepOperation::DOPE, {"", 0.2f, 1.5e18f, 0.1f, "n", "", false}},
        {"6 MASK R Exp1 Gate POSI",
         StepOperation::MASK,
         {"", 0.0f, 0.0f, 0.0f, "Exp1", "R", false},
         "Gate",
         "POSI"},
        {"6 MASK R Exp1 Gate posi",
         StepOperation::MASK,
         {"", 0.0f, 0.0f, 0.0f, "Exp1", "R", false},
         "Gate",
         "posi"},
        {"7 BAKE B 1", std::nullopt, {}},
        {"", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const StepLine step = readOk(c.line);
        EXPECT_EQ(step.operation, c.operation);
        EXPECT_EQ(step.record.Title, c.record.Title);
        EXPECT_EQ(step.record.TypeLetter, c.record.TypeLetter);
        EXPECT_EQ(step.record.ResistTitle, c.record.ResistTitle);
        // Floats are compared exactly, so "0,5" must yield the same float as the literal 0.5f.
        EXPECT_EQ(step.record.Thickness, c.record.Thickness);
        EXPECT_EQ(step.record.Concentration, c.record.Concentration);
        EXPECT_EQ(step.record.Delta, c.record.Delta);
        EXPECT_EQ(step.maskName, QString::fromLatin1(c.maskName));
        EXPECT_EQ(step.polarity, QString::fromLatin1(c.polarity));
    }
}

TEST(StepLine, RefusesLinesThatCannotBeExecuted) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The last number takes the rest of the line, which is why "5 7" is quoted as one depth. In
    // the last DOPE row depth 0.2 and delta -0.3 add up to -0.1.
    const Case cases[] = {
        {"4 ETCH", "Step 4 (ETCH) is not executed: the title is missing."},
        {"4 ETCH E", "Step 4 (ETCH) is not executed: the depth is missing."},
        {"4 ETCH E 0.5x", "Step 4 (ETCH) is not executed: the depth \"0.5x\" is not a number."},
        {"4 ETCH E 0.5.1", "Step 4 (ETCH) is not executed: the depth \"0.5.1\" is not a number."},
        {"4 ETCH E -1", "Step 4 (ETCH) is not executed: the depth \"-1\" is negative."},
        {"4 OXID Ox -0.5", "Step 4 (OXID) is not executed: the thickness \"-0.5\" is negative."},
        {"4 SUBS Si p x 5", "Step 4 (SUBS) is not executed: the impurity \"x\" is not a number."},
        {"4 SUBS Si p 1E15", "Step 4 (SUBS) is not executed: the depth is missing."},
        {"4 SUBS Si p 1E15 5 7",
         "Step 4 (SUBS) is not executed: the depth \"5 7\" is not a number."},
        {"4 DEPO R F", "Step 4 (DEPO) is not executed: the thickness is missing."},
        {"4 DOPE n 1E18 0.2", "Step 4 (DOPE) is not executed: the delta is missing."},
        {"4 DOPE n 1E18 0.2 -0.3",
         "Step 4 (DOPE) is not executed: the delta \"-0.3\" makes the doped layer thinner than "
         "nothing."},
        {"4 MASK R Exp1 Gate", "Step 4 (MASK) is not executed: the polarity is missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto read = readStepLine(QString::fromLatin1(c.line));
        // This has to be an ASSERT: std::get below throws when the variant holds a StepLine.
        ASSERT_TRUE(std::holds_alternative<StepError>(read));
        EXPECT_EQ(stepErrorText(std::get<StepError>(read), 4), QString::fromLatin1(c.message));
    }
}
