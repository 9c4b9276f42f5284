/*
 * Checks the example files on disk against the documents built in code, then runs the batch
 * command on the route files and checks its JSON, PNG and SVG output. The first test compares the
 * .top and .sim files, and in update mode writes them beforehand. The tests after it read or
 * simulate the .sim files from disk, so in an update run it has to come before them. Expected
 * layers and positions are fixed numbers that follow from the masks and steps of the examples, so
 * a change there has to be carried over here.
 */
#include "base/TextFile.h"
#include "ExampleDocuments.h"
#include "program/ProgramFolder.h"
#include "route/RouteLine.h"
#include "simulation/MaterialTypes.h"
#include "support/BatchRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <tuple>

using namespace crosmel;

// The example documents and the screenshots of the README are made by these tests. With
// CROSMEL_UPDATE_EXAMPLES set they write the files anew instead of checking them.

namespace {

const QString ExamplesFolder = QStringLiteral(CROSMEL_EXAMPLES);
const QString DocsFolder = QStringLiteral(CROSMEL_DOCS);

// Any value that is not empty switches updating on, even 0; unset and empty both mean checking
// only.
bool updating() {
    return !qEnvironmentVariableIsEmpty("CROSMEL_UPDATE_EXAMPLES");
}

QString examplePath(const ExampleDocument& example, const char* extension) {
    return ExamplesFolder + u'/' + QString::fromLatin1(example.baseName) +
           QString::fromLatin1(extension);
}

QString screenshotPath(const ExampleDocument& example) {
    return DocsFolder + u'/' + QString::fromLatin1(example.baseName) + QStringLiteral(".png");
}

// A file that can't be opened reads as empty, so a missing example turns up as a failed
// comparison.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure ASSERT_TRUE leaves only this helper; the calling test is marked as failed but goes on
// to its comparisons.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The batch command of the README, with the default material types.
QStringList batchArguments(const ExampleDocument& example, const TempFolder& folder) {
    // The type file goes into the caller's folder and the last argument points at it, so the
    // folder has to live until the run is over.
    folder.write(QStringLiteral("default.typ"), defaultTypeFileBytes());
    return {
        QStringLiteral("--simulate"), examplePath(example, ".sim"),
        QStringLiteral("--cut"),      QStringLiteral("%1,%2").arg(example.cutX).arg(example.cutY),
        QStringLiteral("--types"),    folder.path(QStringLiteral("default.typ"))};
}

// One expected layer of a column. The title is empty for layers made by doping. The thicknesses
// used are multiples of 0.125, which float holds exactly, so they can be compared without a
// tolerance.
struct Layer {
    const char* type;
    const char* title;
    float thickness;
};

} // namespace

TEST(Examples, AreTheProgramsOwnDocuments) {
    for (const ExampleDocument& example : ExampleDocuments()) {
        SCOPED_TRACE(example.baseName);
        const QByteArray layout = ExampleLayoutBytes(example);
        const QByteArray route = ExampleRouteBytes(example);
        if (updating()) {
            writeFile(examplePath(example, ".top"), layout);
            writeFile(examplePath(example, ".sim"), route);
        }
        EXPECT_EQ(readFile(examplePath(example, ".top")), layout);
        EXPECT_EQ(readFile(examplePath(example, ".sim")), route);
    }
}

// EXPECT_NE on two booleans passes when exactly one of them is true: the title has to be empty for
// DOPE and filled for the other operations.
TEST(Examples, EveryRouteLineHasATitleAndOpensInTheStepDialog) {
    const QStringList typeItems = typeItemsOf(defaultTypeFileLines());
    for (const ExampleDocument& example : ExampleDocuments()) {
        const QStringList lines =
            std::get<QStringList>(textFileLines(readFile(examplePath(example, ".sim"))));
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(example.route.size()));
        for (qsizetype k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE(lines[k].toStdString());
            const auto read = ReadRouteLine(lines[k], typeItems);
            ASSERT_TRUE(std::holds_alternative<RouteStep>(read));
            const RouteStep& step = std::get<RouteStep>(read);
            // DOPE is the one operation without a title.
            EXPECT_NE(step.Title.isEmpty(), step.Operation != StepOperation::DOPE);
            // Building the line again from the step read out of it must give the same text, so no
            // field may be lost or reformatted on the way.
            EXPECT_EQ(BuildRouteLine(step, static_cast<int>(k) + 1), lines[k]);
        }
    }
}

