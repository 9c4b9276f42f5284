/*
 * Checks the two directions between a route line and a RouteStep: BuildRouteLine writes a step as
 * text, and ReadRouteLine splits the text again or gives a ReadError. The expected steps are made
 * by step(), which fills the fields in the order fieldsOf gives for the operation, so one table of
 * texts serves both directions. Further tables fix how strictly spaces are read and which error a
 * bad line gets. Both outcomes of reading share one variant, so the tests ask which it holds
 * before they take the value.
 */
#include "route/RouteLine.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// The type letters that the reader is given, each followed by a space. Case counts: with this list
// a line with P is refused though p is known.
const QStringList DefaultItems{"p ", "n ", "O ", "M ", "F "};

// The values must come in the order of fieldsOf(operation), at least one for each field, because
// the loop does not check for the end of the list. For OXID, {"Ox1", "0.5"} fills its two fields
// in turn.
RouteStep step(StepOperation operation, std::initializer_list<QString> fields) {
    RouteStep s;
    s.Operation = operation;
    auto value = fields.begin();
    for (const RouteField field : fieldsOf(operation))
        s.*field = *value++;
    return s;
}

// Every field of a step, so that a comparison shows which one differs.
std::vector<QString> allFields(const RouteStep& s) {
    // Fields that the operation does not use are compared too, so a value read into the wrong
    // field shows up. Operation and Number are not in the list and need their own checks.
    return {s.Title, s.TypeLetter, s.Impurity,      s.Depth,    s.Thickness,
            s.Peak,  s.Delta,      s.ExposureTitle, s.MaskName, s.Polarity};
}

struct Example {
    const char* line;
    // Kept apart from the step because step() does not set Number; the reader returns it as text.
    int number;
    RouteStep step;
};

// Values are kept as text and not converted, so "0,3" and "1E18" must come back exactly as
// written.
const std::vector<Example> Examples{
    {"1 SUBS Base p 0 0", 1, step(StepOperation::SUBS, {"Base", "p", "0", "0"})},
    {"2 OXID Ox1 0", 2, step(StepOperation::OXID, {"Ox1", "0"})},
    {"3 DEPO Poly p 0", 3, step(StepOperation::DEPO, {"Poly", "p", "0"})},
    {"4 ETCH Win 0", 4, step(StepOperation::ETCH, {"Win", "0"})},
    {"5 DOPE p 0 0 0", 5, step(StepOperation::DOPE, {"p", "0", "0", "0"})},
    {"6 MASK Gate Exp1 m1 POSI", 6, step(StepOperation::MASK, {"Gate", "Exp1", "m1", "POSI"})},
    {"2 OXID Ox1 0.5", 2, step(StepOperation::OXID, {"Ox1", "0.5"})},
    {"12 DOPE n 1E18 0,3 0.1", 12, step(StepOperation::DOPE, {"n", "1E18", "0,3", "0.1"})},
    {"7 MASK Contact Exp2 m2 NEGA", 7,
     step(StepOperation::MASK, {"Contact", "Exp2", "m2", "NEGA"})},
};

} // namespace

TEST(RouteLine, ExampleLinesAreBuiltAndReadBackFieldForField) {
    for (const Example& e : Examples) {
        SCOPED_TRACE(e.line);
        EXPECT_EQ(BuildRouteLine(e.step, e.number), QString::fromLatin1(e.line));
        const auto read = ReadRouteLine(QString::fromLatin1(e.line), DefaultItems);
        // Stops the test here on an error, since std::get for the wrong alternative would throw.
        ASSERT_TRUE(std::holds_alternative<RouteStep>(read));
        const RouteStep& got = std::get<RouteStep>(read);
        EXPECT_EQ(got.Operation, e.step.Operation);
        EXPECT_EQ(got.Number, QString::number(e.number));
        EXPECT_EQ(allFields(got), allFields(e.step));
    }
}

