/*
 * Drives the GDSII import and export entries of the main window's menu and checks the layout, the
 * changed flag, the file names and the questions asked. The fixture opens the NMOS example from a
 * temporary folder and keeps its layout as bytes, against which later states are compared. A
 * command runs to its end inside trigger(), so a test queues the answers to its dialogs first and
 * looks at the results after. The requests shown to the user pile up in dialogs.asked, where the
 * opening in SetUp is already the first one unless a test clears the list.
 */
#include "base/WholeFile.h"
#include "gds/GdsFile.h"
#include "layout/TopFile.h"
#include "RouteWindowFixture.h"
#include "support/GdsBuilder.h"

#include <memory>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QStatusBar>

using namespace crosmel;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a wrong path is not
// reported here but shows in the checks that use the bytes.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The macro has to be a string literal, since it is joined with "/gds/" at compile time.
QString fixture(const char* name) {
    return QStringLiteral(CROSMEL_TEST_DATA "/gds/") + QLatin1String(name);
}

// The main window with the NMOS example opened from a folder of its own.
class GdsMenu : public RouteWindowFixture {
protected:
    // The base class comes first, because the dialogs, the session and the window used below are
    // its own. The route and its layout are copied together under the same base name: opening
    // nmos.sim then brings in nmos.top as well.
    void SetUp() override {
        RouteWindowFixture::SetUp();
        for (const char* extension : {".sim", ".top"})
            docs.write(
                QStringLiteral("nmos") + QLatin1String(extension),
                readFile(QStringLiteral(CROSMEL_EXAMPLES "/nmos") + QLatin1String(extension)));
        dialogs.answerOpenFile(docs.path(QStringLiteral("nmos.sim")));
        command("mnuFileOpen");
        // A fatal failure here keeps the test body from running, so no test compares against an
        // empty layout.
        ASSERT_GT(session->documents.layout().AreaCount, 0);
        nmosLayout = layoutBytes();
    }

    // A disabled action ignores trigger(), so a command that is not available shows up as missing
    // effects and not as an error here.
    void command(const char* name) { child<QAction>(name)->trigger(); }

    // The whole layout in the form of its file, so that one comparison covers areas, masks and
    // names. If the layout cannot be turned into bytes, std::get throws and the test fails.
    QByteArray layoutBytes() const {
        return std::get<QByteArray>(topFileBytes(session->documents.layout()));
    }

    // Answers only the file dialog. A caller that expects the prompt for unsaved changes, or a
    // choice, has to queue those answers before the call.
    void importFile(const QString& path) {
        dialogs.answerOpenFile(path);
        command("mnuFileImportGds");
    }

    // The file is refused with a message that names it and the fault; nothing changes.
    void expectRefused(const QString& path, const char* fault) {
        // Counted from the present size, so that one test can call this several times. Exactly two
        // requests may be added, the file dialog and the message; a further question before the
        // refusal fails the test.
        const std::size_t asked = dialogs.asked.size();
        dialogs.answerOpenFile(path);
        dialogs.answerMessage(MessageResult::Ok);
        command("mnuFileImportGds");
        ASSERT_EQ(dialogs.asked.size(), asked + 2);
        const QString text = dialogs.asked.back().text;
        EXPECT_TRUE(text.startsWith(path)) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(fault))) << text.toStdString();
        EXPECT_EQ(layoutBytes(), nmosLayout);
        EXPECT_FALSE(session->documents.ChangeGraphData());
        EXPECT_EQ(session->documents.TopFileName(), docs.path(QStringLiteral("nmos.top")));
    }

    TempFolder docs;
    // The layout as it was opened, set once in SetUp; the state that undo and refused imports must
    // lead back to.
    QByteArray nmosLayout;
};

