/*
 * Checks that readReferenceBytes and readReferenceJson accept what writeStructureJson produces and
 * turn down other input with a telling reason. One helper runs a route through a StepEngine and
 * writes the outcome, so the round trip can be compared with the engine's own columns. The other
 * helper builds a minimal valid structure by hand, so that a test can spoil a single column.
 * Results are either a ReferenceStructure or a Fault, and the tests check which one is held before
 * taking it out.
 */
#include "program/ReferenceJson.h"

#include "program/StructureJson.h"
#include "support/FaultText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QBuffer>

using namespace crosmel;

namespace {

// A structure written by --json for a route on a layout without masks, cut at (0, 150).
QByteArray writtenStructure(const QStringList& route, CutDirection direction, StepEngine& engine) {
    RouteRunReport report;
    for (const QString& line : route) {
        engine.executeLine(line, {});
        // The report is filled by hand, one step for each line, so a route of three lines must
        // come back with stepsExecuted equal to 3.
        ++report.stepsExecuted;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeStructureJson(
        {QStringLiteral("chip.sim"), 0.0f, 150.0f, 0.5f, &report, &engine, direction}, buffer));
    return bytes;
}

// A structure of 600 columns whose first column is given, every other one empty.
QByteArray structureWithFirstColumn(const char* firstColumn) {
    // The cut is valid here, so whether the reading succeeds depends on the first column alone.
    QByteArray json = R"({"cut": {"x": 0, "y": 1, "direction": "horizontal"}, "columns": [)";
    json += firstColumn;
    // Starts at 1 because the given column already takes index 0; the total is then exactly
    // ColumnCount, which the reader insists on.
    for (int c = 1; c < ColumnCount; ++c)
        json += R"(, {"x": 1, "layers": []})";
    return json + "]}";
}

} // namespace

TEST(ReferenceJson, ReadsBackWhatTheStructureWriterWrote) {
    const LayoutModel layout;
    for (const CutDirection direction : {CutDirection::Horizontal, CutDirection::Vertical}) {
        // A new engine for each direction, so that the second pass does not stack its layers on
        // those of the first.
        StepEngine engine(layout, {}, 0.0f, 0.5f);
        const QByteArray bytes =
            writtenStructure({QStringLiteral("1 SUBS Si p 1E15 3"), QStringLiteral("2 OXID Ox 0.3"),
                              QStringLiteral("3 DEPO Poly n 0.1")},
                             direction, engine);
        const Result<ReferenceStructure> read = readReferenceBytes(QStringLiteral("k.json"), bytes);
        // FaultText is empty for a result without a fault. The assertion has to stop the test
        // otherwise, since std::get would throw on the wrong alternative.
        ASSERT_EQ(FaultText(read), QString());
        const ReferenceStructure& reference = std::get<ReferenceStructure>(read);
        EXPECT_EQ(reference.cutX, 0.0f);
        EXPECT_EQ(reference.cutY, 150.0f);
        EXPECT_EQ(reference.direction, direction);
        EXPECT_EQ(reference.stepsExecuted, 3);
        // Exactly the same, so that a key and its route compare alike at any tolerance.
        EXPECT_EQ(reference.columns, comparedColumns(engine.columns()));
    }
}

TEST(ReferenceJson, RefusesWhatIsNotAWrittenStructure) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // Each reason is a piece of the expected message, and it also pins the order of the checks.
    // The cases with a bad cut or a bad step count mostly leave out the columns, yet must be
    // refused for the cut or the count, so both are looked at before the columns. The value 1e39
    // fits a double but not a float, whose largest value is about 3.4e38. In the messages columns
    // count from 0 and layers from 1, so "layer 1 of column 0" is the very first layer.
    const Case cases[] = {
        {"not JSON", "{\"cut\": ", "at byte"},
        {"a list", "[1, 2]", "it is not an object"},
        {"no cut", R"({"columns": []})", "\"cut\" lacks"},
        {"a direction it does not know",
         R"({"cut": {"x": 0, "y": 1, "direction": "up"}, "columns": []})", "\"cut\" lacks"},
        {"a cut that is text", R"({"cut": {"x": "0", "y": 1, "direction": "vertical"}})",
         "\"cut\" lacks"},
        {"a cut past the float range", R"({"cut": {"x": 1e39, "y": 1, "direction": "vertical"}})",
         "\"cut\" lacks"},
        {"too few columns",
         R"({"cut": {"x": 0, "y": 1, "direction": "horizontal"}, "columns": [{"layers": []}]})",
         "\"columns\" is not a list of 600"},
        {"a column without layers", structureWithFirstColumn(R"({"x": 0})"),
         "column 0 has no list of layers"},
        {"a layer without its type", structureWithFirstColumn(R"({"layers": [{"thickness": 1}]})"),
         "layer 1 of column 0 lacks its type or thickness"},
        {"a thickness that is text",
         structureWithFirstColumn(R"({"layers": [{"type": "O", "thickness": "1"}]})"),
         "layer 1 of column 0 lacks"},
        {"a layer that is a number", structureWithFirstColumn(R"({"layers": [3]})"),
         "layer 1 of column 0 lacks"},
        {"a step count that is text",
         R"({"cut": {"x": 0, "y": 1, "direction": "horizontal"}, "steps_executed": "3"})",
         "\"steps_executed\" is not a whole number"},
        {"a step count with a fraction",
         R"({"cut": {"x": 0, "y": 1, "direction": "horizontal"}, "steps_executed": 2.5})",
         "\"steps_executed\" is not a whole number"},
        {"a negative step count",
         R"({"cut": {"x": 0, "y": 1, "direction": "horizontal"}, "steps_executed": -1})",
         "\"steps_executed\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<ReferenceStructure> read =
            readReferenceBytes(QStringLiteral("key.json"), c.bytes);
        ASSERT_TRUE(std::holds_alternative<Fault>(read));
        const QString text = std::get<Fault>(read).text;
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("key.json is not a structure written by --json")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
    }
    // JSON has no number for infinity, so a null thickness stands for an infinitely thick layer.
    // It is accepted, unlike the text "1" or a missing thickness in the cases above.
    const Result<ReferenceStructure> infinite = readReferenceBytes(
        QStringLiteral("key.json"),
        structureWithFirstColumn(R"({"layers": [{"type": "O", "thickness": null}]})"));
    ASSERT_TRUE(std::holds_alternative<ReferenceStructure>(infinite));
    EXPECT_TRUE(std::isinf(std::get<ReferenceStructure>(infinite).columns[0][0].thickness));
    // A structure that does not say how many steps built it is still a reference.
    EXPECT_EQ(std::get<ReferenceStructure>(infinite).stepsExecuted, std::nullopt);
}

TEST(ReferenceJson, AFileIsReadOnlyWhenItIsARegularFileWithinTheLimit) {
    TempFolder folder;
    folder.write(QStringLiteral("key.json"), structureWithFirstColumn(R"({"layers": []})"));
    EXPECT_TRUE(std::holds_alternative<ReferenceStructure>(
        readReferenceJson(folder.path(QStringLiteral("key.json")))));
    // A missing file, a folder and a device. Reading /dev/zero to its end would never finish, so
    // the reader has to give up on it by itself.
    for (const QString& path :
         {folder.path(QStringLiteral("none.json")), folder.path(), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(std::holds_alternative<Fault>(readReferenceJson(path)));
    }
}
