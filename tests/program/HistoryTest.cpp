/*
 * Exercises undo and redo over the one history that route and layout edits share, using a new
 * HistoryDocument for each case. Tests make edits, then compare the text of the documents' state,
 * their names or their file bytes before and after walking the history back and forth. Between
 * them they cover single events, mixed sequences, a refused undo, table records overwritten by an
 * undo, and the layout's changed mark. Cases with preparatory edits keep them apart from the event
 * under test, or count the events to take back.
 */
#include "layout/History.h"

#include "HistoryDocument.h"
#include "layout/AreaAssignment.h"
#include "layout/AreaBuffer.h"
#include "layout/AreaCommands.h"
#include "layout/MaskCommands.h"
#include "support/RouteSteps.h"

#include <functional>
#include <gtest/gtest.h>

using namespace crosmel;

// Takes each kind of event through undo, redo and undo again, and expects the same two states to
// alternate. A new kind of event can be covered by one more row, as long as its second function
// pushes exactly one event.
TEST(History, EveryEventIsPutBackAsItsDoingLeftIt) {
    struct Case {
        const char* name;
        std::function<void(HistoryDocument&)> before;
        std::function<void(HistoryDocument&)> doing; // pushes one event
    };
    const auto none = [](HistoryDocument&) {};
    // Three events, a start and two added points, which leave the polygon open. The closing click
    // is then the single event of its own row.
    const auto threeVertices = [](HistoryDocument& t) {
        t.left(600, 600);
        t.left(700, 600);
        t.left(700, 700);
    };
    const Case cases[] = {
        {"start polygon", none, [](HistoryDocument& t) { t.left(600, 600); }},
        {"add point", [](HistoryDocument& t) { t.left(600, 600); },
         [](HistoryDocument& t) { t.left(700, 600); }},
        {"close polygon", threeVertices, [](HistoryDocument& t) { t.right(); }},
        {"delete area", [](HistoryDocument& t) { t.selectArea(2); },
         [](HistoryDocument& t) { DeleteArea(t.edit, false); }},
        {"delete mask", [](HistoryDocument& t) { t.selectMask(1); },
         [](HistoryDocument& t) { deleteMask(t.edit); }},
        {"assign areas", none,
         [](HistoryDocument& t) {
             // Area 0 is given mask 2, and nothing reaches the layout or the history until
             // apply().
             AreaAssignment assignment(t.layout);
             assignment.giveMask(0, 2);
             assignment.apply(t.layout, t.undo);
         }},
        {"rename area", none,
         [](HistoryDocument& t) { renameArea(t.edit, 3, QStringLiteral("beta")); }},
        {"rename mask", none,
         [](HistoryDocument& t) { renameMask(t.edit, 2, QStringLiteral("Poly")); }},
        {"transposition", none, [](HistoryDocument& t) { transposition(t.edit, false); }},
        {"resize area", [](HistoryDocument& t) { t.selectArea(1); },
         [](HistoryDocument& t) {
             // Beginning the mode, moving the vertex and leaving the mode count as one event
             // together, so a single undo has to take back the whole resize.
             beginResizeArea(t.edit);
             t.editor.beginResize();
             t.left(160, 100); // selects the second vertex
             t.left(300, 300); // moves it
             t.right();        // ends the resize mode
         }},
        {"paste areas",
         [](HistoryDocument& t) {
             // The buffer names the areas to paste by index, here the first and the fourth.
             t.buffer = {0, 3};
         },
         [](HistoryDocument& t) { pasteAreas(t.edit, 500, 500, QStringLiteral("x")); }},
        {"mask colour", [](HistoryDocument& t) { t.selectMask(2); },
         [](HistoryDocument& t) { changeMaskColor(t.edit, 0x123456); }},
        {"insert line", [](HistoryDocument& t) { t.documents.selectLine(1); },
         [](HistoryDocument& t) { t.documents.insertStep(oxidation("New", "1")); }},
        {"edit line", [](HistoryDocument& t) { t.documents.selectLine(2); },
         [](HistoryDocument& t) { t.documents.editSelectedStep(oxidation("New", "1")); }},
        {"delete line", [](HistoryDocument& t) { t.documents.selectLine(0); },
         [](HistoryDocument& t) { t.documents.deleteSelectedStep(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryDocument t;
        c.before(t);
        // Read after the preparation, so that its events are left out of the count: the three
        // vertices of the closing row are already in this number.
        const std::int64_t pushed = t.undo.TopNumber();
        c.doing(t);
        ASSERT_EQ(t.undo.TopNumber(), pushed + 1);
        const std::vector<std::string> done = t.state();

        ASSERT_TRUE(t.undoTop().undone);
        const std::vector<std::string> undone = t.state();
        // Guards the comparisons around it. If state() did not show what the event changed, the
        // later equalities would hold even for an undo that did nothing.
        ASSERT_NE(undone, done);
        ASSERT_TRUE(t.redoOnce().redone);
        EXPECT_EQ(t.state(), done);
        // The one undone event has been put back, so nothing may remain to redo.
        EXPECT_EQ(t.undo.redoItem(), nullptr);
        // A second undo shows that redo has also left the event itself able to be undone again,
        // not just the documents looking right.
        ASSERT_TRUE(t.undoTop().undone);
        EXPECT_EQ(t.state(), undone);
    }
}

// Mixes two route edits with two layout edits and expects a single order for both, with no
// separate history for either document.
TEST(History, RouteAndLayoutEventsComeBackInTheOrderTheyWereMade) {
    HistoryDocument d;
    const RouteList& route = d.documents.route();
    LayoutEdit& edit = d.edit;
    const LayoutModel& layout = d.layout;
    const Stack& undo = d.undo;
    const auto undoTop = [&d] { return d.undoTop(); };
    const auto redoOnce = [&d] { return d.redoOnce(); };
    d.documents.selectLine(0);
    d.documents.deleteSelectedStep();
    renameArea(edit, 0, QStringLiteral("alpha"));
    // The new step goes in ahead of the selected line: with B and C left, selecting index 1 puts
    // New between them, and C is renumbered from 2 to 3.
    d.documents.selectLine(1);
    d.documents.insertStep(oxidation("New", "1"));
    transposition(edit, false);
    // One text that shows the four edits: the lines, the first area's name and the x of its second
    // vertex, which the transposition takes from 110 to 100.
    const auto now = [&] {
        return route.lines.join(u'|').toStdString() + " " + layout.Areas[0].Name.toStdString() +
               " " + std::to_string(layout.Areas[0].Points[2]);
    };
    // Entry i is the state after i events, so states[0] is the loaded document and states[4] the
    // end of the edits. Undoing therefore runs from 3 down to 0 and redoing from 1 up to 4.
    const std::string states[] = {
        "1 OXID A 1|2 OXID B 1|3 OXID C 1 a 110.000000",
        "1 OXID B 1|2 OXID C 1 a 110.000000",
        "1 OXID B 1|2 OXID C 1 alpha 110.000000",
        "1 OXID B 1|2 OXID New 1|3 OXID C 1 alpha 110.000000",
        "1 OXID B 1|2 OXID New 1|3 OXID C 1 alpha 100.000000",
    };
    ASSERT_EQ(now(), states[4]);
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(undoTop().undone);
        EXPECT_EQ(now(), states[i]);
    }
    EXPECT_TRUE(undoTop().nothingToUndo);
    // The menu text counts lines from one, while selectLine(0) counted from zero. After undoing
    // everything, the next redo is the first event made.
    EXPECT_EQ(redoEntryText(undo, layout), QStringLiteral("Redo delete line 1"));
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(redoOnce().redone);
        EXPECT_EQ(now(), states[i]);
    }
    EXPECT_FALSE(redoOnce().redone);
    EXPECT_EQ(undoEntryText(undo, layout), QStringLiteral("Undo transposition"));
}

// The colour change is pushed while a polygon is still open, and undo declines to take it back.
// The event must then stay on top of the history and not move over to the redo side, so the redo
// entry has no event to name.
TEST(History, ARefusedUndoLeavesNothingToRedo) {
    HistoryDocument d;
    d.left(600, 600); // a polygon is being drawn
    changeMaskColor(d.edit, 0x123456);
    const UndoResult refused = d.undoTop();
    EXPECT_FALSE(refused.undone);
    EXPECT_EQ(d.undo.Item()->EventType(), UndoEventType::MaskColor);
    EXPECT_EQ(d.undo.redoItem(), nullptr);
    EXPECT_EQ(redoEntryText(d.undo, d.layout), QStringLiteral("Redo"));
}

// Undoing an event lower in the history may write over the table's records above the count
// (an undone deletion moves the later areas up by one, an undone import puts the old layout
// back), where the events above it had left the areas they made.
TEST(History, UndoAllThenRedoAllGivesBackWhatEveryEventMade) {
    struct Case {
        const char* name;
        std::function<void(HistoryDocument&)> edits;
    };
    const auto deleteAreaC = [](HistoryDocument& d) {
        d.selectArea(2);
        // A failed ASSERT in a lambda leaves just the lambda. The test goes on with the edits
        // after it, so later failures may follow from this one.
        ASSERT_TRUE(DeleteArea(d.edit, false));
    };
    const auto pasteAB = [](HistoryDocument& d) {
        d.buffer = {0, 1};
        ASSERT_TRUE(pasteAreas(d.edit, 600, 600, QStringLiteral("x")));
    };
    const auto triangle = [](HistoryDocument& d) {
        d.left(600, 600);
        d.left(700, 600);
        d.left(700, 700);
        d.right();
    };
    const Case cases[] = {
        {"paste after a deletion",
         [&](HistoryDocument& d) {
             // Deleting one of five areas leaves four, so the pasted pair takes records 4 and 5.
             // Undoing the deletion then moves the last area back into record 4, over the first
             // pasted one, and redo has to bring that one back all the same.
             deleteAreaC(d);
             pasteAB(d);
         }},
        {"triangle after a deletion",
         [&](HistoryDocument& d) {
             deleteAreaC(d);
             triangle(d);
         }},
        {"paste after an import",
         [&](HistoryDocument& d) {
             LayoutModel chip;
             // Two squares, because the paste that follows takes areas 0 and 1 of the imported
             // layout.
             LayoutBuilder(chip)
                 .mask("p", 0x808080)
                 .square("g", 0, 400, 400)
                 .square("h", 0, 450, 400);
             d.importLayout(chip);
             pasteAB(d);
         }},
        {"triangle after an import",
         [&](HistoryDocument& d) {
             LayoutModel chip;
             // The import leaves one area, so the triangle becomes record 1. Undoing the import
             // puts the five old areas back, the second of them over the triangle's record.
             LayoutBuilder(chip).mask("p", 0x808080).square("g", 0, 400, 400);
             d.importLayout(chip);
             triangle(d);
         }},
    };
    // The names first, which say at a glance what went wrong.
    const auto names = [](const LayoutModel& layout) {
        const std::vector<QString> all = areaNames(layout);
        return QStringList(all.begin(), all.end()).join(u' ').toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryDocument d;
        const std::string start = d.layoutFile();
        c.edits(d);
        const std::string namesAtEnd = names(d.layout);
        const std::vector<std::string> end = d.state();
        // Counts the undos that succeeded, so that redo is asked for exactly as many. If undo
        // stopped early, the comparison with the starting bytes would show it.
        int undone = 0;
        while (d.undoTop().undone)
            ++undone;
        EXPECT_EQ(d.layoutFile(), start);
        for (int i = 0; i < undone; ++i)
            ASSERT_TRUE(d.redoOnce().redone);
        EXPECT_EQ(names(d.layout), namesAtEnd);
        EXPECT_EQ(d.state(), end);
    }
}

TEST(History, TheLayoutCountsAsChangedExactlyWhileItIsNotAtItsSavedPosition) {
    struct Case {
        const char* name;
        std::function<void(HistoryDocument&)> edit;
        bool changed;
    };
    // Four events: the start, two more vertices and the closing. This is why the cases below undo
    // four times to get back to where the triangle began.
    const auto triangle = [](HistoryDocument& d, float x) {
        d.left(x, 600);
        d.left(x + 100, 600);
        d.left(x + 100, 700);
        d.right();
    };
    const auto undoTimes = [](HistoryDocument& d, int times) {
        for (int i = 0; i < times; ++i)
            d.undoTop();
    };
    const Case cases[] = {
        {"a triangle drawn and undone",
         [&](HistoryDocument& d) { triangle(d, 600), undoTimes(d, 4); }, false},
        {"a triangle saved and undone",
         [&](HistoryDocument& d) {
             triangle(d, 600);
             d.undo.markSaved();
             undoTimes(d, 4);
         },
         true},
        {"a triangle saved, undone and another drawn",
         [&](HistoryDocument& d) {
             triangle(d, 600);
             // The history is four events deep here and again after the second triangle. Depth
             // alone would take the two for the same position, yet the saved one was lost when the
             // new triangle replaced the undone events.
             d.undo.markSaved();
             undoTimes(d, 4);
             triangle(d, 400);
         },
         true},
        // The first area of a layout without masks gets a mask of its own, which no undo takes.
        {"the closing's own mask survives the closing's undo",
         [&](HistoryDocument& d) {
             // Leaves a layout without masks and then tells the editor. Closing the triangle adds
             // a mask outside the event, so after four undos the mask is still there and the
             // layout differs from the saved one.
             d.documents.renewLayout();
             d.editor.layoutEmptied();
             triangle(d, 600);
             undoTimes(d, 4);
         },
         true},
        {"a vertex moved after saving in a resize mode",
         [&](HistoryDocument& d) {
             d.selectArea(0);
             ASSERT_TRUE(beginResizeArea(d.edit));
             d.editor.beginResize();
             // The save falls inside the resize mode, whose moves push no event of their own. The
             // move below must mark the layout as changed even so.
             d.undo.markSaved();
             // A copy, so that the second click is still reckoned from the vertex's original
             // place, whatever the editor does to the area in between.
             const std::vector<float> points = d.layout.Areas[0].Points;
             d.left(points[2], points[3]); // selects the second vertex
             d.left(points[2] + 50, points[3] + 20);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryDocument d;
        c.edit(d);
        EXPECT_EQ(d.documents.ChangeGraphData(), c.changed);
    }
}
