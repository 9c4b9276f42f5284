/*
 * Tests the comparison of a student's simulated structure with a reference, which is either
 * another route or the JSON saved from an earlier run. The fixture writes material types, layouts
 * and routes into a temporary folder; a test changes one of them, runs the batch command and reads
 * its exit status, JSON, messages and pictures. The statuses checked are 0 for a match, 4 for
 * differing columns, 3 for a student run that stopped, 2 for a reference that cannot be used and 1
 * for a refused cut. Where columns differ in part, the expected ones are worked out from separate
 * runs of each route.
 */
#include "base/TextFile.h"
#include "layout/TopFile.h"
#include "program/ProgramFolder.h"
#include "simulation/ComparisonPicture.h"
#include "support/BatchRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QImage>
#include <QJsonArray>

using namespace crosmel;

namespace {

// A student's route and the reference route, each with its own layout of one mask Gate, and the
// default material types beside them.
class Comparison : public ::testing::Test {
protected:
    // Both layouts start out equal, so a test that wants a difference changes just one side.
    // GoogleTest builds a new fixture for each test, so a layout overwritten in one test does not
    // reach the next.
    Comparison() {
        folder.write(QStringLiteral("default.typ"), defaultTypeFileBytes());
        layout("student", 100, 300);
        layout("key", 100, 300);
    }

    // The layout of name.top: Gate from x left to right (y 100 to 200).
    void layout(const char* name, float left, float right) const {
        const auto model = std::make_unique<LayoutModel>();
        model->Masks[0].Name = QStringLiteral("Gate");
        model->MaskCount = 1;
        // The points are x, y pairs around the rectangle, and the first is repeated at the end to
        // close it: five points for four corners.
        model->Areas[0].Points = {left, 100, right, 100, right, 200, left, 200, left, 100};
        model->Areas[0].Name = QStringLiteral("1");
        model->AreaCount = 1;
        // A second call with the same name replaces the file, which is how tests move the
        // student's mask. If the model could not be turned into bytes, std::get throws and the
        // test fails here.
        folder.write(QString::fromLatin1(name) + QStringLiteral(".top"),
                     std::get<QByteArray>(topFileBytes(*model)));
    }

    // A route takes its masks from the layout of the same base name: student.sim works with
    // student.top. That is why the two routes can hold the same lines and still give different
    // structures.
    void route(const char* name, const QStringList& lines) const {
        folder.write(QString::fromLatin1(name) + QStringLiteral(".sim"),
                     std::get<QByteArray>(textFileBytes(lines)));
    }

    QString path(const char* name) const { return folder.path(QString::fromLatin1(name)); }

    // The student's run compared with the reference, its JSON on the standard output.
    BatchRun compare(const QString& reference, const QStringList& more = {}) const {
        QStringList arguments{QStringLiteral("--simulate"), path("student.sim"),
                              QStringLiteral("--types"),    path("default.typ"),
                              QStringLiteral("--json"),     QStringLiteral("-"),
                              QStringLiteral("--compare"),  reference};
        return RunBatchCapturing(arguments + more);
    }

    // The cut at y 150 runs through the middle of Gate, which spans y 100 to 200, so it crosses
    // both the left and the right edge of the mask.
    BatchRun compareAtCut(const QString& reference, const QStringList& more = {}) const {
        return compare(reference,
                       QStringList{QStringLiteral("--cut"), QStringLiteral("0,150")} + more);
    }

    // A run of one route alone at the cut, as JSON.
    QJsonObject alone(const char* name) const {
        return RunBatchCapturing({QStringLiteral("--simulate"), path(name), QStringLiteral("--cut"),
                                  QStringLiteral("0,150"), QStringLiteral("--types"),
                                  path("default.typ"), QStringLiteral("--json"),
                                  QStringLiteral("-")})
            .json();
    }

