/*
 * Gives commands to the layout window by mouse, button, menu and toolbar, undoes them, and
 * compares the layout data, the controls, the canvas pixels and the top of the history with what
 * was there before. Layout, history and copy buffer are shared through session->documents. A test
 * fills the layout with draw(), calls showLayout() so that the window takes it up, and only then
 * gives commands. Answers to dialogs are queued before the command that asks. Besides plain
 * undoing, the tests cover an undo refused while a polygon or a resize is under way, and a history
 * that does not fit the layout, which ends the program.
 */
#include "app/frmAssignAreas.h"
#include "canvas/CanvasColors.h"
#include "canvas/PolygonEditor.h"
#include "layout/AreaBuffer.h"
#include "LayoutWindowFixture.h"
#include "program/StringTable.h"

#include <QComboBox>
#include <QScrollBar>

using namespace crosmel;

namespace {

using Points = std::vector<float>;

class UndoCommand : public LayoutWindowFixture {
protected:
    // Five areas a..e, alternately on masks m and n, and a mask o.
    void fiveAreas() {
        // Area a is the square from (100, 100) to (110, 110). Its points repeat the first vertex
        // at the end, as those of a closed polygon do, so it has 10 values.
        draw().fiveSquaresOnThreeMasks();
        showLayout();
    }

    // The left clicks set the vertices and the right click closes the polygon, which makes four
    // events: the start, two added vertices and the closing.
    void triangle() {
        left(100, 100);
        left(200, 100);
        left(150, 200);
        right();
    }

    // The answer is queued first because undo() does not return until the message has been
    // answered.
    void expectNothingToUndo() {
        dialogs.answerMessage(MessageResult::Ok);
        undo();
        EXPECT_EQ(lastAsked().text, QStringLiteral("Nothing to Undo"));
        EXPECT_EQ(lastAsked().title, QStringLiteral("Crosmel 97"));
        EXPECT_EQ(lastAsked().icon, MessageIcon::None);
        EXPECT_EQ(lastAsked().buttons, MessageButtons::Ok);
    }
};

} // namespace

TEST_F(UndoCommand, NothingToUndoAfterStartUp) {
    expectNothingToUndo();
    EXPECT_EQ(panel("Polygon status"), QStringLiteral("Mask:0 of 0 Area:1 of 0"));
    EXPECT_EQ(panel("Edit"), QStringLiteral("  _  :  _  "));
}

TEST_F(UndoCommand, TheTrianglesFourEventsGoBackToTheBase) {
    struct Case {
        const char* name;
        bool withArea;
    };
    for (const Case& c : {Case{"after a loaded area", true}, Case{"in an empty layout", false}}) {
        SCOPED_TRACE(c.name);
        freshWindow();
        if (c.withArea) {
            draw().mask("m", 255).square("x", 0, 400, 400);
        }
        showLayout();
        // The count before drawing is also the index that the new polygon gets: 1 after the loaded
        // area, 0 in the empty layout.
        const int loaded = session->documents.layout().AreaCount;
        triangle();
        // The base event counts as 1, and the triangle adds four.
        ASSERT_EQ(session->documents.history().TopNumber(), 5);

        undo();
        EXPECT_TRUE(window->editor().drawingPolygon());
        EXPECT_EQ(points(loaded), (Points{100, 100, 200, 100, 150, 200}));
        // The index is that of the last vertex's x in the flat list: with 6 values, 150 stands at
        // 4 and 200 at 5.
        EXPECT_EQ(window->editor().lastPointIndex(), 4);
        EXPECT_TRUE(child<QLineEdit>("Area")->isEnabled());
        EXPECT_FALSE(child<UpDownControl>("UpDownArea")->isEnabled());
        undo();
        EXPECT_EQ(points(loaded), (Points{100, 100, 200, 100}));
        undo();
        EXPECT_EQ(points(loaded), (Points{100, 100}));
        // This takes back the start itself, so the drawing mode ends and the area is no longer
        // counted.
        undo();
        EXPECT_FALSE(window->editor().drawingPolygon());
        EXPECT_EQ(session->documents.layout().AreaCount, loaded);
        EXPECT_TRUE(atBaseEvent(session->documents.history()));
        // The mask that closing the first area made stays, so an empty layout has changed.
        EXPECT_EQ(session->documents.ChangeGraphData(), !c.withArea);
        // The second field shows a star while the layout differs from the saved one.
        EXPECT_EQ(panel("Edit"),
                  c.withArea ? QStringLiteral("  _  :  _  ") : QStringLiteral("  _  :  *  "));
        EXPECT_EQ(session->documents.layout().GraphDataPresent, c.withArea);
        auto* selector = child<UpDownControl>("UpDownArea");
        // The maximum is an index and not a count: 0 with one area, -1 with none.
        EXPECT_EQ(selector->maximum(), loaded - 1);
        EXPECT_EQ(selector->isEnabled(), c.withArea);
        expectNothingToUndo();
    }
}

