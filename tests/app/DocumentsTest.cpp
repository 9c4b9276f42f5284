/*
 * Drives the main window through opening, saving, renewing and closing documents, then checks the
 * files on disk, the unsaved flags and the prompts. Documents come as a pair, a route (.sim) and a
 * layout (.top) under one base name, with .bks and .bkt as their backups. Dialog answers are
 * queued before the command that asks for them, in the order it will ask. Several tests run their
 * cases in one window, so a case that may leave unsaved changes clears them at its end; otherwise
 * the next open would meet a save prompt first.
 */
#include "base/TextFile.h"
#include "layout/AreaCommands.h"
#include "layout/LayoutEdit.h"
#include "layout/StatusTexts.h"
#include "layout/TopFile.h"
#include "RouteWindowFixture.h"
#include "ui/CanvasWidget.h"
#include "ui/UpDownControl.h"

#include <memory>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace crosmel;

namespace {

// Written exactly as the program saves these lines, line ends included, because a Save As of the
// unchanged route is compared with it byte for byte. StartLines is the same route as the list
// shows it; the two must be changed together.
const QByteArray StartRoute = "1 SUBS p 1E15\r\n2 OXID dry 1000 20\r\n3 MASK M +\r\n";
const QStringList StartLines{QStringLiteral("1 SUBS p 1E15"), QStringLiteral("2 OXID dry 1000 20"),
                             QStringLiteral("3 MASK M +")};
// The route after its first line was deleted once and twice; the steps are renumbered.
const QStringList OneDeleted{QStringLiteral("1 OXID dry 1000 20"), QStringLiteral("2 MASK M +")};
const QStringList TwoDeleted{QStringLiteral("1 MASK M +")};

// The bytes the program saves for these route lines and this layout.
QByteArray routeBytes(const QStringList& lines) {
    // std::get throws when the result holds something other than bytes, as it does for text that
    // cannot be stored. Use this helper and layoutBytes for storable contents only.
    return std::get<QByteArray>(textFileBytes(lines));
}

QByteArray layoutBytes(const LayoutModel& layout) {
    return std::get<QByteArray>(topFileBytes(layout));
}

// A layout file with one triangle "A" on one mask "M" of colour 255.
QByteArray triangleLayout() {
    auto layout = std::make_unique<LayoutModel>();
    // Four corners are stored, the last one equal to the first, which makes the shape a triangle.
    layout->Areas[0] = AreaRecord{{0, 0, 100, 0, 0, 100, 0, 0}, QStringLiteral("A"), 0};
    layout->AreaCount = 1;
    layout->Masks[0] = MaskRecord{QStringLiteral("M"), 255};
    layout->MaskCount = 1;
    return layoutBytes(*layout);
}

// The main window over a folder of documents, with its canvas large enough to draw on.
class DocumentsWindow : public RouteWindowFixture {
protected:
    // The helpers click at fixed canvas positions, so the window gets a fixed size and has to be
    // on the screen before a test starts.
    void SetUp() override {
        RouteWindowFixture::SetUp();
        window->resize(1100, 800);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        canvas = child<CanvasWidget>("Picture1");
    }

    // Only builds the path; the file need not exist, and some tests name one that does not.
    QString file(const char* name) const { return docs.path(QString::fromLatin1(name)); }

    void command(const char* name) { child<QAction>(name)->trigger(); }

    // Writes start.sim and start.top and opens them.
    void openStart() {
        // Both files are written anew, so a loop that calls this for each case starts from the
        // same contents even after an earlier case saved over them. Backups left in the folder are
        // not removed.
        docs.write(QStringLiteral("start.sim"), StartRoute);
        docs.write(QStringLiteral("start.top"), triangleLayout());
        open("start.sim");
    }

    // Queues the file answer only. With unsaved changes the save prompt comes first, so the caller
    // has to queue its answer before calling this.
    void open(const char* name) {
        dialogs.answerOpenFile(file(name));
        command("mnuFileOpen");
    }

    // Edits the route by deleting its first line.
    void changeRoute() {
        // The lines that remain are renumbered: after openStart the route goes from StartLines to
        // OneDeleted, and a second call makes it TwoDeleted.
        clickLine(0);
        QTest::keyClick(List1, Qt::Key_Delete);
        // A failed ASSERT in a helper leaves the helper only; the calling test runs on.
        ASSERT_TRUE(window->documents().ChangeCurData());
    }

    // Edits the layout by drawing a square with the mouse.
    void changeLayout() {
        // Three corners are set with the left button, and the right button closes the area. These
        // are four events in the history, so undoing the area takes four undos. On top of the
        // start layout it becomes area 2.
        for (const QPoint at : {QPoint(200, 200), QPoint(300, 200), QPoint(300, 300)})
            QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(1, 1));
        ASSERT_TRUE(session->documents.ChangeGraphData());
    }

    // The names stand on lines of their own under the heading, and " ?" follows the last one
    // directly. The files are expected as full paths in the order the prompt lists them, route
    // before layout.
    QString promptFor(const QStringList& files) const {
        return QStringLiteral("Save changes to the following files:\n") + files.join(u'\n') +
               QStringLiteral(" ?");
    }

