/*
 * Checks the live panel's comparison with a reference by running the same comparison through the
 * batch runner and holding the two results against each other. The fixture opens a changed copy of
 * the NMOS example, and a test picks the reference through the menu command and a scripted file
 * dialog. The outcome is read back from what the panel shows: the label's text, the coloured band
 * above the picture and the picture itself. The panel has to be settled after a change of cut,
 * step or reference before it is read.
 */
#include "app/frmLiveCrossSection.h"
#include "base/TextFile.h"
#include "MainWindowFixture.h"
#include "SettleLivePanel.h"
#include "simulation/ComparisonPicture.h"
#include "support/BatchRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace crosmel;

namespace {

// The NMOS example as a student changed it: the contacts are etched 0.5 deep instead of 0.875,
// so the structure differs around them only. It is open in the main window, the live panel
// shown; the example itself is the reference.
class CompareWithReference : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window->resize(1200, 900);
        QFile example(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"));
        ASSERT_TRUE(example.open(QIODevice::ReadOnly));
        QByteArray route = example.readAll();
        // QByteArray::replace leaves the bytes alone when the text is not found. The route would
        // then equal the reference, and the tests that need a difference would stop at their
        // checks for a non-empty list.
        route.replace("20 ETCH ContactEtch 0.875", "20 ETCH ContactEtch 0.5");
        folder.write(QStringLiteral("dora.sim"), route);
        QFile layout(QStringLiteral(CROSMEL_EXAMPLES "/nmos.top"));
        ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
        // The layout goes under the route's base name, because opening dora.sim brings in the
        // dora.top beside it.
        folder.write(QStringLiteral("dora.top"), layout.readAll());
        window->OpenDocument(folder.path(QStringLiteral("dora.sim")));
        panel = child<frmLiveCrossSection>("LiveCrossSection");
        picture = panel->findChild<QWidget*>(QStringLiteral("Picture1"));
        child<QAction>("mnuLiveCrossSection")->trigger();
        settle();
    }

    void settle() { settleLivePanel(*panel); }

    // The answer is queued before the command is triggered, since the file dialog comes up inside
    // trigger(). Settling here lets a caller read the result at once.
    void compareWith(const QString& path) {
        dialogs.answerOpenFile(path);
        child<QAction>("mnuCompareReference")->trigger();
        settle();
    }

    // The batch comparison of the student's route with the reference at the cut 0,300.
    QJsonObject batchComparison(const QString& reference) const {
        // If the output holds no comparison, toObject() gives an empty object and differingOf an
        // empty list. Tests that rely on differences therefore also check that a list is not
        // empty.
        return RunBatchCapturing({"--simulate", folder.path(QStringLiteral("dora.sim")), "--cut",
                                  "0,300", "--compare", reference, "--json", "-"})
            .json()[u"comparison"]
            .toObject();
    }

    // The columns whose band, above the panel's picture, is drawn in the mark colour.
    std::vector<int> markedColumns() const {
        // Grabs the whole widget, band included, which panel->picture() would not give. RGB32
        // makes every pixel opaque, so a pixel can be compared directly with the mark colour.
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The band over the first pixel that shows each column as the picture spreads them.
        const PictureLayout& layout = *panel->shownLayout();
        std::vector<int> marked;
        for (int c = 0; c < ColumnCount; ++c) {
            // Division rounded up, so that x is the first whole pixel at or after the column's
            // left edge. With 600 columns on a width of 900, column 1 starts at 1.5, and (900 +
            // 599) / 600 gives 2; rounding down would give 1, which still belongs to column 0.
            const int x =
                layout.structureX + (c * layout.structureWidth + ColumnCount - 1) / ColumnCount;
            if (shown.pixel(x, ComparisonBandHeight / 2) == ComparisonMarkColor)
                marked.push_back(c);
        }
        // The columns come out in ascending order, so the list can be compared with the batch's
        // list element by element.
        return marked;
    }

    QString comparisonText() const { return child<QLabel>("lblComparison")->text(); }

