/*
 * Pushes events of many kinds onto one undo stack, steps back and forth through it, and compares
 * the resulting state as text. One struct owns the layout, route, view and stack, and the editor
 * and the commands work on those same objects. The first test takes a table of events one at a
 * time, the second mixes route and layout events in a single history, and the third has an undo
 * turned down. Layout commands push their own event, while a route change returns an edit that has
 * to be pushed separately.
 */
#include "layout/History.h"

#include "canvas/PolygonEditor.h"
#include "canvas/UndoCommand.h"
#include "layout/AreaAssignment.h"
#include "layout/AreaBuffer.h"
#include "layout/AreaCommands.h"
#include "layout/MaskCommands.h"
#include "layout/TopFile.h"
#include "support/LayoutBuilder.h"
#include "support/RouteSteps.h"
#include "surface/CanvasInput.h"

#include <functional>
#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// The history exercised without any window: the model's commands push, undoTopEvent takes
// back and redoLast puts back, over three masks, five areas and a route of three lines.
struct Document {
    Document()
        : canvas(800, 800), editor(layout, undo, view, indicators, canvas, pickedX, pickedY) {
        // The layout must be filled before layoutLoaded runs, because that call sets the
        // indicators' texts and ranges from it. It leaves the undo stack as it is.
        LayoutBuilder(layout).fiveSquaresOnThreeMasks();
        editor.layoutLoaded();
    }

    // Makes the area, and its mask, current as the area selector does.
    void selectArea(int area) { editor.selectArea(area); }
    void selectMask(int mask) { editor.selectMask(mask); }

    UndoResult undoTop() { return undoTopEvent(editor, edit, route, undoView); }

    // redoLast is given neither the editor nor the view, so a drawing state or a view that belongs
    // to the event comes back in the result. Without applying them here, the snapshot after a redo
    // could differ from the one taken after the doing.
    RedoResult redoOnce() {
        const RedoResult result = redoLast(edit, route);
        if (result.drawing)
            editor.restoreDrawingState(*result.drawing);
        if (result.view)
            view = result.view->view;
        return result;
    }

    void left(float x, float y) { editor.mousePressed(LeftButton, x, y); }
    // The position does not matter: a right click adds no vertex, it only closes the polygon or
    // ends a mode.
    void right() { editor.mousePressed(RightButton, 1, 1); }
    // Only records the edit. The step functions have already changed the route by the time they
    // return it.
    void routeEdit(const RouteEdit& routeEdit) { undo.Add(RouteEditKey{routeEdit}); }

    // Everything an undo or redo may change, as comparable text.
    std::vector<std::string> state() const {
        std::vector<std::string> parts;
        const Result<QByteArray> bytes = topFileBytes(layout);
        // The saved file's bytes stand for the layout's content; hex keeps them printable when a
        // comparison fails. std::get throws if the result holds no bytes.
        parts.push_back(std::get<QByteArray>(bytes).toHex().toStdString());
        parts.push_back(route.lines.join(u'|').toStdString() + " / " +
                        std::to_string(route.selected));
        parts.push_back(QStringLiteral("area %1 of %2, mask %3 of %4, present %5, changed %6")
                            .arg(layout.CurrentArea)
                            .arg(layout.AreaCount)
                            .arg(layout.CurrentMask)
                            .arg(layout.MaskCount)
                            .arg(layout.GraphDataPresent)
                            .arg(layout.ChangeGraphData)
                            .toStdString());
        parts.push_back(QStringLiteral("%1 %2/%3 %4 | %5 %6/%7 %8")
                            .arg(indicators.areaText)
                            .arg(indicators.area.value)
                            .arg(indicators.area.maximum)
                            .arg(indicators.area.enabled)
                            .arg(indicators.maskText)
                            .arg(indicators.mask.value)
                            .arg(indicators.mask.maximum)
                            .arg(indicators.areaTextEnabled)
                            .toStdString());
        // Tells an open polygon from a closed one, which a comparison of the layout alone need not
        // show.
        parts.push_back(std::to_string(editor.drawingPolygon()) + " " +
                        std::to_string(editor.lastPointIndex()));
        std::string copied;
        for (const std::int16_t b : buffer)
            copied += std::to_string(b) + " ";
        parts.push_back(copied);
        parts.push_back(std::to_string(view.ViewScale) + " " + std::to_string(view.OffsetX));
        return parts;
    }