TEST(Examples, BatchShowsTheDeviceAtTheCut) {
    // x counts layout units from the start of the cut and is also the index into the JSON columns.
    struct Column {
        const char* example;
        const char* where;
        int x;
        std::vector<Layer> layers; // bottom first
    };
    // The positions keep clear of mask edges; the tightest is 492, 7 right of PGate's edge at 485
    // and 8 left of the metal at 500. The layers there work out as follows: the well takes 1.5 of
    // the substrate's 3 and leaves 1.5 of p; the p implant takes 0.25 of the well, leaving 1.25 of
    // n, and is itself 0.25 + 0.125 = 0.375 thick.
    const Column columns[] = {
        {"nmos",
         "field",
         30,
         {{"p", "Substrate", 3}, {"O", "FieldOxide", 1}, {"O", "Insulator", 0.75f}}},
        {"nmos",
         "source contact",
         155,
         {{"p", "Substrate", 2.75f}, {"n", "", 0.375f}, {"M", "Aluminium", 0.5f}}},
        {"nmos",
         "beside the gate",
         245,
         {{"p", "Substrate", 2.75f}, {"n", "", 0.375f}, {"O", "Insulator", 0.75f}}},
        {"nmos",
         "gate",
         300,
         {{"p", "Substrate", 3},
          {"O", "GateOxide", 0.125f},
          {"n", "Poly", 0.25f},
          {"n", "", 0.375f},
          {"O", "Insulator", 0.75f}}},
        {"nmos",
         "drain contact",
         445,
         {{"p", "Substrate", 2.75f}, {"n", "", 0.375f}, {"M", "Aluminium", 0.5f}}},
        {"cmos-inverter",
         "n-channel source contact",
         60,
         {{"p", "Substrate", 2.75f}, {"n", "", 0.375f}, {"M", "Aluminium", 0.5f}}},
        {"cmos-inverter",
         "n-channel gate",
         130,
         {{"p", "Substrate", 3},
          {"O", "GateOxide", 0.125f},
          {"n", "Poly", 0.25f},
          {"n", "", 0.375f},
          {"O", "Insulator", 0.75f}}},
        {"cmos-inverter",
         "beside the n-channel gate",
         162,
         {{"p", "Substrate", 2.75f}, {"n", "", 0.375f}, {"O", "Insulator", 0.75f}}},
        {"cmos-inverter",
         "output over the field",
         285,
         {{"p", "Substrate", 3},
          {"O", "FieldOxide", 1},
          {"O", "Insulator", 0.75f},
          {"M", "Aluminium", 0.5f}}},
        {"cmos-inverter",
         "p-channel drain contact",
         380,
         {{"p", "Substrate", 1.5f}, {"n", "", 1.25f}, {"p", "", 0.375f}, {"M", "Aluminium", 0.5f}}},
        {"cmos-inverter",
         "p-channel gate",
         465,
         {{"p", "Substrate", 1.5f},
          {"n", "", 1.5f},
          {"O", "GateOxide", 0.125f},
          {"n", "Poly", 0.25f},
          {"p", "", 0.375f},
          {"O", "Insulator", 0.75f}}},
        {"cmos-inverter",
         "beside the p-channel gate",
         492,
         {{"p", "Substrate", 1.5f},
          {"n", "", 1.25f},
          {"p", "", 0.375f},
          {"O", "Insulator", 0.75f}}},
    };
    for (const ExampleDocument& example : ExampleDocuments()) {
        SCOPED_TRACE(example.baseName);
        TempFolder folder;
        const BatchRun run = RunBatchCapturing(batchArguments(example, folder)
                                               << QStringLiteral("--json") << QStringLiteral("-"));
        ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
        EXPECT_EQ(run.standardError, QString());
        const QJsonObject json = run.json();
        EXPECT_EQ(json[u"steps_executed"].toInt(), static_cast<int>(example.route.size()));
        EXPECT_TRUE(json[u"stopped_at"].isNull());
        EXPECT_TRUE(json[u"error"].isNull());
        EXPECT_EQ(json[u"messages"].toArray(), QJsonArray());
        const QJsonArray structure = json[u"columns"].toArray();
        // Fatal on a mismatch, because the loop below indexes the columns, up to 492.
        ASSERT_EQ(structure.size(), 600);
        for (const Column& c : columns) {
            // Compared as text, since equal literals in two source files need not share an
            // address.
            if (qstrcmp(c.example, example.baseName) != 0)
                continue;
            SCOPED_TRACE(c.where);
            const QJsonObject column = structure[c.x].toObject();
            EXPECT_EQ(column[u"x"].toDouble(), example.cutX + c.x);
            const QJsonArray layers = column[u"layers"].toArray();
            ASSERT_EQ(layers.size(), static_cast<qsizetype>(c.layers.size()));
            for (std::size_t l = 0; l < c.layers.size(); ++l) {
                SCOPED_TRACE(l);
                const QJsonObject layer = layers[static_cast<qsizetype>(l)].toObject();
                EXPECT_EQ(layer[u"type"].toString(), QString::fromLatin1(c.layers[l].type));
                EXPECT_EQ(layer[u"title"].toString(), QString::fromLatin1(c.layers[l].title));
                // JSON numbers come back as double and are narrowed to float to match the table's
                // type.
                EXPECT_EQ(static_cast<float>(layer[u"thickness"].toDouble()),
                          c.layers[l].thickness);
                EXPECT_FALSE(layer[u"exposed"].toBool());
            }
        }
    }
}