    // QDir sorts by name unless told otherwise, so the expected lists are written in alphabetical
    // order. Folders are listed too, which lets a test see one standing in the place of a file.
    QStringList filesInFolder() const {
        return QDir(docs.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // True when either half of the pair has unsaved changes. Tests that need to tell the halves
    // apart ask the two flags directly.
    bool changed() const {
        return window->documents().ChangeCurData() || session->documents.ChangeGraphData();
    }

    CanvasWidget* canvas = nullptr;
    // GoogleTest builds a new fixture for each test, so the folder starts empty there, but it is
    // shared by the cases a test loops over.
    TempFolder docs;
};

} // namespace

TEST_F(DocumentsWindow, TheTitleNamesTheRouteAndMarksUnsavedChanges) {
    // The window handle has the title as it is displayed. QWidget::windowTitle() would still hold
    // Qt's "[*]" placeholder for the change mark.
    const auto shown = [this] { return window->windowHandle()->title(); };
    EXPECT_EQ(shown(), QStringLiteral("noname - Crosmel"));
    openStart();
    EXPECT_EQ(shown(), QStringLiteral("start - Crosmel"));
    changeRoute();
    EXPECT_EQ(shown(), QStringLiteral("start* - Crosmel"));
    command("mnuFileSave");
    EXPECT_EQ(shown(), QStringLiteral("start - Crosmel"));
    changeLayout();
    EXPECT_EQ(shown(), QStringLiteral("start* - Crosmel"));
    command("mnuFileSave");
    EXPECT_EQ(shown(), QStringLiteral("start - Crosmel"));
    // Opening the layout half gives the same title, since the pair is named after its base name
    // without an extension.
    open("start.top");
    EXPECT_EQ(shown(), QStringLiteral("start - Crosmel"));
    // Qt takes "[*]" in a window title as the place of the change mark. A file name that contains
    // it must still appear literally, with the real mark after it.
    docs.write(QStringLiteral("draft[*].sim"), StartRoute);
    open("draft[*].sim");
    EXPECT_EQ(shown(), QStringLiteral("draft[*] - Crosmel"));
    changeRoute();
    EXPECT_EQ(shown(), QStringLiteral("draft[*]* - Crosmel"));
}

TEST_F(DocumentsWindow, SavingTwiceKeepsOneGenerationOfBackups) {
    openStart();
    // The name is given without an extension; the program adds .sim and .top itself.
    dialogs.answerSaveFile(file("base"));
    command("mnuFileSaveAs");
    EXPECT_EQ(window->documents().SimFileName(), file("base.sim"));
    EXPECT_EQ(session->documents.TopFileName(), file("base.top"));
    const QByteArray firstRoute = docs.read(QStringLiteral("base.sim"));
    const QByteArray firstLayout = docs.read(QStringLiteral("base.top"));
    EXPECT_EQ(firstRoute, StartRoute);
    EXPECT_EQ(firstLayout, triangleLayout());
    // Nothing existed under the new names, so there was nothing to back up.
    EXPECT_FALSE(docs.exists(QStringLiteral("base.bks")));
    EXPECT_FALSE(docs.exists(QStringLiteral("base.bkt")));

    changeRoute();
    changeLayout();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(changed());
    EXPECT_EQ(window->panelText(QStringLiteral("Edit")), editStatusText(false, false));
    // The backup holds the bytes the file had before this save, here those of the first Save As.
    EXPECT_EQ(docs.read(QStringLiteral("base.bks")), firstRoute);
    EXPECT_EQ(docs.read(QStringLiteral("base.sim")), routeBytes(OneDeleted));
    EXPECT_EQ(docs.read(QStringLiteral("base.bkt")), firstLayout);
    const QByteArray secondLayout = docs.read(QStringLiteral("base.top"));
    EXPECT_EQ(secondLayout, layoutBytes(session->documents.layout()));
    EXPECT_EQ(session->documents.layout().AreaCount, 2);

    // A third save replaces the backups.
    changeRoute();
    // Only the route has changed, yet the layout's backup moves on as well: base.bkt goes from the
    // first layout to the second, because the pair is saved as a whole.
    command("mnuFileSave");
    EXPECT_EQ(docs.read(QStringLiteral("base.bks")), routeBytes(OneDeleted));
    EXPECT_EQ(docs.read(QStringLiteral("base.sim")), routeBytes(TwoDeleted));
    EXPECT_EQ(docs.read(QStringLiteral("base.bkt")), secondLayout);
    // The bytes of the first save are gone by now, and no temporary file is left beside the pair
    // and its backups.
    EXPECT_EQ(filesInFolder(),
              (QStringList{QStringLiteral("base.bks"), QStringLiteral("base.bkt"),
                           QStringLiteral("base.sim"), QStringLiteral("base.top"),
                           QStringLiteral("start.sim"), QStringLiteral("start.top")}));
}

TEST_F(DocumentsWindow, SaveOnAnUnchangedDocumentWritesNothing) {
    // A fresh document: no save dialog either.
    command("mnuFileSave");
    openStart();
    const QFileInfo before(file("start.sim"));
    command("mnuFileSave");
    // A save of the pair would have added start.bks and start.bkt to this list.
    EXPECT_EQ(filesInFolder(),
              (QStringList{QStringLiteral("start.sim"), QStringLiteral("start.top")}));
    EXPECT_EQ(QFileInfo(file("start.sim")).lastModified(), before.lastModified());
}

TEST_F(DocumentsWindow, OpeningALayoutFileOpensThePairOfItsBaseName) {
    docs.write(QStringLiteral("base.sim"), StartRoute);
    docs.write(QStringLiteral("base.top"), triangleLayout());
    changeLayout(); // something to undo, and a layout that the open must replace
    // Answers the prompt about the area just drawn, which comes before the file dialog queued by
    // open().
    dialogs.answerMessage(MessageResult::No);
    open("base.top");

    // The first dialog is the save prompt, the second the file dialog; the checks below look at
    // the second.
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].defaultAnswer, QStringLiteral("All Files (*.sim *.top)"));
    EXPECT_TRUE(dialogs.asked[1].mustExist);
    EXPECT_EQ(window->documents().SimFileName(), file("base.sim"));
    EXPECT_EQ(session->documents.TopFileName(), file("base.top"));
    EXPECT_EQ(routeLines(), StartLines);
    EXPECT_TRUE(window->documents().DataPresent());
    EXPECT_FALSE(changed());
    EXPECT_EQ(session->documents.layout().AreaCount, 1);
    EXPECT_TRUE(session->documents.layout().GraphDataPresent);
    // The history starts afresh with the opened pair, so the drawing done before it can no longer
    // be undone.
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
    // Area 0 and mask 0 are shown; one area gives nothing to choose from.
    EXPECT_EQ(child<QLineEdit>("Area")->text(), QStringLiteral("A"));
    // Mask names are filled up with spaces to 30 characters when a layout is loaded; the file
    // itself was written with the bare "M".
    EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("M").leftJustified(30));
    auto* upDownArea = child<UpDownControl>("UpDownArea");
    auto* upDownMask = child<UpDownControl>("UpDownMask");
    // With one area and one mask both controls end at 0, but only the area's is disabled.
    EXPECT_FALSE(upDownArea->isEnabled());
    EXPECT_EQ(upDownArea->maximum(), 0);
    EXPECT_TRUE(upDownMask->isEnabled());
    EXPECT_EQ(upDownMask->maximum(), 0);
}