TEST(RouteLine, SpacingIsToleratedOnlyWhereTheReaderSkipsSpaces) {
    struct Case {
        const char* name;
        const char* line;
        StepOperation operation;
        std::initializer_list<QString> fields;
    };
    // The end of a line is treated differently by operation. The last SUBS field takes the rest of
    // the line without the space at its end, so " 5 x " gives "5 x"; OXID stops after its value
    // and drops "nm".
    const Case cases[] = {
        {"SUBS two spaces after title",
         "1 SUBS Base  p 0 0",
         StepOperation::SUBS,
         {"Base", "p", "0", "0"}},
        {"SUBS two spaces after type",
         "1 SUBS Base p  0 0",
         StepOperation::SUBS,
         {"Base", "p", "0", "0"}},
        {"SUBS depth keeps further text",
         "1 SUBS Base p 1E15  5 x ",
         StepOperation::SUBS,
         {"Base", "p", "1E15", "5 x"}},
        {"OXID ignores text after value",
         "2 OXID Ox1   0.5 nm",
         StepOperation::OXID,
         {"Ox1", "0.5"}},
        {"MASK spaces after titles",
         "6 MASK Gate  Exp1  m1 POSI",
         StepOperation::MASK,
         {"Gate", "Exp1", "m1", "POSI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadRouteLine(QString::fromLatin1(c.line), DefaultItems);
        ASSERT_TRUE(std::holds_alternative<RouteStep>(read));
        EXPECT_EQ(allFields(std::get<RouteStep>(read)), allFields(step(c.operation, c.fields)));
        // What is read is written with single spaces and reads back the same.
        const auto again =
            ReadRouteLine(BuildRouteLine(std::get<RouteStep>(read), 1), DefaultItems);
        // The second reading starts from the built line, so it also shows that a depth with a
        // space inside, such as "5 x", survives being written.
        ASSERT_TRUE(std::holds_alternative<RouteStep>(again));
        EXPECT_EQ(allFields(std::get<RouteStep>(again)), allFields(step(c.operation, c.fields)));
    }
}

TEST(RouteLine, LinesItCannotReadGiveTheirError) {
    struct Case {
        const char* line;
        ReadError error;
    };
    // An extra space often changes which error is given, because it is read as part of the next
    // field. In "1  SUBS" it spoils the operation, in "5 DOPE  p" the type, and in "1 SUBS  Base"
    // it leaves the title empty, which counts as a missing field. POSI and NEGA must match to the
    // end of the line, so even one space after them is refused.
    const Case cases[] = {
        {"1 subs Base p 0 0", ReadError::UnknownOperation},
        {"1 SUB", ReadError::UnknownOperation},
        {"1  SUBS Base p 0 0", ReadError::UnknownOperation},
        {"1 SUBS Base P 0 0", ReadError::UnknownType},
        {"3 DEPO Poly x 0", ReadError::UnknownType},
        {"5 DOPE  p 0 0 0", ReadError::UnknownType},
        {"1 SUBS Base p0 0", ReadError::UnknownType},
        {"6 MASK Gate Exp1 m1 POSI ", ReadError::UnknownPolarity},
        {"6 MASK Gate Exp1 m1 posi", ReadError::UnknownPolarity},
        {"6 MASK Gate Exp1 m1  NEGA", ReadError::UnknownPolarity},
        // Lines that end before a field or a separator that their operation needs.
        {"", ReadError::MissingField},
        {"1SUBS", ReadError::MissingField},
        {"2 OXID", ReadError::MissingField},
        {"2 OXID Ox1", ReadError::MissingField},
        {"2 OXID Ox1   ", ReadError::MissingField},
        {"4 ETCH", ReadError::MissingField},
        {"1 SUBS Base", ReadError::MissingField},
        {"1 SUBS Base p", ReadError::MissingField},
        {"1 SUBS Base p 0", ReadError::MissingField},
        {"3 DEPO Poly p", ReadError::MissingField},
        {"3 DEPO Poly p ", ReadError::MissingField},
        {"5 DOPE p", ReadError::MissingField},
        {"5 DOPE p 0 0", ReadError::MissingField},
        {"6 MASK Gate", ReadError::MissingField},
        {"6 MASK Gate Exp1", ReadError::MissingField},
        {"6 MASK Gate Exp1 m1", ReadError::MissingField},
        // One space is the separator: where a second one stands, a field is left out.
        {"3 DEPO Poly p  5", ReadError::MissingField},
        {"9 DEPO Poly n  POSI", ReadError::MissingField},
        {"5 DOPE p 1  2 3", ReadError::MissingField},
        {"5 DOPE p 1 2  3", ReadError::MissingField},
        {"1 SUBS  Base p 0 0", ReadError::MissingField},
        {"1 SUBS Base p 0  ", ReadError::MissingField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto read = ReadRouteLine(QString::fromLatin1(c.line), DefaultItems);
        ASSERT_TRUE(std::holds_alternative<ReadError>(read));
        EXPECT_EQ(std::get<ReadError>(read), c.error);
    }
}

TEST(RouteLine, ErrorsHaveTheirMessages) {
    EXPECT_EQ(readErrorText(ReadError::UnknownOperation), QStringLiteral("Unknown operation"));
    EXPECT_EQ(readErrorText(ReadError::UnknownType),
              QStringLiteral("Unknown type of conductivity"));
    EXPECT_EQ(readErrorText(ReadError::UnknownPolarity),
              QStringLiteral("Unknown type of character lighting"));
    // Only the presence of a text is required here, so its wording can change without breaking the
    // test.
    EXPECT_FALSE(readErrorText(ReadError::MissingField).isEmpty());
}