TEST_F(GdsMenu, ExportThenImportGivesBackTheLayoutBesideTheRoute) {
    // The name has no extension on purpose: the export has to add .gds, and the file is read back
    // under that full name.
    const QString gds = docs.path(QStringLiteral("nmos-cell"));
    dialogs.answerSaveFile(gds);
    command("mnuFileExportGds");
    // The dialog proposed the layout's name in its folder.
    EXPECT_EQ(dialogs.asked.back().text, docs.path(QStringLiteral("nmos.gds")));
    const Result<GdsLibrary> written = readGdsFile(gds + QStringLiteral(".gds"));
    ASSERT_TRUE(std::holds_alternative<GdsLibrary>(written));
    // The cell takes its name from the file, with the hyphen replaced: nmos-cell becomes
    // nmos_cell.
    EXPECT_EQ(std::get<GdsLibrary>(written).cells.front().name, "nmos_cell");
    // The status bar says what was written.
    EXPECT_EQ(child<QStatusBar>("sbStatusBar")->currentMessage(),
              QStringLiteral("Exported %1 areas on %2 masks to %3")
                  .arg(session->documents.layout().AreaCount)
                  .arg(session->documents.layout().MaskCount)
                  .arg(QDir::toNativeSeparators(gds + QStringLiteral(".gds"))));

    // Another layout first, so that the import has something to replace.
    importFile(fixture("box.gds"));
    EXPECT_EQ(session->documents.layout().AreaCount, 2);
    EXPECT_TRUE(session->documents.ChangeGraphData());
    dialogs.answerMessage(MessageResult::No); // the prompt for the imported, unsaved layout
    importFile(gds + QStringLiteral(".gds"));
    // The requests so far are 0 the opening in SetUp, 1 the save dialog, 2 the import of box.gds
    // and 3 this prompt. It names nmos.top although the areas came from box.gds, because an import
    // replaces the contents and not the layout's file.
    EXPECT_EQ(dialogs.asked[3].text, QStringLiteral("Save changes to the following files:\n") +
                                         docs.path(QStringLiteral("nmos.top")) +
                                         QStringLiteral(" ?"));
    EXPECT_EQ(layoutBytes(), nmosLayout);
    // The route stays, and the layout is its layout file's, not saved yet.
    EXPECT_EQ(window->documents().SimFileName(), docs.path(QStringLiteral("nmos.sim")));
    EXPECT_TRUE(window->documents().DataPresent());
    EXPECT_EQ(session->documents.TopFileName(), docs.path(QStringLiteral("nmos.top")));
    EXPECT_TRUE(session->documents.ChangeGraphData());
    EXPECT_TRUE(session->documents.layout().GraphDataPresent);
}

TEST_F(GdsMenu, UndoBringsBackTheReplacedLayoutAndRedoTheImportedOne) {
    // A route edit before the import stays in the history behind it.
    List1->setCurrentRow(0);
    // Makes one entry in the history before the import; the last undo below has to reach it.
    QTest::keyClick(List1, Qt::Key_Delete);
    const QStringList editedRoute = routeLines();
    ASSERT_NE(editedRoute.size(), 0);
    importFile(fixture("box.gds"));
    const QByteArray imported = layoutBytes();
    EXPECT_EQ(child<QAction>("mnuUndo")->text(), QStringLiteral("Undo import GDSII box.gds"));

    command("mnuUndo");
    EXPECT_EQ(layoutBytes(), nmosLayout);
    // Back at the layout as it was opened: nothing of it is unsaved.
    EXPECT_FALSE(session->documents.ChangeGraphData());
    // Undo also resets the current area, which could otherwise point beyond the restored areas.
    EXPECT_EQ(session->documents.layout().CurrentArea, 0);
    EXPECT_EQ(child<QAction>("mnuRedo")->text(), QStringLiteral("Redo import GDSII box.gds"));
    command("mnuRedo");
    EXPECT_EQ(layoutBytes(), imported);
    EXPECT_TRUE(session->documents.ChangeGraphData());

    // The first undo takes back the redone import, the second the deleted route line: route and
    // layout share one history.
    command("mnuUndo");
    command("mnuUndo");
    EXPECT_EQ(layoutBytes(), nmosLayout);
    EXPECT_EQ(routeLines().size(), editedRoute.size() + 1);
}

// The prompt comes before the file dialog, so Cancel is the only answer queued. The comparison is
// with the imported bytes, not with those of the example.
TEST_F(GdsMenu, CancelInThePromptKeepsTheChangedLayout) {
    importFile(fixture("box.gds"));
    const QByteArray imported = layoutBytes();
    dialogs.answerMessage(MessageResult::Cancel);
    command("mnuFileImportGds"); // no file dialog after Cancel
    EXPECT_EQ(layoutBytes(), imported);
    EXPECT_TRUE(session->documents.ChangeGraphData());
}