TEST_F(UndoCommand, ReopeningAPolygonRestoresItsZoomAndOffsets) {
    auto* hscroll = child<QScrollBar>("HScroll");
    auto* vscroll = child<QScrollBar>("VScroll");
    auto* scale = child<QComboBox>("ScaleV");
    // Three pages to the right move OffsetX away from its start, so that a view merely reset would
    // not pass for a restored one.
    for (int i = 0; i < 3; ++i)
        hscroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    triangle();
    // A copy, since session->view changes with the zooming and scrolling below.
    const CanvasView closedAt = session->view;
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_5);
    vscroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // These two make sure that the view has really changed; otherwise the checks after the undo
    // would prove nothing.
    ASSERT_EQ(session->view.ViewScale, 0.5f);
    ASSERT_NE(session->view.OffsetY, closedAt.OffsetY);

    undo();
    EXPECT_EQ(scale->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(session->view.ViewScale, 1.0f);
    EXPECT_EQ(session->view.OffsetX, closedAt.OffsetX);
    EXPECT_EQ(session->view.OffsetY, closedAt.OffsetY);
    EXPECT_TRUE(window->editor().drawingPolygon());
    EXPECT_EQ(points(0).size(), 6u);
    // The rubber band starts at the last vertex in layout coordinates: the click was at 150 on the
    // canvas, to which the offset is added at 100%.
    EXPECT_EQ(window->editor().rubberBand().startX, closedAt.OffsetX + 150);
    // The reopened polygon is painted; its closing edge is gone.
    const QImage shown = canvas->grab().toImage();
    // (150, 100) is halfway along the first edge, from (100, 100) to (200, 100). (125, 150) is
    // halfway along the closing edge, from (150, 200) back to (100, 100).
    EXPECT_NE(shown.pixel(150, 100), canvas->surface().background());
    EXPECT_EQ(shown.pixel(125, 150), canvas->surface().background());
}

TEST_F(UndoCommand, DeletedAreaComesBackInPlace) {
    fiveAreas();
    selectArea(2);
    // Copied before the deletion, after which index 2 holds area d.
    const AreaRecord deleted = session->documents.layout().Areas[2];
    click("DeleteArea");
    ASSERT_EQ(areaNames(session->documents.layout()), (std::vector<QString>{"a", "b", "d", "e"}));
    undo();
    EXPECT_EQ(areaNames(session->documents.layout()),
              (std::vector<QString>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(points(2), deleted.Points);
    EXPECT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{0, 1, 0, 1, 0}));
    EXPECT_EQ(child<QLineEdit>("Area")->text(), QStringLiteral("c"));
    EXPECT_EQ(child<UpDownControl>("UpDownArea")->value(), 2);
    EXPECT_EQ(child<UpDownControl>("UpDownArea")->maximum(), 4);
    // The undo leads back to the state that was loaded, so the layout counts as unchanged.
    EXPECT_FALSE(session->documents.ChangeGraphData());
}