    TempFolder folder;
};

// The etch after the mask is what makes columns differ within one structure, so moving Gate
// changes some columns and leaves others alone. Tests rely on the order: index 1 is the oxide
// step.
const QStringList etchedGate = {QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 OXID Ox 1"),
                                QStringLiteral("3 MASK R Exp1 Gate POSI"),
                                QStringLiteral("4 ETCH E 0.5")};

// Missing JSON members read as an empty array, so a run without a comparison gives an empty list
// and not an error. Tests that need differences therefore check for them separately.
std::vector<int> differingOf(const QJsonObject& json) {
    std::vector<int> differing;
    for (const QJsonValue c : json[u"comparison"][u"differing"].toArray())
        differing.push_back(c.toInt());
    return differing;
}

// The columns of two separate runs that differ by the rule: the same number of layers and, from
// the bottom up, the same type letters and thicknesses within the tolerance.
std::vector<int> differingByRule(const QJsonObject& a, const QJsonObject& b, double tolerance) {
    std::vector<int> differing;
    const QJsonArray columnsA = a[u"columns"].toArray();
    const QJsonArray columnsB = b[u"columns"].toArray();
    for (int c = 0; c < columnsA.size(); ++c) {
        const QJsonArray layersA = columnsA[c][u"layers"].toArray();
        const QJsonArray layersB = columnsB[c][u"layers"].toArray();
        bool same = layersA.size() == layersB.size();
        // Equal layer counts are checked first, so the index is valid in both arrays, and the loop
        // ends at the first layer that differs. With a tolerance of 0.001, O 1.25 against O 1 is
        // off by 0.25 and the column differs.
        for (int l = 0; same && l < layersA.size(); ++l)
            same = layersA[l][u"type"] == layersB[l][u"type"] &&
                   std::abs(layersA[l][u"thickness"].toDouble() -
                            layersB[l][u"thickness"].toDouble()) <= tolerance;
        // Indexes are added in rising order, so the result can be compared directly with the
        // program's list.
        if (!same)
            differing.push_back(c);
    }
    return differing;
}

} // namespace

TEST_F(Comparison, IdenticalStructuresMatchEverywhereWhateverTheTitles) {
    route("key", etchedGate);
    // Two titles differ from the key, Wafer for Si and Field for Ox, while types and thicknesses
    // stay the same. Titles must not count as a difference.
    route("student", {QStringLiteral("1 SUBS Wafer p 1E15 5"), QStringLiteral("2 OXID Field 1"),
                      QStringLiteral("3 MASK R Exp1 Gate POSI"), QStringLiteral("4 ETCH E 0.5")});
    const BatchRun run = compareAtCut(path("key.sim"));
    EXPECT_EQ(run.status, 0) << run.standardError.toStdString();
    // The summary goes to standard error, which leaves standard output as plain JSON.
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("600 of 600 columns match")));
    const QJsonObject comparison = run.json()[u"comparison"].toObject();
    EXPECT_EQ(comparison[u"reference"].toString(), path("key.sim"));
    // No tolerance was given, so this is the default.
    EXPECT_EQ(comparison[u"tolerance"].toDouble(), 0.001);
    EXPECT_EQ(comparison[u"total"].toInt(), 600);
    EXPECT_EQ(comparison[u"matching"].toInt(), 600);
    EXPECT_EQ(comparison[u"differing"].toArray(), QJsonArray());
    // Everything else is the student's run.
    EXPECT_EQ(run.json()[u"route"].toString(), path("student.sim"));
    EXPECT_EQ(run.json()[u"columns"], alone("student")[u"columns"]);
}

TEST_F(Comparison, AThicknessChangedEverywhereMatchesNowhere) {
    route("key", etchedGate);
    QStringList changed = etchedGate;
    // The oxide is 0.25 thicker across the whole width, far above the default tolerance of 0.001,
    // so no column can match. The message counts columns from 0 and layers from 1: in column 0 the
    // substrate is layer 1 and the oxide layer 2.
    changed[1] = QStringLiteral("2 OXID Ox 1.25");
    route("student", changed);
    const BatchRun run = compareAtCut(path("key.sim"));
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.json()[u"comparison"][u"matching"].toInt(), 0);
    EXPECT_EQ(differingOf(run.json()).size(), 600u);
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("0 of 600 columns match; first difference: column 0: layer 2 is O 1.25 "
                       "here, O 1 in the reference")))
        << run.standardError.toStdString();
}

TEST_F(Comparison, AMovedMaskDiffersInExactlyTheColumnsItChanged) {
    route("key", etchedGate);
    route("student", etchedGate);
    // Replaces the student's layout from the constructor, moving Gate 50 to the right. The routes
    // are the same, so the mask is the sole cause of the differences.
    layout("student", 150, 350);
    const BatchRun run = compareAtCut(path("key.sim"));
    EXPECT_EQ(run.status, 4);
    const std::vector<int> expected = differingByRule(alone("student"), alone("key"), 0.001);
    // Guards the test itself: with no differing column, or with all 600, a program that lumped the
    // columns together could pass as well.
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), 600u);
    EXPECT_EQ(differingOf(run.json()), expected);
    EXPECT_EQ(run.json()[u"comparison"][u"matching"].toInt(),
              600 - static_cast<int>(expected.size()));
}

