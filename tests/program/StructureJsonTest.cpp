/*
 * Runs short process routes through a StepEngine, writes the resulting columns as JSON into a
 * memory buffer and checks the text that comes out. SimulatedRun ties the pieces together: its
 * constructor executes the route, and its json() hands the same engine and report to
 * writeStructureJson. A test can change the report between those two calls to bring in an error or
 * messages. Where layout and order matter the bytes are compared directly; elsewhere Qt parses the
 * output, so the decoded values are compared.
 */
#include "program/StructureJson.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace crosmel;

namespace {

// The run of the route on a layout without masks, cut at x = 0.
struct SimulatedRun {
    // The result of executeLine is not looked at: stepsExecuted is the number of lines given, so a
    // route of one line reports 1.
    explicit SimulatedRun(const QStringList& route) : engine(layout, {}, 0.0f, 0.5f) {
        for (const QString& line : route) {
            engine.executeLine(line, {});
            ++report.stepsExecuted;
        }
    }

    // The cut position 0 and the coefficient 0.5 repeat what the constructor gave the engine; keep
    // the two in step. The write is checked with EXPECT_TRUE because ASSERT_TRUE returns without a
    // value and would not compile in a function that returns bytes.
    QByteArray json(const QString& routeName = QStringLiteral("chip.sim"),
                    CutDirection direction = CutDirection::Horizontal) const {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(writeStructureJson({routeName, 0.0f, 150.0f, 0.5f, &report, &engine, direction},
                                       buffer));
        return bytes;
    }