TEST_F(UndoCommand, DeletedMaskComesBackAfterItsAreasWereReassigned) {
    fiveAreas();
    selectMask(1);
    // Yes confirms the deletion; the dialog for the areas left without a mask comes after it.
    dialogs.answerMessage(MessageResult::Yes);
    whenShown<frmAssignAreas>([](frmAssignAreas* dialog) {
        // Areas b and d go to mask m, shown first; area a leaves it for o.
        assignOrphans(dialog);
        moveFirstAreaToMask(dialog, 1);
        pressOk(dialog);
    });
    click("buttonDeleteMask");
    ASSERT_EQ(maskNames(session->documents.layout()), (std::vector<QString>{"m", "o"}));
    // With n gone, o has moved from index 2 to 1. Area a is on o, the others on m.
    ASSERT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{1, 0, 0, 0, 0}));
    ASSERT_EQ(topEvent(), UndoEventType::AssignAreas);

    undo();
    // The first undo takes back only the move of area a. Areas b and d stay on m, because they had
    // no mask when the dialog opened and so were not recorded; undoing the deletion puts them back
    // on n.
    EXPECT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{0, 0, 0, 0, 0}));
    undo();
    EXPECT_EQ(maskNames(session->documents.layout()), (std::vector<QString>{"m", "n", "o"}));
    // Colours hold red in the lowest byte and blue in the highest: 0x00ff00 is green, 0xff0000 is
    // blue.
    EXPECT_EQ(session->documents.layout().Masks[1].Color, 0x00ff00);
    EXPECT_EQ(session->documents.layout().Masks[2].Color, 0xff0000);
    EXPECT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{0, 1, 0, 1, 0}));
    EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("n"));
    EXPECT_EQ(child<UpDownControl>("UpDownMask")->maximum(), 2);
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
}

TEST_F(UndoCommand, UndoingADeletedMaskShowsItsAreasAgain) {
    fiveAreas();
    selectArea(3);
    ASSERT_EQ(session->documents.layout().CurrentMask, 1);
    dialogs.answerMessage(MessageResult::Yes);
    // Closing the dialog without assigning leaves b and d with no mask.
    whenShown<frmAssignAreas>([](frmAssignAreas* dialog) { dialog->close(); });
    click("buttonDeleteMask");
    const auto shown = [this](int x, int y) { return canvas->grab().toImage().pixel(x, y); };
    ASSERT_EQ(shown(155, 100), NoMaskAreaColor);

    undo();
    EXPECT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{0, 1, 0, 1, 0}));
    // Area b is drawn in its mask's colour again, and the area made current is shown.
    EXPECT_EQ(shown(155, 100), qRgb(0, 255, 0));
    EXPECT_EQ(shown(105, 100), CurrentAreaColor);
    // Area 3 was current before the deletion, but the undo makes area 0 current, while the mask
    // box shows the restored n.
    EXPECT_EQ(session->documents.layout().CurrentArea, 0);
    EXPECT_EQ(child<QLineEdit>("Area")->text(), QStringLiteral("a"));
    EXPECT_EQ(child<UpDownControl>("UpDownArea")->value(), 0);
    EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("n"));
}

TEST_F(UndoCommand, RenameIsTakenBack) {
    fiveAreas();
    // Set directly in the record, so the history knows nothing of it and the undo must return to
    // this name, not to "a".
    session->documents.layout().Areas[0].Name = QStringLiteral("alpha");
    showLayout();
    dialogs.answerInput(QStringLiteral("beta"));
    click("buttonRenameArea");
    ASSERT_EQ(session->documents.layout().Areas[0].Name, QStringLiteral("beta"));
    undo();
    EXPECT_EQ(session->documents.layout().Areas[0].Name, QStringLiteral("alpha"));
    EXPECT_EQ(child<QLineEdit>("Area")->text(), QStringLiteral("alpha"));

    dialogs.answerInput(QStringLiteral("gate"));
    click("buttonRenameMask");
    undo();
    EXPECT_EQ(session->documents.layout().Masks[0].Name, QStringLiteral("m"));
    EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("m"));
}

