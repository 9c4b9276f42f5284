/*
 * Passes argument lists to parseBatchArguments and checks which alternative of the returned
 * variant comes back: a BatchOptions with its fields filled in, or a Fault with its text. Tests
 * for accepted input first assert the alternative and then read the fields, since std::get throws
 * on the wrong one. Tests for refused input check either the exact text or just that a Fault came
 * back. The tests create no files, so a name such as a.sim has to parse whether or not it exists.
 */
#include "program/BatchOptions.h"

#include "support/FaultText.h"

#include <gtest/gtest.h>
#include <limits>

using namespace crosmel;

namespace {

// Splits at each single space and keeps empty parts, so two spaces in a row would add an empty
// argument. A value that itself holds a space cannot be passed through here.
QStringList words(const char* line) {
    return QString::fromLatin1(line).split(u' ');
}

} // namespace

TEST(BatchOptions, ReadsEveryOption) {
    // The pieces join into one string, so each one but the last must end in a space; without it
    // "t.typ" and "--json" would become one word.
    const auto parsed = parseBatchArguments(
        words("--simulate ex/nmos.sim --cut 250.5,1200 --coefficient 0.25 --types t.typ "
              "--json - --png out.png --svg out.svg --skip-missing-masks --vertical --until 12 "
              "--compare key.json --tolerance 0.25"));
    ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed));
    const auto& options = std::get<BatchOptions>(parsed);
    EXPECT_EQ(options.route, QStringLiteral("ex/nmos.sim"));
    // Exact comparison works here because 250.5, 1200 and 0.25 have exact binary values.
    EXPECT_EQ(options.cutX, 250.5f);
    EXPECT_EQ(options.cutY, 1200.0f);
    EXPECT_EQ(options.coefficient, 0.25f);
    EXPECT_EQ(options.typesFile, QStringLiteral("t.typ"));
    EXPECT_EQ(options.jsonOut, QStringLiteral("-"));
    EXPECT_EQ(options.pngOut, QStringLiteral("out.png"));
    EXPECT_EQ(options.svgOut, QStringLiteral("out.svg"));
    EXPECT_TRUE(options.skipMissingMasks);
    EXPECT_EQ(options.direction, CutDirection::Vertical);
    EXPECT_EQ(options.until, 12);
    EXPECT_EQ(options.reference, QStringLiteral("key.json"));
    EXPECT_EQ(options.tolerance, 0.25f);
}

TEST(BatchOptions, DefaultsWhatIsNotGiven) {
    // --cut comes before --simulate here, so the order of the options must not matter.
    const auto parsed = parseBatchArguments(words("--cut 1,2 --simulate a.top"));
    ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed));
    const auto& options = std::get<BatchOptions>(parsed);
    EXPECT_EQ(options.coefficient, 0.5f);
    EXPECT_FALSE(options.typesFile || options.jsonOut || options.pngOut || options.svgOut);
    EXPECT_FALSE(options.skipMissingMasks);
    EXPECT_EQ(options.direction, CutDirection::Horizontal);
    // Absent has to differ from 0, which is a valid value and asks for no lines at all.
    EXPECT_FALSE(options.until);
    EXPECT_FALSE(options.reference);
    EXPECT_EQ(options.tolerance, 0.001f);
}

// Digits alone are accepted, leading zeros included. A number too large for an int becomes the
// largest int instead of a fault, which still means "past the end of the route". A sign, a
// fraction, an exponent or a space is refused.
TEST(BatchOptions, UntilIsAWholeNumberOfLines) {
    struct Case {
        const char* value;
        std::optional<int> until;
    };
    for (const Case& c :
         {Case{"0", 0}, Case{"7", 7}, Case{"007", 7},
          Case{"99999999999999999999999", std::numeric_limits<int>::max()},
          Case{"-1", std::nullopt}, Case{"+3", std::nullopt}, Case{"2.0", std::nullopt},
          Case{"1e3", std::nullopt}, Case{"three", std::nullopt}, Case{" 3", std::nullopt}}) {
        SCOPED_TRACE(c.value);
        // The list is built by hand because words() would split " 3" into an empty argument and
        // "3", and the leading space would never reach the parser.
        const auto parsed = parseBatchArguments(
            {QStringLiteral("--simulate"), QStringLiteral("a.sim"), QStringLiteral("--cut"),
             QStringLiteral("1,2"), QStringLiteral("--until"), QString::fromLatin1(c.value)});
        if (c.until) {
            ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed));
            EXPECT_EQ(std::get<BatchOptions>(parsed).until, *c.until);
        } else {
            ASSERT_TRUE(std::holds_alternative<Fault>(parsed));
            EXPECT_EQ(std::get<Fault>(parsed).text,
                      QStringLiteral("--until takes a whole number of lines, 0 or more, not ") +
                          c.value);
        }
    }
}