TEST_F(Comparison, AnAnswerKeyGivesItsCutAndRefusesAnother) {
    route("key", etchedGate);
    route("student", etchedGate);
    layout("student", 150, 350);
    // The answer key is the saved JSON of the reference route, which records the cut along with
    // the columns.
    ASSERT_EQ(
        RunBatchCapturing({QStringLiteral("--simulate"), path("key.sim"), QStringLiteral("--cut"),
                           QStringLiteral("0,150"), QStringLiteral("--json"), path("key.json")})
            .status,
        0);
    const BatchRun byRoute = compareAtCut(path("key.sim"));
    // A key may be used without a cut, which then comes from the key, or with the same cut given
    // again. Both must find what the comparison with the route itself finds.
    for (const BatchRun& run : {compare(path("key.json")), compareAtCut(path("key.json"))}) {
        EXPECT_EQ(run.status, 4);
        EXPECT_EQ(run.json()[u"cut"], byRoute.json()[u"cut"]);
        EXPECT_EQ(differingOf(run.json()), differingOf(byRoute.json()));
        EXPECT_EQ(run.json()[u"comparison"][u"reference"].toString(), path("key.json"));
    }
    struct Case {
        const char* name;
        QStringList more;
    };
    // The key's columns hold for one cut in one direction, so a different position, even by 1, or
    // --vertical alone is refused. The run ends with status 1 and prints no JSON.
    for (const Case& c :
         {Case{"another cut", {"--cut", "0,151"}}, Case{"another direction", {"--vertical"}},
          Case{"the cut, another direction", {"--cut", "0,150", "--vertical"}}}) {
        SCOPED_TRACE(c.name);
        const BatchRun run = compare(path("key.json"), c.more);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.standardError.contains(QStringLiteral("differs from the cut 0,150 "
                                                              "horizontal of the reference")))
            << run.standardError.toStdString();
        EXPECT_EQ(run.standardOutput, QByteArray());
    }
    // A route reference has no cut of its own to give.
    EXPECT_EQ(compare(path("key.sim")).status, 1);
}