TEST_F(UndoCommand, PasteOfThreeIntoFiveIsTakenBack) {
    fiveAreas();
    session->documents.areaBuffer() = {0, 2, 4};
    // The click that places the copies is queued before Paste is given, since the areas are
    // already there when toolbar() returns.
    QTimer::singleShot(0, window.get(), [this] { left(600, 600); });
    dialogs.answerInput(QStringLiteral("x"));
    toolbar("Paste");
    ASSERT_EQ(session->documents.layout().AreaCount, 8);
    // Index 6 is one of the pasted areas, 5 to 7, and would name nothing after the undo. The undo
    // must put back the buffer as it was when pasting.
    session->documents.areaBuffer() = {6};
    undo();
    EXPECT_EQ(session->documents.layout().AreaCount, 5);
    EXPECT_EQ(child<UpDownControl>("UpDownArea")->maximum(), 4);
    EXPECT_EQ(session->documents.areaBuffer(), (std::vector<std::int16_t>{0, 2, 4}));
    EXPECT_EQ(canvas->grab().toImage().pixel(605, 600), canvas->surface().background());
}

TEST_F(UndoCommand, TranspositionTwiceUndoneOnce) {
    draw().mask("m", 255).area("t", 0, {0, 0, 100, 0, 0, 100, 0, 0});
    showLayout();
    command("mnuTransposition");
    command("mnuTransposition");
    undo();
    // Transposition swaps x and y, so (100, 0) becomes (0, 100). Two of them give the first shape
    // again; with one undone, the swapped shape is left.
    EXPECT_EQ(points(0), (Points{0, 0, 0, 100, 100, 0, 0, 0}));
    EXPECT_EQ(topEvent(), UndoEventType::Transposition);
}

TEST_F(UndoCommand, MaskColourIsTakenBackButWaitsWhileAPolygonIsDrawn) {
    fiveAreas();
    dialogs.answerColor(QColor(1, 2, 3));
    click("cmdColor");
    undo();
    EXPECT_EQ(session->documents.layout().Masks[0].Color, 0x0000ff);
    EXPECT_TRUE(atBaseEvent(session->documents.history()));

    left(600, 600);
    dialogs.answerColor(QColor(1, 2, 3));
    click("cmdColor");
    // Marked as saved after the colour change, so that a refused undo that still altered something
    // would show up as a change.
    session->documents.history().markSaved();
    undo();
    EXPECT_EQ(topEvent(), UndoEventType::MaskColor);
    // QColor(1, 2, 3) is stored with red lowest: 3, 2, 1 from the highest byte down.
    EXPECT_EQ(session->documents.layout().Masks[0].Color, 0x030201);
    // The refused undo changed nothing: the layout is still as saved.
    EXPECT_FALSE(session->documents.ChangeGraphData());
}

TEST_F(UndoCommand, ResizeIsTakenBackOnceTheModeHasEnded) {
    draw().mask("m", 255).square("s", 0, 100, 100);
    showLayout();
    click("cmdResize");
    left(110, 100); // selects the second vertex
    left(300, 300); // and moves it there
    ASSERT_EQ(points(0)[2], 300.0f);
    // Refused while the resize mode is on: the vertex stays at 300 and the event stays on top.
    undo();
    EXPECT_EQ(points(0)[2], 300.0f);
    EXPECT_EQ(topEvent(), UndoEventType::ResizeArea);
    right(); // ends the resize mode
    undo();
    EXPECT_EQ(points(0), (Points{100, 100, 110, 100, 110, 110, 100, 110, 100, 100}));
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
}