TEST_F(GdsMenu, SeveralTopCellsAreOfferedLargestFirstAndMovedIntoThePlaneOnRequest) {
    // One import of hierarchy.gds; choice is the row in the list of top cells, counted from 0.
    struct Case {
        const char* name;
        int choice;
        std::optional<MessageResult> moveAnswer; // asked when the cell lies outside the plane
        int areas;                               // 0: the layout stays as it was
    };
    const Case cases[] = {
        {"the small cell", 1, std::nullopt, 1},
        {"the large cell moved", 0, MessageResult::Yes, 4},
        {"the large cell not moved", 0, MessageResult::No, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        // The prompt comes only for a changed layout: not in the first case, but in the later
        // ones, which follow a successful import.
        if (session->documents.ChangeGraphData())
            dialogs.answerMessage(MessageResult::No);
        dialogs.answerOpenFile(fixture("hierarchy.gds"));
        dialogs.answerChoice(c.choice);
        if (c.moveAnswer)
            dialogs.answerMessage(*c.moveAnswer);
        // An empty moveAnswer also differs from No, so the small cell gets this answer too. Only a
        // refused move ends the import before the layer names are asked for.
        if (c.moveAnswer != MessageResult::No)
            dialogs.answerChoice(0); // no layer names in the file: keep L<layer>/<datatype>
        // Taken in each round, because a case starts from the layout that the one before left.
        const QByteArray before = layoutBytes();
        command("mnuFileImportGds");
        // The first choice asked is the list of cells; the one about layer names comes later.
        const auto choice =
            std::find_if(dialogs.asked.begin(), dialogs.asked.end(), [](const auto& request) {
                return request.kind == ScriptedDialogs::Kind::Choice;
            });
        ASSERT_NE(choice, dialogs.asked.end());
        EXPECT_EQ(choice->items,
                  (QStringList{QStringLiteral("TOP (4 areas)"), QStringLiteral("SPARE (1 area)")}));
        EXPECT_EQ(choice->current, 0);
        if (c.moveAnswer) {
            // The search starts at the cell choice, so that the earlier prompt for unsaved
            // changes, a message too, is not taken for the question about moving.
            const auto move = std::find_if(choice, dialogs.asked.end(), [](const auto& request) {
                return request.kind == ScriptedDialogs::Kind::Message;
            });
            ASSERT_NE(move, dialogs.asked.end());
            EXPECT_TRUE(move->text.endsWith(
                QStringLiteral("Move it so that it starts at 0, 0 and import it?")));
        }
        if (c.areas == 0) {
            EXPECT_EQ(layoutBytes(), before);
            continue;
        }
        EXPECT_EQ(session->documents.layout().AreaCount, c.areas);
        EXPECT_EQ(session->documents.layout().Masks[0].Name, c.areas == 1 ? "L7/0" : "L1/0");
    }
    // The moved cell starts at 0, 0: the triangle below the x axis now touches it.
    dialogs.answerMessage(MessageResult::No);
    // The layout is still the moved cell of the second case, since the third left it alone, so the
    // prompt for unsaved changes has to be answered here as well.
    dialogs.answerOpenFile(fixture("hierarchy.gds"));
    dialogs.answerChoice(0);
    dialogs.answerMessage(MessageResult::Yes);
    dialogs.answerChoice(0);
    command("mnuFileImportGds");
    // The points are x, y pairs and the first is repeated at the end: (300, 600), (300, 0), (0,
    // 600) and back to (300, 600). The lowest y is 0.
    EXPECT_EQ(session->documents.layout().Areas[3].Points,
              (std::vector<float>{300, 600, 300, 0, 0, 600, 300, 600}));
}

TEST_F(GdsMenu, AKitCellIsNamedByTheLayerFileChosenOnceAndOfferedAgain) {
    const QString cell = QStringLiteral(CROSMEL_EXAMPLES "/pdk130-inverter.gds");
    const QString layers = QStringLiteral(CROSMEL_EXAMPLES "/pdk130-inverter.lyp");
    // Drops the request made in SetUp, so that the indexes count this import alone: 0 the file, 1
    // the move, 2 the layer names, 3 the layer file.
    dialogs.asked.clear();
    dialogs.answerOpenFile(cell);
    dialogs.answerMessage(MessageResult::Yes); // move it into the plane
    dialogs.answerChoice(1);                   // read a layer-properties file
    dialogs.answerOpenFile(layers);
    command("mnuFileImportGds");
    ASSERT_EQ(dialogs.asked.size(), 4u);
    EXPECT_EQ(dialogs.asked[2].items,
              (QStringList{QStringLiteral("Keep the names L<layer>/<datatype>"),
                           QStringLiteral("Read a layer-properties file...")}));
    EXPECT_EQ(dialogs.asked[2].current, 0);
    EXPECT_EQ(session->documents.layout().MaskCount, 10);
    EXPECT_EQ(session->documents.layout().Masks[0].Name, QStringLiteral("nwell.drawing"));
    EXPECT_EQ(session->documents.layout().Masks[3].Name, QStringLiteral("poly.drawing"));
    EXPECT_EQ(child<QStatusBar>("sbStatusBar")->currentMessage(),
              QStringLiteral("Imported cell pdk130_inv_1 of pdk130-inverter.gds; moved by 190, "
                             "240 nm; masks named by pdk130-inverter.lyp."));

    // The next import offers the same file first.
    dialogs.asked.clear();
    dialogs.answerMessage(MessageResult::No); // the imported layout is not saved
    dialogs.answerOpenFile(cell);
    dialogs.answerMessage(MessageResult::Yes);
    dialogs.answerChoice(1);
    command("mnuFileImportGds");
    // Again four requests, but now 0 is the prompt for unsaved changes and 3 the layer names. No
    // second file dialog follows, because the remembered file is read directly, and its row is the
    // one preselected.
    ASSERT_EQ(dialogs.asked.size(), 4u);
    EXPECT_EQ(dialogs.asked[3].items[1],
              QStringLiteral("Read ") + QDir::toNativeSeparators(layers));
    EXPECT_EQ(dialogs.asked[3].current, 1);
    EXPECT_EQ(session->documents.layout().Masks[3].Name, QStringLiteral("poly.drawing"));
}

TEST_F(GdsMenu, ACellLargerThanThePlaneIsOfferedTheUnitsAtWhichItFits) {
    struct Case {
        const char* name;
        // Without a value the choice dialog is cancelled.
        std::optional<int> choice;
        float right; // of the first area; 0: not imported
    };
    // Both units describe the same width: 4000 units of 10 nm and 400 units of 100 nm are 40000
    // nm.
    const Case cases[] = {
        {"the proposed unit", 0, 4000},
        {"a larger unit", 1, 400},
        {"cancelled", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        if (session->documents.ChangeGraphData())
            dialogs.answerMessage(MessageResult::No);
        dialogs.answerOpenFile(fixture("wide.gds"));
        dialogs.answerChoice(c.choice);
        // A cancelled unit ends the import, so the question about layer names does not come.
        if (c.choice)
            dialogs.answerChoice(0); // keep the layer names
        const QByteArray before = layoutBytes();
        command("mnuFileImportGds");
        const auto units =
            std::find_if(dialogs.asked.begin(), dialogs.asked.end(), [](const auto& request) {
                return request.kind == ScriptedDialogs::Kind::Choice;
            });
        ASSERT_NE(units, dialogs.asked.end());
        EXPECT_EQ(units->items, (QStringList{QStringLiteral("10 nm"), QStringLiteral("100 nm"),
                                             QStringLiteral("1000 nm")}));
        EXPECT_EQ(units->current, 0);
        if (c.right == 0) {
            EXPECT_EQ(layoutBytes(), before);
            continue;
        }
        // Index 4 is the x of the third point, as the points are stored in x, y pairs.
        EXPECT_EQ(session->documents.layout().Areas[0].Points[4], c.right);
    }
}

TEST_F(GdsMenu, RefusedFilesLeaveTheLayoutUnchanged) {
    GdsBuilder tooMany;
    tooMany.library().cell("UNIT").square(1, 0, 0, 1).endCell();
    // The array repeats the cell's single square MaxAreas + 1 times, one more than a layout takes,
    // so a tiny file goes over the limit only when it is expanded.
    tooMany.cell("TOP").aref("UNIT", MaxAreas + 1, 1, 0).endCell().endLibrary();
    docs.write(QStringLiteral("many.gds"), tooMany.data);
    expectRefused(docs.path(QStringLiteral("many.gds")), "more than 10001 areas");

    GdsBuilder tooLarge;
    // No unit is offered for this cell: expectRefused allows nothing but the file dialog and the
    // message.
    tooLarge.library().cell("TOP").square(1, 0, 0, 20000000).endCell().endLibrary();
    docs.write(QStringLiteral("large.gds"), tooLarge.data);
    expectRefused(docs.path(QStringLiteral("large.gds")),
                  "It is larger than the plane even at a layout unit of 1000 nm.");

    // The start of a file that imports well when whole, so the cut alone is the fault.
    docs.write(QStringLiteral("cut.gds"), readFile(fixture("box.gds")).left(200));
    expectRefused(docs.path(QStringLiteral("cut.gds")), "is not a valid GDSII file");

    expectRefused(docs.path(QStringLiteral("missing.gds")), "cannot be read");
    // A folder may carry the name of a GDSII file; it gets a message of its own, apart from that
    // for a missing file.
    QDir(docs.path()).mkdir(QStringLiteral("folder.gds"));
    expectRefused(docs.path(QStringLiteral("folder.gds")), "cannot be read: it is a folder.");
}

TEST_F(GdsMenu, ExportThatCannotBeWrittenIsReported) {
    // The folder "missing" does not exist in docs, so the file cannot be created. Request 0 is the
    // opening in SetUp, 1 the save dialog and 2 the message.
    const QString path = docs.path(QStringLiteral("missing/cell.gds"));
    dialogs.answerSaveFile(path);
    dialogs.answerMessage(MessageResult::Ok);
    command("mnuFileExportGds");
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_TRUE(dialogs.asked[2].text.startsWith(path + QStringLiteral(" cannot be saved")))
        << dialogs.asked[2].text.toStdString();
}

} // namespace