TEST_F(DocumentsWindow, ARouteWithoutLayoutIsSavedAlone) {
    docs.write(QStringLiteral("base.sim"), StartRoute);
    open("base.sim");
    EXPECT_EQ(session->documents.layout().AreaCount, 0);
    changeRoute();
    command("mnuFileSave");
    // No base.top appears, because an empty layout that had no file is not given one by Save.
    EXPECT_EQ(filesInFolder(),
              (QStringList{QStringLiteral("base.bks"), QStringLiteral("base.sim")}));

    open("base.sim");
    EXPECT_EQ(routeLines(), OneDeleted);
    EXPECT_EQ(session->documents.layout().AreaCount, 0);
    EXPECT_FALSE(session->documents.layout().GraphDataPresent);
}

TEST_F(DocumentsWindow, ALayoutWithoutRouteGetsAnEmptyRouteFile) {
    changeLayout();
    // The layout's name is as good as the route's in the save dialog: both halves take the base
    // name, and the route is written as an empty file.
    dialogs.answerSaveFile(file("base.top"));
    command("mnuFileSave");
    EXPECT_EQ(docs.read(QStringLiteral("base.sim")), QByteArray());
    EXPECT_EQ(docs.read(QStringLiteral("base.top")), layoutBytes(session->documents.layout()));
    EXPECT_FALSE(changed());

    // A layout whose route file is missing opens with an empty route.
    QFile::remove(file("base.sim"));
    open("base.top");
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(List1->count(), 0);
    // Data counts as present although the list is empty, because a pair was opened.
    EXPECT_TRUE(window->documents().DataPresent());
    EXPECT_EQ(session->documents.layout().AreaCount, 1);
}

TEST_F(DocumentsWindow, DeletingEveryAreaIsSaved) {
    openStart();
    // The area is deleted through the layout command itself, with the window's own layout, history
    // and buffer, so the flags change as they would in the program.
    LayoutEdit edit{session->documents.layout(), window->indicators(), session->documents.history(),
                    session->documents.areaBuffer()};
    // This was the only area, so the layout no longer counts as having graphical data. The save
    // below must write it all the same, or the deleted triangle would return on the next open.
    ASSERT_TRUE(DeleteArea(edit, false));
    ASSERT_FALSE(session->documents.layout().GraphDataPresent);
    command("mnuFileSave");
    EXPECT_EQ(docs.read(QStringLiteral("start.bkt")), triangleLayout());
    // What the file must hold now: no area, but still the mask, its name padded to 30 characters
    // as loading left it.
    auto emptied = std::make_unique<LayoutModel>();
    emptied->Masks[0] = MaskRecord{QStringLiteral("M").leftJustified(30), 255};
    emptied->MaskCount = 1;
    EXPECT_EQ(docs.read(QStringLiteral("start.top")), layoutBytes(*emptied));
    EXPECT_FALSE(changed());
}