TEST_F(UndoCommand, AnInconsistentStackEndsTheProgram) {
    struct Case {
        const char* name;
        UndoKey key;
        int textNumber; // 0: the unrecoverable error
        MessageIcon icon;
    };
    const Case cases[] = {
        {"added vertex without a polygon", AddPointKey{0, 1, 1, 0, 0}, 3020,
         MessageIcon::Exclamation},
        {"polygon start on a cleared record", StartPolygonKey{0, 1, 1}, 0, MessageIcon::Stop},
        {"closing of a cleared record", ClosePolygonKey{}, 0, MessageIcon::Stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        // The event is put on the history with no polygon drawn, so the undo finds a layout that
        // does not match it.
        session->documents.history().Add(c.key);
        // Nothing to save: closing asks nothing.
        session->documents.history().markSaved();
        dialogs.answerMessage(MessageResult::Ok);
        undo();
        EXPECT_EQ(lastAsked().text,
                  c.textNumber
                      ? Text(c.textNumber)
                      : QStringLiteral(" Unrecoverable error: Polygon editing failed. Bye-bye"));
        EXPECT_EQ(lastAsked().title, QStringLiteral("Internal error"));
        EXPECT_EQ(lastAsked().icon, c.icon);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(UndoCommand, AnInconsistentStackEndsTheProgramEvenWhenTheSavePromptIsCancelled) {
    freshWindow();
    // Marks the layout as changed, so that closing the window offers to save.
    session->documents.history().changedWithoutEvent();
    session->documents.history().Add(AddPointKey{0, 1, 1, 0, 0});
    // The answers are used in the order they were queued, so the one for the internal error has to
    // come first.
    dialogs.answerMessage(MessageResult::Ok);     // the internal error
    dialogs.answerMessage(MessageResult::Cancel); // the offer to save the changed layout
    undo();
    EXPECT_TRUE(
        lastAsked().text.startsWith(QStringLiteral("Save changes to the following files:")));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UndoCommand, ARefusedUndoLeavesTheCurrentAreaAndTheDrawing) {
    struct Case {
        const char* name;
        std::function<void()> give;
        UndoEventType refused;
    };
    const Case cases[] = {
        {"delete mask",
         [this] {
             dialogs.answerMessage(MessageResult::Yes);
             whenShown<frmAssignAreas>([](frmAssignAreas* dialog) { dialog->close(); });
             command("mnuDeleteMask");
         },
         UndoEventType::DeleteMask},
        {"assign areas",
         [this] {
             assignFirstAreaToMask(1); // area a leaves mask m for mask n
         },
         UndoEventType::AssignAreas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        fiveAreas();
        // Two clicks start a sixth area, index 5, and leave it open, which is what makes the undo
        // be refused.
        left(400, 400);
        left(400, 500);
        c.give();
        ASSERT_EQ(topEvent(), c.refused);
        undo();
        EXPECT_EQ(topEvent(), c.refused);
        EXPECT_EQ(session->documents.layout().CurrentArea, 5);
        // The next vertex must go to the open polygon. If the refused undo had changed the current
        // area, the click could have ended up in area a.
        left(450, 500);
        EXPECT_EQ(points(0), (Points{100, 100, 110, 100, 110, 110, 100, 110, 100, 100}));
        EXPECT_EQ(points(5), (Points{400, 400, 400, 500, 450, 500}));
        EXPECT_TRUE(window->editor().drawingPolygon());
    }
}

TEST_F(UndoCommand, ReopenedOrShortenedPolygonsShowTheMaskTheyWillGet) {
    struct Case {
        const char* name;
        std::int16_t leftoverMask; // the mask index the area's record held before
        bool reopen;               // undo the closing rather than a vertex
    };
    const Case cases[] = {
        {"leftover index naming no mask", 3, false},
        {"leftover index naming another mask", 1, false},
        {"reopened after the selector moved on", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        fiveAreas();
        // Index 5 is the first record after the five areas and the one that the next polygon
        // takes, so the stale mask index is in it when drawing starts. With three masks, 3 names
        // none.
        session->documents.layout().Areas[5].MaskIndex = c.leftoverMask;
        left(400, 400);
        left(500, 400);
        left(500, 500);
        if (c.reopen) {
            right();
            // Moves the selector to o after the closing, so that the undo has to bring it back to
            // m.
            selectMask(2);
            undo();
        } else {
            undo();
            left(500, 500);
        }
        EXPECT_EQ(child<QLineEdit>("Mask")->text(),
                  maskNames(session->documents.layout())[session->documents.layout().CurrentMask]);
        EXPECT_EQ(child<UpDownControl>("UpDownMask")->value(),
                  session->documents.layout().CurrentMask);
        right();
        EXPECT_EQ(maskNames(session->documents.layout()), (std::vector<QString>{"m", "n", "o"}));
        // The polygon was started while m was current and gets m, whatever the record held before.
        // No mask is added for it, not even for the index 3.
        EXPECT_EQ(session->documents.layout().Areas[5].MaskIndex, 0);
        EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("m"));
    }
}

TEST_F(UndoCommand, UndoOfDeleteAreaPutsItBackIntoTheCopyBuffer) {
    fiveAreas();
    session->documents.areaBuffer() = {4, 2, 1};
    selectArea(2);
    click("DeleteArea");
    // Area 2 is dropped from the buffer and the indices above it move down: 4 becomes 3, 1 stays.
    ASSERT_EQ(session->documents.areaBuffer(), (std::vector<std::int16_t>{3, 1}));
    undo();
    EXPECT_EQ(session->documents.areaBuffer(), (std::vector<std::int16_t>{4, 2, 1}));

    // The only buffered area, deleted and given back.
    session->documents.areaBuffer() = {2};
    // The undo has made area 2 current again, so it is the one deleted here. A buffer that loses
    // its last area holds the single entry AreaBufferEmpty and is not an empty vector.
    click("DeleteArea");
    ASSERT_EQ(session->documents.areaBuffer(), std::vector<std::int16_t>{AreaBufferEmpty});
    undo();
    EXPECT_EQ(session->documents.areaBuffer(), std::vector<std::int16_t>{2});
}

TEST_F(UndoCommand, AssigningOnlyTheOrphansOfADeletedMaskIsUndoneWithTheDeletion) {
    fiveAreas();
    selectMask(1);
    dialogs.answerMessage(MessageResult::Yes);
    whenShown<frmAssignAreas>([](frmAssignAreas* dialog) {
        // Areas b and d, left without a mask, go to mask m, shown first.
        assignOrphans(dialog);
        pressOk(dialog);
    });
    click("buttonDeleteMask");
    ASSERT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{0, 0, 0, 0, 0}));
    // Areas that had no mask when the dialog opened are not recorded by it: one event.
    EXPECT_EQ(session->documents.history().TopNumber(), 2);
    EXPECT_EQ(topEvent(), UndoEventType::DeleteMask);
    undo();
    EXPECT_EQ(maskNames(session->documents.layout()), (std::vector<QString>{"m", "n", "o"}));
    EXPECT_EQ(maskIndices(session->documents.layout()), (std::vector<std::int16_t>{0, 1, 0, 1, 0}));
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
}

TEST_F(UndoCommand, UndoingAVertexLeavesNoPixelOfItsEdge) {
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after reopening" : "while drawing");
        freshWindow();
        left(100, 100);
        left(300, 130);
        left(330, 300);
        left(120, 280);
        if (reopened) {
            right();
            undo();
        }
        // Draws a rubber band from (120, 280), the vertex about to be removed, which the undo has
        // to clear away too.
        QTest::mouseMove(canvas, QPoint(400, 400));
        undo();
        QTest::mouseMove(canvas, QPoint(420, 380));
        QTest::mouseMove(canvas, QPoint(200, 200));
        ASSERT_EQ(points(0).size(), 6u);
        // The removed vertex and the edge to it are gone, the rubber band runs from (330, 300).
        const QImage shown = canvas->grab().toImage();
        const QRgb background = canvas->surface().background();
        // (225, 290) is the middle of the removed edge from (330, 300) to (120, 280); the other
        // two points are the vertex and the pixel beside it.
        for (const QPoint at : {QPoint(120, 280), QPoint(225, 290), QPoint(121, 280)})
            EXPECT_EQ(shown.pixel(at), background) << at.x() << "," << at.y();
        // (265, 250) is the middle of the line from (330, 300), now the last vertex, to the mouse
        // at (200, 200).
        EXPECT_NE(shown.pixel(265, 250), background);
    }
}