TEST(Examples, ScreenshotsAreTheBatchPictures) {
    for (const ExampleDocument& example : ExampleDocuments()) {
        SCOPED_TRACE(example.baseName);
        TempFolder folder;
        const QString png = folder.path(QStringLiteral("cut.png"));
        const BatchRun run =
            RunBatchCapturing(batchArguments(example, folder) << QStringLiteral("--png") << png);
        ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
        if (updating())
            writeFile(screenshotPath(example), readFile(png));
        const QImage screenshot(screenshotPath(example));
        ASSERT_FALSE(screenshot.isNull()) << screenshotPath(example).toStdString();
        // QImage counts images of different formats as unequal, and the format of a loaded PNG
        // depends on how it was stored, so both are brought to RGB32 first.
        EXPECT_EQ(screenshot.convertToFormat(QImage::Format_RGB32),
                  QImage(png).convertToFormat(QImage::Format_RGB32));
    }
}

TEST(Examples, SvgPictureHasThePngsPixelsInRectanglesPerRunOfColumns) {
    for (const ExampleDocument& example : ExampleDocuments()) {
        SCOPED_TRACE(example.baseName);
        TempFolder folder;
        const QString png = folder.path(QStringLiteral("cut.png"));
        const QString svg = folder.path(QStringLiteral("cut.svg"));
        const BatchRun run =
            RunBatchCapturing(batchArguments(example, folder)
                              << QStringLiteral("--png") << png << QStringLiteral("--svg") << svg);
        ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
        const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());

        // Each rectangle filled pixel by pixel gives the PNG back exactly.
        QImage filled(picture.size(), QImage::Format_RGB32);
        filled.fill(Qt::white);
        // The layers of each run, by the run's first column.
        std::map<int, std::vector<std::tuple<int, int, QRgb>>> runs;
        QXmlStreamReader xml(readFile(svg));
        // atEnd() is also true after a parse error, so broken XML ends the loop and is then
        // reported by the hasError() check.
        while (!xml.atEnd()) {
            // Every start element, also those inside the groups.
            if (!xml.readNext() || !xml.isStartElement())
                continue;
            if (xml.name() == u"svg") {
                EXPECT_EQ(xml.attributes().value(QLatin1String("width")).toInt(), picture.width());
                EXPECT_EQ(xml.attributes().value(QLatin1String("height")).toInt(),
                          picture.height());
                continue;
            }
            // The rectangles of each material are a group titled with its type.
            if (xml.name() == u"g")
                continue;
            // Only a title or a rect is skipped as a whole; doing the same for svg or g would pass
            // over the rectangles inside.
            if (xml.name() == u"title") {
                xml.skipCurrentElement();
                continue;
            }
            ASSERT_EQ(xml.name(), u"rect");
            const QXmlStreamAttributes a = xml.attributes();
            // toInt() gives 0 for a missing or non-integer value. A rectangle with neither width
            // nor height then fails the contains() check, which also keeps setPixel() inside the
            // image.
            const QRect rect(
                a.value(QLatin1String("x")).toInt(), a.value(QLatin1String("y")).toInt(),
                a.value(QLatin1String("width")).toInt(), a.value(QLatin1String("height")).toInt());
            const QColor colour(a.value(QLatin1String("fill")).toString());
            ASSERT_TRUE(filled.rect().contains(rect));
            // QRect's bottom() and right() are the last row and column inside it: top 10 and
            // height 3 give rows 10 to 12, hence the <=.
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x)
                    filled.setPixel(x, y, colour.rgb());
            }
            // A rectangle as large as the picture is the background and belongs to no run.
            if (rect != filled.rect())
                runs[rect.left()].emplace_back(rect.top(), rect.height(), colour.rgb());
            xml.skipCurrentElement();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(filled, picture);
        // One rectangle per layer and run of equal columns: neighbouring runs differ.
        EXPECT_LT(runs.size(), 300u);
        // The map is sorted by left edge, so this walks the runs from left to right. Equal layer
        // lists side by side would mean that one run was split in two.
        for (auto run = runs.begin(); std::next(run) != runs.end(); ++run)
            EXPECT_NE(run->second, std::next(run)->second) << "run at " << run->first;

        // And an SVG renderer draws the same picture.
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        QImage rendered(picture.size(), QImage::Format_RGB32);
        rendered.fill(Qt::white);
        QPainter painter(&rendered);
        // render() fits the drawing to the whole image, so the image needs the SVG's own size,
        // checked above, for a pixel by pixel match.
        renderer.render(&painter);
        painter.end();
        EXPECT_EQ(rendered, picture);
    }
}