    // Members are initialised in the order they are declared, and the engine's constructor
    // receives the layout, so layout has to stay above engine.
    LayoutModel layout;
    StepEngine engine;
    RouteRunReport report;
};

// The toolkit's own JSON form of a string.
QByteArray toolkitString(const QString& text) {
    // The string is wrapped in an array because a QJsonDocument holds an array or object at its
    // top level. Cutting one byte from each end removes the brackets: ["a"] has 5 bytes, and the 3
    // from offset 1 are "a" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

TEST(StructureJson, SummaryAndColumnsAsWritten) {
    const QByteArray json = SimulatedRun({QStringLiteral("1 SUBS Si p 1E15 5")}).json();
    const QByteArray layer = "{\"type\": \"p\", \"title\": \"Si\", \"thickness\": 5, "
                             "\"concentration\": 1e+15, \"delta\": 0, \"exposed\": false}";
    // The header is compared byte for byte, spaces and line breaks included, so a change of
    // formatting fails here even if the JSON still means the same.
    EXPECT_TRUE(json.startsWith("{\"format\": 1,\n"
                                " \"route\": \"chip.sim\",\n"
                                " \"cut\": {\"x\": 0, \"y\": 150, \"direction\": \"horizontal\"},\n"
                                " \"coefficient\": 0.5,\n"
                                " \"steps_executed\": 1,\n"
                                " \"stopped_at\": null,\n"
                                " \"error\": null,\n"
                                " \"messages\": [],\n"
                                " \"columns\": [\n"
                                "  {\"x\": 0, \"layers\": [" +
                                layer + "]},\n  {\"x\": 1, \"layers\": ["))
        << json.left(600).toStdString();
    EXPECT_TRUE(json.endsWith("  {\"x\": 599, \"layers\": [" + layer + "]}\n ]}\n"));
    // Together with the first and last column checked above, the count shows that the columns
    // between them hold this layer too.
    EXPECT_EQ(json.count(layer), 600);

    // A vertical cut says so, and its columns give their layout y.
    const QByteArray vertical = SimulatedRun({QStringLiteral("1 SUBS Si p 1E15 5")})
                                    .json(QStringLiteral("chip.sim"), CutDirection::Vertical);
    EXPECT_TRUE(
        vertical.contains(" \"cut\": {\"x\": 0, \"y\": 150, \"direction\": \"vertical\"},\n"));
    EXPECT_TRUE(vertical.contains("  {\"y\": 1, \"layers\": ["));
    // Column 1 is looked for, not column 0, because the cut's own object starts with {"x": 0, in a
    // vertical cut as well.
    EXPECT_FALSE(vertical.contains("{\"x\": 1,"));
}

TEST(StructureJson, StringsAreEscapedAsTheToolkitDoes) {
    // Both arrays end in 0 because fromUtf16 without a length reads up to it. The letter b follows
    // the high half, so that the two halves do not form a valid pair once the strings are joined.
    const char16_t loneHigh[] = {u'a', 0xD800, u'b', 0};
    const char16_t loneLow[] = {0xDC00, 0};
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"quotes", QStringLiteral("say \"hi\"")},
        {"backslashes", QStringLiteral("C:\\route\\")},
        {"named control characters", QStringLiteral("\b\f\n\r\t")},
        {"other control characters", QString::fromLatin1("\x01\x1f\x7f", 3)},
        {"zero", QString(QChar(0))},
        {"Latin-1 letters", QString::fromLatin1("Oxyd\xe9 \xdf\xff\xa0")},
        {"beyond Latin-1", QString::fromUtf8("\xe2\x82\xac \xf0\x9f\x98\x80")},
        {"lone UTF-16 halves", QString::fromUtf16(loneHigh) + QString::fromUtf16(loneLow)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRun run({QStringLiteral("1 DEPO L O 1")});
        run.report.stoppedAt = 2;
        run.report.error = c.text;
        // Two messages show the separator between them. Only their texts appear in the output; the
        // number 1 beside each does not.
        run.report.messages = {{1, c.text}, {1, c.text}};
        const QByteArray json = run.json(c.text);
        const QByteArray expected = toolkitString(c.text);
        EXPECT_TRUE(json.startsWith("{\"format\": 1,\n \"route\": " + expected + ",\n"))
            << json.left(80).data();
        EXPECT_TRUE(json.contains(" \"error\": " + expected + ",\n \"messages\": [" + expected +
                                  ", " + expected + "],\n"));
    }
}

TEST(StructureJson, TitlesAndTypeLettersAreEscaped) {
    const QString title = QString::fromLatin1("Ox\"\\\t\xe9");
    // The title holds a quote, a backslash, a tab and a letter beyond ASCII but no space, since a
    // space would end the title field in the route line.
    const QJsonDocument json = QJsonDocument::fromJson(
        SimulatedRun({QStringLiteral("1 DEPO ") + title + QString::fromLatin1(" \xe9 1")}).json());
    const QJsonObject layer = json[u"columns"][0][u"layers"][0].toObject();
    EXPECT_EQ(layer[u"title"].toString(), title);
    EXPECT_EQ(layer[u"type"].toString(), QString::fromLatin1("\xe9"));
}

TEST(StructureJson, AStructureLargerThanOnePieceArrivesWhole) {
    QStringList route;
    for (int k = 1; k <= 200; ++k)
        route << QStringLiteral("%1 DEPO Layer%1 O 0.5").arg(k);
    const QByteArray json = SimulatedRun(route).json();
    // 200 layers in 600 columns make 120,000 layer objects, far past this bound of 262,144 bytes.
    // The bound makes sure that the test stays a large one if the format gets shorter.
    EXPECT_GT(json.size(), 4 * 64 * 1024);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // Layers are listed from the bottom, so index 199 of the last column is the step deposited
    // last. Finding it shows that the end of the text was not lost.
    EXPECT_EQ(document[u"columns"][599][u"layers"][199][u"title"].toString(), u"Layer200");
}

TEST(StructureJson, ADeviceThatRefusesWritingIsReported) {
    const SimulatedRun run({QStringLiteral("1 SUBS Si p 1E15 5")});
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    // A buffer opened only for reading refuses each write, which stands in for a device that
    // fails.
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(writeStructureJson(
        {QStringLiteral("chip.sim"), 0.0f, 150.0f, 0.5f, &run.report, &run.engine}, readOnly));
}