TEST_F(Comparison, TheToleranceHoldsRightUpToItsValue) {
    // Thicknesses whose difference, 0.25, is exact in single precision.
    route("key", {QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 DEPO Ox O 1")});
    route("student", {QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 DEPO Ox O 1.25")});
    struct Case {
        const char* tolerance;
        int status;
    };
    // The difference is 0.25 and the limit is inclusive: 0.25 accepts it, 0.2499 does not. A
    // tolerance of 0 is valid and asks for equal thicknesses.
    for (const Case& c : {Case{"0.25", 0}, Case{"0.2499", 4}, Case{"1", 0}, Case{"0", 4}}) {
        SCOPED_TRACE(c.tolerance);
        const BatchRun run =
            compareAtCut(path("key.sim"), {"--tolerance", QString::fromLatin1(c.tolerance)});
        EXPECT_EQ(run.status, c.status) << run.standardError.toStdString();
        // The tolerance as given, written in its shortest form.
        EXPECT_EQ(run.json()[u"comparison"][u"tolerance"].toDouble(),
                  QString::fromLatin1(c.tolerance).toDouble());
    }
}

TEST_F(Comparison, AStoppedStudentRunStillComparesWhatItBuilt) {
    route("key", etchedGate);
    // The layout has no mask named Drain, so the run stops at step 3 with the oxide still whole,
    // while the key has gone through its etch.
    route("student", {QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 OXID Ox 1"),
                      QStringLiteral("3 MASK R Exp1 Drain POSI"), QStringLiteral("4 ETCH E 0.5")});
    const BatchRun run = compareAtCut(path("key.sim"));
    // Columns differ here as well, as the last check shows, but the stop decides the status: 3 and
    // not 4.
    EXPECT_EQ(run.status, 3);
    const QJsonObject json = run.json();
    EXPECT_EQ(json[u"stopped_at"].toInt(), 3);
    // The JSON of the compared run holds the student's own columns, so it can stand for the
    // student's side without another run.
    EXPECT_EQ(differingOf(json), differingByRule(json, alone("key"), 0.001));
    EXPECT_LT(json[u"comparison"][u"matching"].toInt(), 600);
}

TEST_F(Comparison, AReferenceThatCannotBeUsedExitsWithStatusTwo) {
    route("student", etchedGate);
    // The etch depth x is not a number, so this route stops at step 2. A stopped student run is
    // still compared, but a stopped reference is refused.
    route("stops", {QStringLiteral("1 SUBS Si p 1E15 5"), QStringLiteral("2 ETCH E x")});
    // The object is cut off after its first key, so the file exists and can be read but is not
    // valid JSON.
    folder.write(QStringLiteral("broken.json"), "{\"cut\": ");
    struct Case {
        const char* name;
        QString reference;
        const char* reason;
    };
    // The student's route is sound in each case, so the status comes from the reference alone. The
    // reason must name the file or the step at fault, and the student's result is not printed
    // either.
    for (const Case& c : {Case{"no such route", path("none.sim"), "none.sim"},
                          Case{"no such key", path("none.json"), "none.json"},
                          Case{"not a structure", path("broken.json"), "broken.json is not a"},
                          Case{"a reference that stops", path("stops.sim"), "stopped at step 2"}}) {
        SCOPED_TRACE(c.name);
        const BatchRun run = compareAtCut(c.reference);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.standardError.contains(QString::fromLatin1(c.reason)))
            << run.standardError.toStdString();
        EXPECT_EQ(run.standardOutput, QByteArray());
    }
}

TEST_F(Comparison, APictureMarksTheDifferingColumnsAndShowsTheCount) {
    route("key", etchedGate);
    route("student", etchedGate);
    layout("student", 150, 350);
    // The columns come from the JSON of a first run, and the pictures of the second must agree
    // with them.
    const QJsonObject json = compareAtCut(path("key.sim")).json();
    const std::vector<int> differing = differingOf(json);
    ASSERT_FALSE(differing.empty());
    ASSERT_EQ(
        compareAtCut(path("key.sim"), {"--png", path("marked.png"), "--svg", path("marked.svg")})
            .status,
        4);
    // The same route and cut without --compare, as the picture to measure against. It has no
    // header and ends with status 0, since nothing is compared.
    ASSERT_EQ(RunBatchCapturing({QStringLiteral("--simulate"), path("student.sim"),
                                 QStringLiteral("--cut"), QStringLiteral("0,150"),
                                 QStringLiteral("--types"), path("default.typ"),
                                 QStringLiteral("--png"), path("plain.png")})
                  .status,
              0);
    const QImage marked(path("marked.png"));
    const QImage plain(path("plain.png"));
    // At 600 pixels the picture has one pixel for each column, so x below is also the column
    // index.
    ASSERT_EQ(marked.width(), 600);
    ASSERT_EQ(marked.height(), plain.height() + ComparisonHeaderHeight);
    // The structure is drawn as without a comparison, under the header.
    EXPECT_EQ(marked.copy(0, ComparisonHeaderHeight, 600, plain.height())
                  .convertToFormat(QImage::Format_RGB32),
              plain.convertToFormat(QImage::Format_RGB32));
    const QRgb mark = ComparisonMarkColor;
    for (int x = 0; x < 600; ++x) {
        SCOPED_TRACE(x);
        const bool differs = std::find(differing.begin(), differing.end(), x) != differing.end();
        // The row just above the structure lies in the mark band. The check works both ways: a
        // differing column must be marked and a matching one must not be.
        EXPECT_EQ(marked.pixel(x, ComparisonHeaderHeight - 1) == mark, differs);
        // Every seventh row is enough to show that the mark color stays out of the structure,
        // where it could be taken for a material.
        for (int y = ComparisonHeaderHeight; y < marked.height(); y += 7)
            ASSERT_NE(marked.pixel(x, y), mark);
    }
    // The count is drawn in black at the top left.
    int black = 0;
    // Counts black pixels in the left half of the header above the band. The threshold of 100 asks
    // for visible text without fixing its font or exact shape.
    for (int y = 0; y < ComparisonHeaderHeight - ComparisonBandHeight; ++y)
        for (int x = 0; x < 300; ++x)
            black += marked.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(black, 100);

    const QString svg = QString::fromUtf8(folder.read(QStringLiteral("marked.svg")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">%1 of 600 columns match</text>")
                                 .arg(600 - static_cast<int>(differing.size()))));
    EXPECT_TRUE(svg.contains(QStringLiteral("fill=\"#ff8c00\"")));
}

TEST_F(Comparison, FramedPicturesCarryTheHeaderAboveWhatTheOptionsAsk) {
    route("key", etchedGate);
    route("student", etchedGate);
    layout("student", 150, 350);
    const std::vector<int> differing = differingOf(compareAtCut(path("key.sim")).json());
    ASSERT_FALSE(differing.empty());
    const QStringList framing{"--legend", "--axes", "--title", "Gate"};
    // The height of 300 covers the header too, so the structure and its frame get what is left.
    // The plain picture below is therefore asked for at 300 less the header height.
    ASSERT_EQ(compareAtCut(path("key.sim"),
                           framing + QStringList{"--height", "300", "--png", path("marked.png"),
                                                 "--svg", path("marked.svg")})
                  .status,
              4);
    // The same picture without a comparison, in the height the header leaves.
    ASSERT_EQ(RunBatchCapturing(QStringList{"--simulate", path("student.sim"), "--cut", "0,150",
                                            "--types", path("default.typ"), "--height",
                                            QString::number(300 - ComparisonHeaderHeight), "--png",
                                            path("plain.png")} +
                                framing)
                  .status,
              0);
    // QImage also compares the pixel format, so both pictures are brought to the same one before
    // they are compared.
    const QImage marked = QImage(path("marked.png")).convertToFormat(QImage::Format_RGB32);
    const QImage plain = QImage(path("plain.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(marked.height(), 300);
    ASSERT_EQ(marked.width(), plain.width());
    EXPECT_EQ(marked.copy(0, ComparisonHeaderHeight, plain.width(), plain.height()), plain);
    // The bands stand over the differing columns of the structure, right of the depth axis.
    std::vector<int> marks;
    for (int x = 0; x < marked.width(); ++x) {
        if (marked.pixel(x, ComparisonHeaderHeight - 1) == ComparisonMarkColor)
            marks.push_back(x);
    }
    ASSERT_EQ(marks.size(), differing.size());
    // The depth axis shifts the structure to the right by an amount the test does not know
    // beforehand. It is taken from the first mark, and the loop then requires the same shift for
    // the others. The equal counts checked above keep the index within both lists.
    const int axisMargin = marks.front() - differing.front();
    EXPECT_GT(axisMargin, 0);
    for (std::size_t k = 0; k < marks.size(); ++k)
        EXPECT_EQ(marks[k], differing[k] + axisMargin) << k;

    const QString svg = QString::fromUtf8(folder.read(QStringLiteral("marked.svg")));
    EXPECT_TRUE(svg.contains(QStringLiteral("height=\"300\"")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">Gate</text>")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">%1 of 600 columns match</text>")
                                 .arg(600 - static_cast<int>(differing.size()))));
    // The first band in the SVG must start at the first differing column, shifted by the same
    // margin, and at the top of the band within the header.
    EXPECT_TRUE(svg.contains(QStringLiteral("x=\"%1\" y=\"%2\"")
                                 .arg(differing.front() + axisMargin)
                                 .arg(ComparisonHeaderHeight - ComparisonBandHeight)));

    // Squeezed into fewer pixels than columns, every pixel that shows a differing column is
    // marked.
    ASSERT_EQ(compareAtCut(path("key.sim"), {"--width", "300", "--png", path("narrow.png")}).status,
              4);
    const QImage narrow(path("narrow.png"));
    ASSERT_EQ(narrow.width(), 300);
    for (int x = 0; x < 300; ++x) {
        // With 600 columns in 300 pixels, pixel x shows columns 2x and 2x + 1, so columns 300 and
        // 301 share pixel 150. One differing column of the two is enough to mark the pixel. No
        // axis is asked for here, so there is no margin to add.
        const bool differs =
            std::any_of(differing.begin(), differing.end(), [x](int c) { return c / 2 == x; });
        EXPECT_EQ(narrow.pixel(x, ComparisonHeaderHeight - 1) == ComparisonMarkColor, differs) << x;
    }
}

TEST_F(Comparison, AnAnswerKeysCutTitlesThePictureMadeAtIt) {
    route("key", etchedGate);
    route("student", etchedGate);
    ASSERT_EQ(RunBatchCapturing(
                  {"--simulate", path("key.sim"), "--cut", "0,150", "--json", path("key.json")})
                  .status,
              0);
    // Status 0 is expected because routes and layouts are equal. This run takes its cut from the
    // key, while the next one is given the same cut.
    ASSERT_EQ(compare(path("key.json"), {"--legend", "--png", path("taken.png")}).status, 0);
    ASSERT_EQ(compareAtCut(path("key.json"), {"--legend", "--png", path("given.png")}).status, 0);
    // The default title names the cut; the key's cut gives the same picture as the same cut
    // given.
    EXPECT_EQ(folder.read(QStringLiteral("taken.png")), folder.read(QStringLiteral("given.png")));
    // The title is what the default would read if the cut had stayed at 0,0. Its picture must
    // differ from the one made at the key's cut, which shows that a wrong cut in the title would
    // change the file and that the equality above proves something.
    ASSERT_EQ(compareAtCut(path("key.json"), {"--legend", "--title", "student.sim, cut at 0,0",
                                              "--png", path("origin.png")})
                  .status,
              0);
    EXPECT_NE(folder.read(QStringLiteral("taken.png")), folder.read(QStringLiteral("origin.png")));
}