TEST(BatchOptions, RefusesWrongArguments) {
    // A comma separates X from Y, so "1,5,2" has three parts and is not read as 1.5 and 2. A .sim
    // or .top reference does not make up for a missing --cut, and --tolerance is refused without
    // --compare. The value nan needs a case of its own because it compares false with any bound,
    // so a test for "below 0" alone would let it pass.
    for (const char* line :
         {"--simulate a.sim", "--cut 1,2", "--simulate a.sim --cut 1",
          "--simulate a.sim --cut 1,2,3", "--simulate a.sim --cut 1;2",
          "--simulate a.sim --cut 1,5,2", "--simulate a.sim --cut x,2",
          "--simulate a.sim --cut 1,2 --coefficient",
          "--simulate a.sim --cut 1,2 --coefficient half", "--simulate a.sim --cut 1,2 --verbose",
          "--simulate", "a.sim --cut 1,2", "--simulate a.sim --compare key.sim",
          "--simulate a.sim --compare key.top", "--simulate a.sim --cut 1,2 --tolerance 0.1",
          "--simulate a.sim --cut 1,2 --compare k.json --tolerance -0.1",
          "--simulate a.sim --cut 1,2 --compare k.json --tolerance 0,1",
          "--simulate a.sim --cut 1,2 --compare k.json --tolerance nan"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(std::holds_alternative<Fault>(parseBatchArguments(words(line))));
    }
}

TEST(BatchOptions, CoefficientIsANumberAboveZero) {
    struct Case {
        const char* value;
        std::optional<float> coefficient;
    };
    // 1e-40 is below the normal float range but still above 0, so it is accepted. 1e-50 is smaller
    // than the smallest float, becomes 0 and is refused like "0"; "-0" equals 0 as well.
    for (const Case& c :
         {Case{"2", 2.0f}, Case{"1e-40", 1e-40f}, Case{"0", std::nullopt}, Case{"-0", std::nullopt},
          Case{"-0.5", std::nullopt}, Case{"1e-50", std::nullopt}, Case{"nan", std::nullopt},
          Case{"0,25", std::nullopt}}) {
        SCOPED_TRACE(c.value);
        const auto parsed = parseBatchArguments(
            {QStringLiteral("--simulate"), QStringLiteral("a.sim"), QStringLiteral("--cut"),
             QStringLiteral("1,2"), QStringLiteral("--coefficient"), QString::fromLatin1(c.value)});
        if (c.coefficient) {
            ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed));
            EXPECT_EQ(std::get<BatchOptions>(parsed).coefficient, *c.coefficient);
        } else {
            EXPECT_EQ(FaultText(parsed),
                      QStringLiteral("--coefficient takes a number above 0, not ") + c.value);
        }
    }
}

TEST(BatchOptions, AStructureFileAsTheReferenceMayGiveTheCut) {
    for (const char* line :
         {"--simulate a.sim --compare key.json", "--simulate a.sim --compare K.JSON --vertical"}) {
        SCOPED_TRACE(line);
        const auto parsed = parseBatchArguments(words(line));
        // FaultText gives an empty string when there is no fault, so a failure here prints the
        // parser's reason.
        ASSERT_EQ(FaultText(parsed), QString());
        // cutGiven tells a cut that was left out from one given as 0,0. The second line also shows
        // that the .JSON extension counts in capitals.
        EXPECT_FALSE(std::get<BatchOptions>(parsed).cutGiven);
    }
}