// Which files the prompt names is the documents' decision (DocumentPrompts); the window asks it.
TEST_F(DocumentsWindow, OpenAsksOnePromptNamingTheChangedFiles) {
    struct Case {
        const char* name;
        bool route;
        bool layout;
        QStringList named;
    };
    const Case cases[] = {
        {"both", true, true, {QStringLiteral("start.sim"), QStringLiteral("start.top")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStart();
        if (c.route)
            changeRoute();
        if (c.layout)
            changeLayout();
        // openStart has asked for a file already. Clearing the record makes the count below cover
        // the prompt alone.
        dialogs.asked.clear();
        // Cancel ends the command at the prompt, so no answer is queued for a file dialog.
        dialogs.answerMessage(MessageResult::Cancel);
        command("mnuFileOpen");

        ASSERT_EQ(dialogs.asked.size(), 1u);
        QStringList paths;
        for (const QString& name : c.named)
            paths << docs.path(name);
        EXPECT_EQ(dialogs.asked[0].text, promptFor(paths));
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Crosmel"));
        EXPECT_EQ(dialogs.asked[0].icon, MessageIcon::None);
        EXPECT_EQ(dialogs.asked[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(window->documents().ChangeCurData(), c.route);
        EXPECT_EQ(session->documents.ChangeGraphData(), c.layout);
        // StartRoute has three lines, and changeRoute deletes one of them.
        EXPECT_EQ(List1->count(), c.route ? 2 : 3);
        // Marks both halves as saved without writing them, so that opening another pair does not
        // ask about them.
        window->documents().routeSaved();
        session->documents.history().markSaved();
    }
}

TEST_F(DocumentsWindow, OpenSavesOrDiscardsTheChangesAndTakesTheChosenPair) {
    struct Case {
        const char* name;
        MessageResult answer;
        bool saved;
    };
    // The case that saves comes last: start.bks stays in the shared folder, and the case before it
    // expects the backup to be missing.
    for (const Case& c :
         {Case{"no", MessageResult::No, false}, Case{"yes", MessageResult::Yes, true}}) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        // The other route has no layout beside it, so opening it must also empty the layout, which
        // is checked at the end.
        other.write(QStringLiteral("other.sim"), "1 SUBS n 1E16\r\n");
        openStart();
        changeRoute();
        changeLayout();
        dialogs.answerMessage(c.answer);
        dialogs.answerOpenFile(other.path(QStringLiteral("other.sim")));
        command("mnuFileOpen");

        // The backup tells whether the old pair was saved before the new one was opened.
        EXPECT_EQ(docs.exists(QStringLiteral("start.bks")), c.saved);
        EXPECT_EQ(docs.read(QStringLiteral("start.sim")),
                  c.saved ? routeBytes(OneDeleted) : StartRoute);
        EXPECT_EQ(routeLines(), QStringList{QStringLiteral("1 SUBS n 1E16")});
        EXPECT_EQ(window->documents().SimFileName(), other.path(QStringLiteral("other.sim")));
        EXPECT_FALSE(changed());
        EXPECT_EQ(window->panelText(QStringLiteral("Edit")), editStatusText(false, false));
        EXPECT_EQ(session->documents.layout().AreaCount, 0);
    }
}

TEST_F(DocumentsWindow, OpenKeepsTheDocumentsWhenNoPairIsChosen) {
    struct Case {
        const char* name;
        MessageResult answer;
        bool saved;
    };
    // Only the last case saves. Its start.bks would otherwise be found by the cases that expect
    // none.
    const Case cases[] = {
        {"cancel in the prompt", MessageResult::Cancel, false},
        {"no, then no file chosen", MessageResult::No, false},
        {"yes, then no file chosen", MessageResult::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStart();
        changeRoute();
        dialogs.answerMessage(c.answer);
        // After Cancel the file dialog does not come up, and an answer queued for it would be left
        // over.
        if (c.answer != MessageResult::Cancel)
            dialogs.answerOpenFile(std::nullopt);
        command("mnuFileOpen");

        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(routeLines(), OneDeleted);
        EXPECT_EQ(session->documents.layout().AreaCount, 1);
        EXPECT_EQ(window->documents().SimFileName(), file("start.sim"));
        EXPECT_EQ(session->documents.TopFileName(), file("start.top"));
        // Answering No and then choosing no file must leave the changes unsaved, not drop them.
        // After Yes they are on disk, although no other pair was opened.
        EXPECT_EQ(window->documents().ChangeCurData(), !c.saved);
        EXPECT_EQ(docs.exists(QStringLiteral("start.bks")), c.saved);
        window->documents().routeSaved();
    }
}

TEST_F(DocumentsWindow, AFailedOpenKeepsTheDocumentsThatWereOpen) {
    // The route of this pair is readable and only its layout is broken. An open that took the
    // route over before reading the layout would show up in the route lines checked below.
    docs.write(QStringLiteral("broken.sim"), "1 SUBS n 1E16\r\n");
    docs.write(QStringLiteral("broken.top"), "\x01");
    struct Case {
        const char* name;
        MessageResult answer;
        // The message is searched for the part before the dot only, so "broken.sim" is looked for
        // as "broken": the faulty file is the layout, even where the route was chosen.
        const char* chosen;
    };
    const Case cases[] = {
        {"no, then a broken layout", MessageResult::No, "broken.sim"},
        {"yes, then a broken layout", MessageResult::Yes, "broken.top"},
        {"no, then a pair that is not there", MessageResult::No, "gone.sim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStart();
        changeRoute();
        changeLayout();
        const bool saved = c.answer == MessageResult::Yes;
        // Taken after the drawing, so the comparison below also shows that the new area survives
        // the failed open.
        const QByteArray layoutBefore = layoutBytes(session->documents.layout());
        // Three answers for three dialogs in turn: the save prompt, the file to open, and the
        // message about the failure.
        dialogs.answerMessage(c.answer);
        dialogs.answerOpenFile(file(c.chosen));
        dialogs.answerMessage(MessageResult::Ok);
        command("mnuFileOpen");

        EXPECT_TRUE(dialogs.done());
        // The message names the file that could not be opened.
        EXPECT_TRUE(lastMessage().text.contains(QString::fromLatin1(c.chosen).section(u'.', 0, 0)))
            << lastMessage().text.toStdString();
        EXPECT_EQ(routeLines(), OneDeleted);
        EXPECT_EQ(layoutBytes(session->documents.layout()), layoutBefore);
        EXPECT_EQ(window->documents().SimFileName(), file("start.sim"));
        EXPECT_EQ(session->documents.TopFileName(), file("start.top"));
        // Yes saves the old pair before the new one is tried, and the failure does not take that
        // back. After No the changes are still there and still unsaved.
        EXPECT_EQ(window->documents().ChangeCurData(), !saved);
        EXPECT_EQ(session->documents.ChangeGraphData(), !saved);
        // The history stays with the documents.
        EXPECT_EQ(child<QAction>("mnuUndo")->text(), QStringLiteral("Undo close area 2"));
        window->documents().routeSaved();
        session->documents.history().markSaved();
    }
}

TEST_F(DocumentsWindow, CancelInTheRoutePromptOfNewStillRunsTheLayoutPart) {
    openStart();
    changeRoute();
    changeLayout();
    dialogs.asked.clear();
    // New asks about the route and the layout separately. Cancel on the first prompt keeps the
    // route but does not end the command, so a second answer is needed.
    dialogs.answerMessage(MessageResult::Cancel);
    dialogs.answerMessage(MessageResult::No);
    command("mnuFileNew");

    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].text, promptFor({file("start.sim")}));
    EXPECT_EQ(dialogs.asked[1].text, promptFor({file("start.top")}));
    EXPECT_EQ(routeLines(), OneDeleted);
    EXPECT_TRUE(window->documents().ChangeCurData());
    EXPECT_EQ(window->documents().SimFileName(), file("start.sim"));
    // No discards the drawn area and the triangle from the file, leaving an empty layout that
    // counts as unchanged.
    EXPECT_EQ(session->documents.layout().AreaCount, 0);
    EXPECT_FALSE(session->documents.ChangeGraphData());
    // The empty layout belongs to the route that stayed.
    EXPECT_EQ(session->documents.TopFileName(), file("start.top"));
    // Only the layout in memory was emptied; its file keeps the triangle.
    EXPECT_EQ(docs.read(QStringLiteral("start.top")), triangleLayout());
}

TEST_F(DocumentsWindow, NewAsksForRouteAndLayoutInTurn) {
    struct Case {
        const char* name;
        MessageResult route;                 // answer to the route prompt
        std::optional<MessageResult> layout; // answer to the layout prompt, when asked
        bool routeSaved;
        bool layoutSaved;
        bool layoutStays;
    };
    const Case cases[] = {
        // Yes saves the whole pair, so the layout is not asked about.
        {"yes", MessageResult::Yes, std::nullopt, true, true, false},
        {"no, then yes", MessageResult::No, MessageResult::Yes, false, true, false},
        {"no, then no", MessageResult::No, MessageResult::No, false, false, false},
        {"no, then cancel", MessageResult::No, MessageResult::Cancel, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so a backup found below can only come from that case.
        TempFolder documents;
        documents.write(QStringLiteral("base.sim"), StartRoute);
        documents.write(QStringLiteral("base.top"), triangleLayout());
        dialogs.answerOpenFile(documents.path(QStringLiteral("base.sim")));
        command("mnuFileOpen");
        changeRoute();
        changeLayout();
        dialogs.answerMessage(c.route);
        // An empty value means that the second prompt must not appear, so no answer is queued for
        // it.
        if (c.layout)
            dialogs.answerMessage(*c.layout);
        command("mnuFileNew");

        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(documents.exists(QStringLiteral("base.bks")), c.routeSaved);
        EXPECT_EQ(documents.exists(QStringLiteral("base.bkt")), c.layoutSaved);
        EXPECT_EQ(List1->count(), 0);
        EXPECT_FALSE(window->documents().DataPresent());
        EXPECT_EQ(window->documents().SimFileName(), NonameRoute);
        // The opened triangle and the drawn area make two. A layout that stays also keeps its file
        // name and its unsaved flag, while the route beside it has become unnamed.
        EXPECT_EQ(session->documents.layout().AreaCount, c.layoutStays ? 2 : 0);
        EXPECT_EQ(session->documents.TopFileName(),
                  c.layoutStays ? documents.path(QStringLiteral("base.top")) : NonameLayout);
        EXPECT_EQ(session->documents.ChangeGraphData(), c.layoutStays);
        // The layout kept by Cancel still has unsaved changes. Clearing it keeps them from
        // bringing up a prompt later.
        if (c.layoutStays)
            window->ClearGraphicalData();
    }
}

TEST_F(DocumentsWindow, AFailedSaveAsIsReportedAndKeepsTheNamesAndChanges) {
    struct Case {
        const char* name;
        const char* saveAs;
        const char* faultyFile; // the file the message names
        bool routeWritten;      // the route file was written under the new name
    };
    // The names and flags after a failed Save As are the documents' (DocumentOperations); the
    // window shows the fault and saves to the old names next.
    const Case cases[] = {
        {"layout file cannot be replaced", "blocked", "blocked.top", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unrelated file whose contents are checked at the end, to show that the failed save
        // leaves its neighbours alone.
        docs.write(QStringLiteral("notafolder"), "a file");
        // A folder now has the name the layout file would get, so writing that file must fail
        // while blocked.sim can still be written.
        QDir(docs.path()).mkpath(QStringLiteral("blocked.top"));
        openStart();
        changeRoute();
        changeLayout();
        const QStringList before = filesInFolder();
        dialogs.answerSaveFile(file(c.saveAs));
        // Ok closes the message about the file that could not be written.
        dialogs.answerMessage(MessageResult::Ok);
        command("mnuFileSaveAs");

        ASSERT_EQ(dialogs.asked.back().kind, ScriptedDialogs::Kind::Message);
        const QString& text = dialogs.asked.back().text;
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(file(c.faultyFile))))
            << text.toStdString();
        // The pair was not saved under the new name, so it keeps its old one and its changes.
        EXPECT_EQ(window->documents().SimFileName(), file("start.sim"));
        EXPECT_EQ(session->documents.TopFileName(), file("start.top"));
        EXPECT_TRUE(window->documents().ChangeCurData());
        EXPECT_TRUE(session->documents.ChangeGraphData());
        // The status panel must agree with the flags: both halves are still shown as changed.
        EXPECT_EQ(window->panelText(QStringLiteral("Edit")), editStatusText(true, true));
        EXPECT_EQ(docs.read(QStringLiteral("start.sim")), StartRoute);
        EXPECT_EQ(docs.read(QStringLiteral("notafolder")), QByteArray("a file"));
        // The route is written before the layout fails, and blocked.sim is not taken away again.
        // It is appended to the list, which is why the list is sorted before it is compared.
        QStringList expected = before;
        if (c.routeWritten)
            expected << QStringLiteral("blocked.sim");
        expected.sort();
        EXPECT_EQ(filesInFolder(), expected);
        // No partly written file may be left inside the folder that blocked the name.
        EXPECT_TRUE(QDir(file("blocked.top")).isEmpty());

        // The next Save goes to the files the document was opened from.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(changed());
        EXPECT_EQ(docs.read(QStringLiteral("start.sim")), routeBytes(OneDeleted));
        EXPECT_EQ(docs.read(QStringLiteral("start.top")), layoutBytes(session->documents.layout()));
        EXPECT_EQ(docs.read(QStringLiteral("start.bkt")), triangleLayout());
        // Backups made by the Save above are removed so that a further case starts without them.
        for (const char* name : {"start.bks", "start.bkt"})
            QFile::remove(file(name));
    }
}

TEST_F(DocumentsWindow, TextThatLatin1CannotStoreIsNotSaved) {
    struct Case {
        const char* name;
        std::function<void()> change;
        // The two cases differ in how much is saved: a refused route stops the save before
        // anything is written, a refused layout comes after the route is already on disk.
        const char* refused; // the file that keeps its old contents
        QString named;       // the text the message names
        QStringList files;   // what the folder holds afterwards
        bool routeChanged;   // the route's changes are still unsaved
        bool layoutChanged;
    };
    const Case cases[] = {
        {"route line",
         [this] {
             // The boxes refuse such text as it is typed; a line holding it is still refused
             // at Save.
             QStringList lines = window->documents().route().lines;
             lines[1] = QStringLiteral(u"2 OXID P\u00f3\u0142 1");
             loadRoute(lines);
             // loadRoute puts the lines in without an edit by the user, so the route is marked as
             // changed here; Save would skip an unchanged document.
             window->documents().routeChangedWithoutEvent();
         },
         "start.sim",
         QStringLiteral(u"line 2 \"2 OXID P\u00f3\u0142 "),
         {QStringLiteral("start.sim"), QStringLiteral("start.top")},
         true,
         false},
        {"area name",
         [this] {
             // A real drawing marks the layout as changed; setting the name directly afterwards
             // goes round the check in the area box.
             for (const QPoint at : {QPoint(200, 200), QPoint(300, 200), QPoint(300, 300)})
                 QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
             QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(1, 1));
             // The area box refuses the euro sign as it is typed; a name holding it is still
             // refused at Save.
             session->documents.layout().Areas[session->documents.layout().AreaCount - 1].Name =
                 QStringLiteral(u"G\u20ac");
         },
         "start.top",
         QStringLiteral(u"the area name \"G\u20ac\""),
         // The route is saved before the layout is refused.
         {QStringLiteral("start.bks"), QStringLiteral("start.sim"), QStringLiteral("start.top")},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStart();
        c.change();
        ASSERT_TRUE(changed());
        // Read after the change and before Save, so the comparison below shows that the refused
        // file was not touched.
        const QByteArray before = docs.read(QString::fromLatin1(c.refused));
        dialogs.answerMessage(MessageResult::Ok);
        command("mnuFileSave");

        ASSERT_EQ(dialogs.asked.back().kind, ScriptedDialogs::Kind::Message);
        const QString& text = dialogs.asked.back().text;
        // The message starts with the refused file's path in the platform's own notation, followed
        // by the reason and the text at fault.
        EXPECT_TRUE(text.startsWith(QDir::toNativeSeparators(file(c.refused)) +
                                    QStringLiteral(" cannot be saved: ") + c.named))
            << text.toStdString();
        EXPECT_EQ(window->documents().ChangeCurData(), c.routeChanged);
        EXPECT_EQ(session->documents.ChangeGraphData(), c.layoutChanged);
        EXPECT_EQ(docs.read(QString::fromLatin1(c.refused)), before);
        // Neither a backup nor a temporary file was made for the refused file.
        EXPECT_EQ(filesInFolder(), c.files);
        // The area case leaves this backup behind. For the route case there is none, and
        // QFile::remove then simply returns false.
        QFile::remove(file("start.bks"));
        window->documents().routeSaved();
        session->documents.history().markSaved();
    }
}

TEST_F(DocumentsWindow, ClosingAsksAboutUnsavedChanges) {
    struct Case {
        const char* name;
        const char* command; // nullptr: the window's close button
        // Empty when nothing is changed and no prompt is expected; otherwise the route is changed
        // and this is the answer.
        std::optional<MessageResult> answer;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {"nothing changed", nullptr, std::nullopt, true, false},
        {"yes", nullptr, MessageResult::Yes, true, true},
        {"no", nullptr, MessageResult::No, true, false},
        {"cancel", nullptr, MessageResult::Cancel, false, false},
        {"exit, cancel", "mnuFileExit", MessageResult::Cancel, false, false},
        {"exit, yes", "mnuFileExit", MessageResult::Yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have closed the window, so it is shown again.
        window->show();
        TempFolder documents;
        documents.write(QStringLiteral("base.sim"), StartRoute);
        dialogs.answerOpenFile(documents.path(QStringLiteral("base.sim")));
        command("mnuFileOpen");
        if (c.answer) {
            // The change comes after the open, so the open itself asks nothing and the prompt
            // belongs to closing.
            changeRoute();
            dialogs.answerMessage(*c.answer);
        }
        if (c.command)
            command(c.command);
        else
            window->close();

        EXPECT_TRUE(dialogs.done());
        if (c.answer) {
            EXPECT_EQ(dialogs.asked.back().text,
                      promptFor({documents.path(QStringLiteral("base.sim"))}));
        }
        // Cancel is the one answer that keeps the window open.
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(documents.exists(QStringLiteral("base.bks")), c.saved);
        // After No or Cancel the route still counts as changed, and the open in the next case
        // would ask about it.
        window->documents().routeSaved();
    }
}

TEST_F(DocumentsWindow, ClosingAnUnnamedDocumentWithYesAsksForAName) {
    changeLayout();
    dialogs.answerMessage(MessageResult::Yes);
    // Yes leads to a save dialog because the document has no name. Dismissing it means nothing was
    // saved, so the window has to stay open and the changes must not be lost.
    dialogs.answerSaveFile(std::nullopt);
    window->close();
    EXPECT_TRUE(window->isVisible());

    dialogs.answerMessage(MessageResult::Yes);
    dialogs.answerSaveFile(file("chip.sim"));
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The route's name was chosen, and the drawn layout goes to the .top file of the same base
    // name.
    EXPECT_EQ(docs.read(QStringLiteral("chip.top")), layoutBytes(session->documents.layout()));
}

TEST_F(DocumentsWindow, FilesNamedOnTheCommandLineAreOpened) {
    docs.write(QStringLiteral("base.sim"), StartRoute);
    docs.write(QStringLiteral("base.top"), triangleLayout());
    // A valid route beside a layout that cannot be read. Neither half may be taken, so the case
    // expects no lines although broken.sim holds three.
    docs.write(QStringLiteral("broken.sim"), StartRoute);
    docs.write(QStringLiteral("broken.top"), "\x01");
    struct Case {
        const char* name;
        QStringList arguments;
        bool reported;
        QStringList lines;
        int areas;
    };
    // The first argument is the program's own name, as on a real command line; the document is the
    // one after it. Naming either half of the pair opens both.
    const Case cases[] = {
        {"route file", {QStringLiteral("crosmel"), file("base.sim")}, false, StartLines, 1},
        {"layout file", {QStringLiteral("crosmel"), file("base.top")}, false, StartLines, 1},
        {"missing file", {QStringLiteral("crosmel"), file("missing.sim")}, true, {}, 0},
        {"invalid layout", {QStringLiteral("crosmel"), file("broken.sim")}, true, {}, 0},
        {"nothing named", {QStringLiteral("crosmel")}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As the program starts: nothing open.
        window->documents().renewRoute();
        window->ClearGraphicalData();
        dialogs.asked.clear();
        // Only a file that cannot be opened brings up a message, so only then is there something
        // to answer.
        if (c.reported)
            dialogs.answerMessage(MessageResult::Ok);
        openCommandLineDocument(*window, c.arguments);

        EXPECT_EQ(dialogs.asked.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(routeLines(), c.lines);
        EXPECT_EQ(session->documents.layout().AreaCount, c.areas);
        EXPECT_EQ(window->documents().DataPresent(), !c.lines.isEmpty());
        // The names follow the outcome: after a failed open the documents stay unnamed instead of
        // taking the name of the file that was asked for.
        EXPECT_EQ(window->documents().SimFileName(),
                  c.lines.isEmpty() ? NonameRoute : file("base.sim"));
        EXPECT_EQ(session->documents.TopFileName(),
                  c.lines.isEmpty() ? NonameLayout : file("base.top"));
    }
}

// The flag's rules across saves, undos and changes without an event are the documents' (History
// in tests/program); here the window's commands reach it and Exit asks by it.
TEST_F(DocumentsWindow, TheLayoutFlagSaysWhetherTheLayoutDiffersFromItsFile) {
    struct Case {
        const char* name;
        std::function<void()> edit; // after opening start.sim
        bool changed;
    };
    // Undoes through the menu command, one event at a time, as a user would.
    const auto undoTimes = [this](int times) {
        for (int i = 0; i < times; ++i)
            command("mnuUndo");
    };
    // The triangle's four events, three corners and the closing, are undone completely, which
    // brings the layout back to the state of its file.
    const Case cases[] = {
        {"a triangle drawn and undone", [&] { changeLayout(), undoTimes(4); }, false},
        {"a mask added, then nothing to undo",
         [&] {
             // Adding a mask leaves no event in the history. The undo then finds nothing and says
             // so in a message, which needs the Ok, and the layout stays different from its file.
             dialogs.answerInput(QStringLiteral("Metal"));
             command("mnuAddMask");
             dialogs.answerMessage(MessageResult::Ok);
             undoTimes(1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStart();
        c.edit();
        EXPECT_EQ(session->documents.ChangeGraphData(), c.changed);
        EXPECT_TRUE(dialogs.done());
        // Closing asks about the layout exactly when it differs.
        if (c.changed)
            dialogs.answerMessage(MessageResult::Cancel);
        window->close();
        // An unchanged layout lets the window close without a prompt; a changed one asks, and
        // Cancel keeps it open.
        EXPECT_EQ(window->isVisible(), c.changed);
        window->show();
        // Drops the layout with its changes, so that openStart in the next case is not met by a
        // prompt.
        window->ClearGraphicalData();
        window->documents().routeSaved();
    }
}

TEST_F(DocumentsWindow, SavingOverAnExistingPairWritesTheLayoutToo) {
    docs.write(QStringLiteral("test.sim"), StartRoute);
    docs.write(QStringLiteral("test.top"), triangleLayout());
    // The document is still unnamed and its layout empty, while a layout with a triangle lies on
    // disk under the name chosen below.
    loadRoute({QStringLiteral("1 SUBS Base p 0 0")});
    window->documents().routeChangedWithoutEvent();
    dialogs.answerSaveFile(file("test.sim"));
    command("mnuFileSaveAs");
    // The layout being replaced is not lost, it becomes the backup.
    EXPECT_EQ(docs.read(QStringLiteral("test.bkt")), triangleLayout());
    // The empty layout must be written over the old one. If it were skipped, the new route would
    // be paired with the old triangle on the next open, which is tried below.
    EXPECT_EQ(docs.read(QStringLiteral("test.top")), layoutBytes(LayoutModel{}));

    open("test.sim");
    EXPECT_EQ(routeLines(), QStringList{QStringLiteral("1 SUBS Base p 0 0")});
    EXPECT_EQ(session->documents.layout().AreaCount, 0);
    EXPECT_EQ(session->documents.layout().MaskCount, 0);
}

TEST_F(DocumentsWindow, NewWithTheRouteKeptSavesTheLayoutAlone) {
    struct Case {
        const char* name;
        bool named; // the documents have files
    };
    for (const Case& c : {Case{"named", true}, Case{"unnamed", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder documents;
        const QString base = documents.path(QStringLiteral("base"));
        if (c.named) {
            documents.write(QStringLiteral("base.sim"), StartRoute);
            documents.write(QStringLiteral("base.top"), triangleLayout());
            dialogs.answerOpenFile(base + QStringLiteral(".sim"));
            command("mnuFileOpen");
            changeRoute();
        } else {
            command("mnuFileNew"); // nothing changed: a fresh pair
            // Gives the unnamed document the same route that the named one has after changeRoute,
            // so both cases can expect OneDeleted.
            loadRoute(OneDeleted);
            window->documents().routeChangedWithoutEvent();
        }
        changeLayout();
        // Taken before New, which empties the layout in memory once it is saved.
        const QByteArray drawn = layoutBytes(session->documents.layout());
        dialogs.answerMessage(MessageResult::Cancel); // the route stays
        dialogs.answerMessage(MessageResult::Yes);    // the layout is saved
        // Without a name, saving the layout needs a save dialog; a named pair is written to its
        // own file without asking.
        if (!c.named)
            dialogs.answerSaveFile(base + QStringLiteral(".sim"));
        command("mnuFileNew");

        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(documents.read(QStringLiteral("base.top")), drawn);
        // A backup exists only where base.top was there before, which is the named case.
        EXPECT_EQ(documents.exists(QStringLiteral("base.bkt")), c.named);
        EXPECT_EQ(routeLines(), OneDeleted);
        EXPECT_EQ(window->documents().SimFileName(), base + QStringLiteral(".sim"));
        // Save As named the route and saved it with the layout; a named route waits for its
        // own save.
        EXPECT_EQ(window->documents().ChangeCurData(), c.named);
        EXPECT_EQ(documents.read(QStringLiteral("base.sim")),
                  c.named ? StartRoute : routeBytes(OneDeleted));
        // The layout is emptied after its save, but it keeps the .top name, as it belongs to the
        // route that stayed.
        EXPECT_EQ(session->documents.layout().AreaCount, 0);
        EXPECT_FALSE(session->documents.ChangeGraphData());
        EXPECT_EQ(session->documents.TopFileName(), base + QStringLiteral(".top"));
        // The named route is still unsaved here, and the New that begins the next case would ask
        // about it.
        window->documents().routeSaved();
    }
}

TEST_F(DocumentsWindow, FileDialogsStartInTheDocumentsFolderOrTheOneLastUsed) {
    const QString folder = QFileInfo(file("start.sim")).absolutePath();
    // For a file dialog the recorded text is the folder it starts in. The value is read anew on
    // each call and belongs to the dialog shown last.
    const auto startedIn = [this] { return dialogs.asked.back().text; };
    // A first start knows no folder: the home folder.
    openStart();
    // The answer given to this first dialog lies in the test's folder, and from then on that
    // folder is the one last used.
    EXPECT_EQ(startedIn(), QDir::homePath());

    // A named document: its own folder, for Open and for Save As.
    dialogs.answerOpenFile(std::nullopt);
    command("mnuFileOpen");
    EXPECT_EQ(startedIn(), folder);
    // A dismissed dialog still records where it started, so nothing has to be opened or saved to
    // check the folder.
    dialogs.answerSaveFile(std::nullopt);
    command("mnuFileSaveAs");
    EXPECT_EQ(startedIn(), folder);

    // A new document: the folder last chosen, also in the next session's settings.
    command("mnuFileNew");
    dialogs.answerOpenFile(std::nullopt);
    command("mnuFileOpen");
    EXPECT_EQ(startedIn(), folder);
    // The folder is kept in the settings and not only in the window, which is how a later session
    // can start from it.
    EXPECT_EQ(settings.value(QStringLiteral("Crosmel 97"), QStringLiteral("Settings"),
                             QStringLiteral("LastFolder")),
              folder);

    // A folder that has gone since is not proposed.
    settings.setValue(QStringLiteral("Crosmel 97"), QStringLiteral("Settings"),
                      QStringLiteral("LastFolder"), folder + QStringLiteral("/gone"));
    // The document is unnamed since New, so the stored folder decides. It does not exist, and the
    // dialog falls back to the home folder as on a first start.
    dialogs.answerSaveFile(std::nullopt);
    command("mnuFileSaveAs");
    EXPECT_EQ(startedIn(), QDir::homePath());
}