    // Both pointers are looked up in SetUp and belong to the window; the fixture must not delete
    // them.
    frmLiveCrossSection* panel = nullptr;
    QWidget* picture = nullptr;
};

// A missing "differing" array reads as an empty one, so the result is then an empty list and not a
// failure.
std::vector<int> differingOf(const QJsonObject& comparison) {
    std::vector<int> differing;
    for (const QJsonValue c : comparison[u"differing"].toArray())
        differing.push_back(c.toInt());
    return differing;
}

} // namespace

TEST_F(CompareWithReference, ARouteGivesTheCountAndMarksTheDifferingColumnsUntilCleared) {
    auto* clear = child<QAction>("mnuClearReference");
    EXPECT_FALSE(clear->isEnabled());
    panel->setCut({0, 300, CutDirection::Horizontal});
    settle();
    // Taken before a reference is chosen, to show later that the comparison leaves the structure's
    // own drawing unchanged.
    const QImage plain = panel->picture();
    compareWith(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"));

    const QJsonObject batch = batchComparison(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"));
    const std::vector<int> differing = differingOf(batch);
    // Without a difference both lists would be empty and the comparison of the marks below would
    // prove nothing.
    ASSERT_FALSE(differing.empty());
    // Only the number of matching columns is taken from the batch. The first difference is spelled
    // out, so a change of the example route or its layout can require a new text here.
    EXPECT_EQ(comparisonText(),
              QStringLiteral("%1 of 600 columns match; first difference: column 112: layer 3 is "
                             "O 0.75 here, O 0.675 in the reference")
                  .arg(batch[u"matching"].toInt()));
    EXPECT_TRUE(child<QLabel>("lblComparison")->isVisible());
    EXPECT_EQ(markedColumns(), differing);
    // The structure itself is drawn as before, under the band.
    EXPECT_EQ(panel->picture(), plain);
    // The picture sits at the bottom of the widget with the band above it. A widget 410 high
    // showing a picture 400 high is copied from y = 10.
    const QImage shown = panel->shownPicture();
    EXPECT_EQ(picture->grab()
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32)
                  .copy(0, picture->height() - shown.height(), shown.width(), shown.height()),
              shown);
    EXPECT_TRUE(clear->isEnabled());

    // The reference route is run again at the cut and step the panel moves to.
    panel->setCut({0, 290, CutDirection::Horizontal});
    settle();
    EXPECT_EQ(
        markedColumns(),
        differingOf(RunBatchCapturing({"--simulate", folder.path("dora.sim"), "--cut", "0,290",
                                       "--compare", CROSMEL_EXAMPLES "/nmos.sim", "--json", "-"})
                        .json()[u"comparison"]
                        .toObject()));
    auto* slider = panel->findChild<QWidget*>(QStringLiteral("sldStep"));
    slider->setFocus();
    // Nine presses, for step 28 down to 20, take the slider from the last step to step 19, the one
    // before the changed etch.
    for (int step = 28; step > 19; --step)
        QTest::keyClick(slider, Qt::Key_Left);
    settle();
    // Before the changed contact etch nothing differs.
    EXPECT_EQ(panel->result()->until, 19);
    EXPECT_EQ(comparisonText(), QStringLiteral("600 of 600 columns match"));
    EXPECT_EQ(markedColumns(), std::vector<int>());

    clear->trigger();
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_FALSE(child<QLabel>("lblComparison")->isVisible());
    EXPECT_FALSE(child<QCheckBox>("chkShowReference")->isVisible());
    // With the reference gone the widget is exactly as high as its picture, so no room is left for
    // the band.
    EXPECT_EQ(picture->height(), panel->shownPicture().height());
    EXPECT_FALSE(panel->comparison());
}

TEST_F(CompareWithReference, AKeyTakesItsCutComparesOnlyThereAndShowsItsPicture) {
    const QString key = folder.path(QStringLiteral("key.json"));
    // The key is made from the unchanged example at the cut 0,300, and it keeps that cut along
    // with the structure.
    ASSERT_EQ(RunBatchCapturing(
                  {"--simulate", CROSMEL_EXAMPLES "/nmos.sim", "--cut", "0,300", "--json", key})
                  .status,
              0);
    // No cut is set beforehand, so the cut checked next can only have come from the key.
    compareWith(key);
    EXPECT_EQ(panel->cut(), (CutLine{0, 300, CutDirection::Horizontal}));
    const std::vector<int> differing = differingOf(batchComparison(key));
    EXPECT_EQ(markedColumns(), differing);
    const QImage student = panel->picture();

    // Shown in place of the student's, the key's picture is the reference route's.
    QTest::mouseClick(child<QCheckBox>("chkShowReference"), Qt::LeftButton);
    const QImage reference = panel->picture();
    EXPECT_NE(reference, student);
    const QString png = folder.path(QStringLiteral("reference.png"));
    ASSERT_EQ(RunBatchCapturing({"--simulate", CROSMEL_EXAMPLES "/nmos.sim", "--cut", "0,300",
                                 "--types", folder.path("crosmel.typ"), "--png", png})
                  .status,
              0);
    // QImage's comparison also looks at the pixel format, so the loaded file is converted to the
    // format of the panel's picture first.
    EXPECT_EQ(reference, QImage(png).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(markedColumns(), differing);

    // Moved away, the cut has no comparison, and the panel says where the key holds.
    picture->setFocus();
    // One press to the right moves the cut off 0,300; the press to the left further down brings it
    // back, and the marks return without the key being chosen again.
    QTest::keyClick(picture, Qt::Key_Right);
    settle();
    EXPECT_TRUE(comparisonText().startsWith(
        QStringLiteral("key.json holds the structure at the cut 0,300 horizontal after step 28: "
                       "it compares only there")))
        << comparisonText().toStdString();
    EXPECT_EQ(markedColumns(), std::vector<int>());
    QTest::mouseClick(child<QCheckBox>("chkShowReference"), Qt::LeftButton);
    EXPECT_NE(panel->picture(), reference);
    QTest::keyClick(picture, Qt::Key_Left);
    settle();
    EXPECT_EQ(markedColumns(), differing);
}

TEST_F(CompareWithReference, AFileThatCannotBeUsedIsNamedAndChangesNothing) {
    panel->setCut({0, 300, CutDirection::Horizontal});
    compareWith(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"));
    const QString before = comparisonText();
    const std::vector<int> marked = markedColumns();
    // Marks must exist here, or finding them unchanged after a failed choice would say nothing.
    ASSERT_FALSE(marked.empty());
    // JSON cut off in the middle, so it cannot be parsed; the route file below is readable but
    // empty. The two reach different messages.
    folder.write(QStringLiteral("broken.json"), "{\"cut\": ");
    folder.write(QStringLiteral("empty.sim"), QByteArray());
    struct Case {
        const char* file;
        const char* says;
    };
    for (const Case& c : {Case{"broken.json", "broken.json is not a structure written by --json"},
                          Case{"empty.sim", "empty.sim holds no route line"}}) {
        SCOPED_TRACE(c.file);
        // Two answers in the order they are asked for: the file to compare with, then Ok for the
        // message that refuses it.
        dialogs.answerOpenFile(folder.path(QString::fromLatin1(c.file)));
        dialogs.answerMessage(MessageResult::Ok);
        child<QAction>("mnuCompareReference")->trigger();
        settle();
        EXPECT_EQ(dialogs.asked.back().kind, ScriptedDialogs::Kind::Message);
        EXPECT_TRUE(dialogs.asked.back().text.contains(QString::fromLatin1(c.says)))
            << dialogs.asked.back().text.toStdString();
        EXPECT_EQ(comparisonText(), before);
        EXPECT_EQ(markedColumns(), marked);
        EXPECT_TRUE(child<QAction>("mnuClearReference")->isEnabled());
    }
    // Cancelled, the dialog leaves the comparison too.
    dialogs.answerOpenFile(std::nullopt);
    child<QAction>("mnuCompareReference")->trigger();
    EXPECT_EQ(comparisonText(), before);
}