    LayoutModel layout;
    Indicators indicators;
    Stack undo = newUndoStack();
    std::vector<std::int16_t> buffer{AreaBufferEmpty};
    // Works on the members above rather than on copies, so a test can set buffer or read undo
    // directly and see what the commands see.
    LayoutEdit edit{layout, indicators, undo, buffer};
    // With scale 1 and no offset, canvas and layout coordinates coincide: left(600, 600) puts a
    // vertex at (600, 600).
    CanvasView view{0.0f, 0.0f, 800.0f, 800.0f, 1.0f};
    DrawingSurface canvas;
    float pickedX = 0.0f;
    float pickedY = -1.0f;
    PolygonEditor editor;
    // The selection is a zero-based index and -1 means no line, so tests select a line before they
    // replace or delete one.
    RouteList route{{"1 OXID A 1", "2 OXID B 1", "3 OXID C 1"}, -1};
    // Both lambdas capture this, so a copied Document would still read and scale the view of the
    // first one.
    UndoView undoView{view,
                      [this] {
                          return ViewState{view, {}, {}};
                      },
                      [this](float scale) { view.ViewScale = scale; }};
};

} // namespace

TEST(History, EveryEventIsPutBackAsItsDoingLeftIt) {
    struct Case {
        const char* name;
        std::function<void(Document&)> before;
        std::function<void(Document&)> doing; // pushes one event
    };
    const auto none = [](Document&) {};
    // A right click closes a polygon only once it has three vertices, so the closing case needs
    // all of these first.
    const auto threeVertices = [](Document& t) {
        t.left(600, 600);
        t.left(700, 600);
        t.left(700, 700);
    };
    const Case cases[] = {
        {"start polygon", none, [](Document& t) { t.left(600, 600); }},
        {"add point", [](Document& t) { t.left(600, 600); }, [](Document& t) { t.left(700, 600); }},
        {"close polygon", threeVertices, [](Document& t) { t.right(); }},
        {"delete area", [](Document& t) { t.selectArea(2); },
         [](Document& t) { DeleteArea(t.edit, false); }},
        {"delete mask", [](Document& t) { t.selectMask(1); },
         [](Document& t) { deleteMask(t.edit); }},
        {"assign areas", none,
         [](Document& t) {
             AreaAssignment assignment(t.layout);
             assignment.giveMask(0, 2);
             // Pushes the single event of this case. The flag below is part of state(), so it has
             // to be set before the snapshot that the redo must match.
             assignment.finish(true, t.undo);
             t.layout.ChangeGraphData = true; // as the command marks it
         }},
        {"rename area", none, [](Document& t) { renameArea(t.edit, 3, QStringLiteral("beta")); }},
        {"rename mask", none, [](Document& t) { renameMask(t.edit, 2, QStringLiteral("Poly")); }},
        {"transposition", none, [](Document& t) { transposition(t.edit, false); }},
        {"resize area", [](Document& t) { t.selectArea(1); },
         [](Document& t) {
             // Selecting and moving vertices in resize mode pushes nothing, so the whole resize
             // counts as the one event a case may push.
             beginResizeArea(t.edit);
             t.editor.beginResize();
             t.left(160, 100); // selects the second vertex
             t.left(300, 300); // moves it
             t.right();        // ends the resize mode
         }},
        {"paste areas",
         [](Document& t) {
             t.buffer = {0, 3};
         },
         [](Document& t) { pasteAreas(t.edit, 500, 500, QStringLiteral("x")); }},
        {"mask colour", [](Document& t) { t.selectMask(2); },
         [](Document& t) { changeMaskColor(t.edit, 0x123456); }},
        {"insert line", [](Document& t) { t.route.selected = 1; },
         [](Document& t) { t.routeEdit(insertStep(t.route, oxidation("New", "1"))); }},
        {"edit line", [](Document& t) { t.route.selected = 2; },
         [](Document& t) { t.routeEdit(*replaceSelectedStep(t.route, oxidation("New", "1"))); }},
        {"delete line", [](Document& t) { t.route.selected = 0; },
         [](Document& t) { t.routeEdit(*deleteSelectedStep(t.route)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document t;
        c.before(t);
        // Read after the preparation, which may push events itself: for "close polygon" three
        // clicks come first, and only the right click may raise the number by one.
        const std::int64_t pushed = t.undo.TopNumber();
        c.doing(t);
        ASSERT_EQ(t.undo.TopNumber(), pushed + 1);
        const std::vector<std::string> done = t.state();

        ASSERT_TRUE(t.undoTop().undone);
        const std::vector<std::string> undone = t.state();
        // Guards the case itself: an event whose effect state() does not show would pass the
        // comparisons below without testing anything.
        ASSERT_NE(undone, done);
        ASSERT_TRUE(t.redoOnce().redone);
        EXPECT_EQ(t.state(), done);
        EXPECT_EQ(t.undo.redoItem(), nullptr);
        // A second undo shows that the redo put back the event too, with all it needs to be taken
        // back again.
        ASSERT_TRUE(t.undoTop().undone);
        EXPECT_EQ(t.state(), undone);
    }
}

TEST(History, RouteAndLayoutEventsComeBackInTheOrderTheyWereMade) {
    Document d;
    RouteList& route = d.route;
    LayoutEdit& edit = d.edit;
    const LayoutModel& layout = d.layout;
    const Stack& undo = d.undo;
    const auto routeEdit = [&d](const RouteEdit& e) { d.routeEdit(e); };
    const auto undoTop = [&d] { return d.undoTop(); };
    const auto redoOnce = [&d] { return d.redoOnce(); };
    route.selected = 0;
    routeEdit(*deleteSelectedStep(route));
    renameArea(edit, 0, QStringLiteral("alpha"));
    route.selected = 1;
    routeEdit(insertStep(route, oxidation("New", "1")));
    transposition(edit, false);
    const auto now = [&] {
        // Points holds x and y in turn, so index 2 is the second vertex's x: 110 before the
        // transposition and 100 after it.
        return route.lines.join(u'|').toStdString() + " " + layout.Areas[0].Name.toStdString() +
               " " + std::to_string(layout.Areas[0].Points[2]);
    };
    // states[i] is what now() gives after the first i events, so the undo loop walks down from 3
    // and the redo loop up from 1.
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
    // All four events are back, so a fifth undo finds nothing, and the next redo is the oldest
    // event, whose text counts lines from 1.
    EXPECT_TRUE(undoTop().nothingToUndo);
    EXPECT_EQ(redoEntryText(undo, layout), QStringLiteral("Redo delete line 1"));
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(redoOnce().redone);
        EXPECT_EQ(now(), states[i]);
    }
    EXPECT_FALSE(redoOnce().redone);
    EXPECT_EQ(undoEntryText(undo, layout), QStringLiteral("Undo transposition"));
}

TEST(History, ARefusedUndoLeavesNothingToRedo) {
    Document d;
    d.left(600, 600); // a polygon is being drawn
    // The table above undoes this kind of event with no polygon open; here the open one makes the
    // undo refuse.
    changeMaskColor(d.edit, 0x123456);
    const UndoResult refused = d.undoTop();
    EXPECT_FALSE(refused.undone);
    // The refused event stays on top, so it can still be undone later, and the redo entry names no
    // event.
    EXPECT_EQ(d.undo.Item()->EventType(), UndoEventType::MaskColor);
    EXPECT_EQ(d.undo.redoItem(), nullptr);
    EXPECT_EQ(redoEntryText(d.undo, d.layout), QStringLiteral("Redo"));
}
