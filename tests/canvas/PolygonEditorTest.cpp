#include "canvas/PolygonEditor.h"

#include "canvas/CanvasColors.h"
#include "canvas/MarkContrast.h"
#include "layout/AreaBuffer.h"
#include "layout/LayoutUndo.h"
#include "layout/StatusTexts.h"
#include "surface/CanvasInput.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <string>

using namespace crosmel;

namespace {

using Points = std::vector<float>;

class PolygonEditorTest : public ::testing::Test {
protected:
    PolygonEditorTest()
        : canvas(400, 300), editor(layout, undo, view, indicators, canvas, pickedX, pickedY) {
        canvas.setBackground(Background);
        canvas.clear();
    }

    std::optional<QString> left(float x, float y) { return editor.mousePressed(LeftButton, x, y); }
    void right(float x, float y) { editor.mousePressed(RightButton, x, y); }
    // Draws and closes a polygon; `name` is typed into the area box while drawing.
    void polygon(const Points& vertices, const QString& name = QString()) {
        for (std::size_t i = 0; i < vertices.size(); i += 2) {
            left(vertices[i], vertices[i + 1]);
            if (i == 0)
                indicators.areaText = name;
        }
        right(0.0f, 0.0f);
    }
    const Points& points(int area) const { return layout.Areas[area].Points; }
    std::vector<UndoEventType> events() const {
        std::vector<UndoEventType> types;
        Stack copy = undo;
        while (copy.Item() != nullptr && copy.Item()->EventType() != UndoEventType::Base) {
            types.insert(types.begin(), copy.Item()->EventType());
            copy.Delete();
        }
        return types;
    }
    // The square (100, 100) (200, 100) (200, 200) (100, 200), closed, in resize mode.
    void resizeSquare() {
        polygon({100, 100, 200, 100, 200, 200, 100, 200});
        editor.beginResize();
    }
    QRgb at(int x, int y) { return canvas.image().pixel(x, y); }

    static constexpr QRgb Background = qRgb(212, 208, 200);
    LayoutModel layout;
    Stack undo = newUndoStack();
    CanvasView view{0.0f, 0.0f, 400.0f, 300.0f, 1.0f};
    Indicators indicators;
    DrawingSurface canvas;
    float pickedX = 0.0f;
    float pickedY = -1.0f;
    PolygonEditor editor;
};

} // namespace

TEST_F(PolygonEditorTest, DrawsAndClosesAnAreaWithItsEvents) {
    left(0, 0);
    EXPECT_TRUE(editor.drawingPolygon());
    EXPECT_FALSE(indicators.area.enabled);
    EXPECT_TRUE(indicators.areaTextEnabled);
    EXPECT_EQ(indicators.area.maximum, 0);
    EXPECT_TRUE(layout.GraphDataPresent);
    EXPECT_FALSE(undo.atSavedState());
    left(100, 0);
    left(100, 100);
    right(5, 5);
    EXPECT_FALSE(editor.drawingPolygon());
    EXPECT_EQ(points(0), (Points{0, 0, 100, 0, 100, 100, 0, 0}));
    EXPECT_EQ(layout.AreaCount, 1);
    EXPECT_EQ(editor.lastPointIndex(), 4);
    EXPECT_EQ(events(),
              (std::vector<UndoEventType>{UndoEventType::StartPolygon, UndoEventType::AddPoint,
                                          UndoEventType::AddPoint, UndoEventType::ClosePolygon}));
    const auto& close = std::get<ClosePolygonKey>(undo.Item()->key);
    EXPECT_EQ(close.area, 0);
    EXPECT_EQ(close.lastX, 100.0f);
    EXPECT_EQ(close.lastY, 100.0f);
    EXPECT_EQ(close.firstX, 0.0f);
    EXPECT_EQ(close.view.ViewWidth, 400.0f);
    undo.Delete();
    const auto& added = std::get<AddPointKey>(undo.Item()->key);
    EXPECT_EQ((Points{added.x, added.y, added.previousX, added.previousY}),
              (Points{100, 100, 100, 0}));
    // The first area of a layout without masks gets the mask "1" and the name "1".
    EXPECT_EQ(layout.MaskCount, 1);
    EXPECT_EQ(layout.Masks[0].Name, QStringLiteral("1"));
    EXPECT_EQ(layout.Areas[0].MaskIndex, 0);
    EXPECT_EQ(layout.Areas[0].Name, QStringLiteral("1"));
    EXPECT_EQ(indicators.maskText, QStringLiteral("1"));
    EXPECT_EQ(indicators.areaText, QStringLiteral("1"));
    EXPECT_TRUE(indicators.area.enabled);
    EXPECT_FALSE(indicators.areaTextEnabled);
    EXPECT_EQ(indicators.mask.maximum, 0);
    EXPECT_EQ(polygonStatusText(layout), QStringLiteral("Mask:1 of 1 Area:1 of 1"));
    // Painted: the closed area in red.
    EXPECT_EQ(at(50, 0), CurrentAreaColor);
}

TEST_F(PolygonEditorTest, ClicksAreConvertedWithTheView) {
    view = CanvasView{100.0f, 200.0f, 400.0f, 300.0f, 0.5f};
    polygon({0, 0, 100, 0, 100, 100});
    EXPECT_EQ(points(0), (Points{100, 200, 300, 200, 300, 400, 100, 200}));
}

TEST_F(PolygonEditorTest, RefusesAnEdgeThatCrossesThePolygon) {
    struct Case {
        const char* name;
        float x, y;
        bool accepted;
    };
    const Case cases[] = {
        {"crosses the first edge", 150, 50, false},
        {"outside, crossing nothing", 50, 150, true},
        {"on the first vertex", 100, 100, true},
        {"through the middle", 250, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyLayout(layout);
        undo = newUndoStack();
        editor.layoutEmptied();
        for (const auto& [x, y] : {std::pair{100, 100}, {200, 100}, {200, 200}, {100, 200}})
            left(static_cast<float>(x), static_cast<float>(y));
        const std::size_t before = events().size();
        left(c.x, c.y);
        EXPECT_EQ(editor.lastPointIndex(), c.accepted ? 8 : 6);
        EXPECT_EQ(points(0).size(), c.accepted ? 10u : 8u);
        EXPECT_EQ(events().size(), before + (c.accepted ? 1 : 0));
    }
}

TEST_F(PolygonEditorTest, RightClicksNeedThreeVertices) {
    left(10, 10);
    left(50, 10);
    right(0, 0);
    editor.mousePressed(MiddleButton, 0, 0);
    EXPECT_TRUE(editor.drawingPolygon());
    EXPECT_EQ(points(0).size(), 4u);
    left(50, 50);
    right(0, 0);
    EXPECT_FALSE(editor.drawingPolygon());
    // After closing, a right click only repaints.
    right(0, 0);
    EXPECT_EQ(events().size(), 4u);
}

TEST_F(PolygonEditorTest, NamesAreasAndKeepsTheirMask) {
    polygon({10, 10, 50, 10, 50, 50});
    polygon({60, 10, 90, 10, 90, 50});
    polygon({10, 60, 50, 60, 50, 90}, QStringLiteral("gate"));
    polygon({60, 60, 90, 60, 90, 90}, QStringLiteral("gate"));
    layout.Areas[0].Name = QStringLiteral("5");
    polygon({110, 10, 150, 10, 150, 50});
    std::vector<QString> names;
    for (int i = 0; i < layout.AreaCount; ++i)
        names.push_back(layout.Areas[i].Name);
    EXPECT_EQ(names, (std::vector<QString>{"5", "2", "gate", "gate1", "6"}));
    EXPECT_EQ(layout.MaskCount, 1);

    // The mask chosen in the selector is the next area's mask; no mask is added.
    layout.Masks[1].Name = QStringLiteral("poly");
    layout.MaskCount = 2;
    layout.CurrentMask = 1;
    indicators.maskText = QStringLiteral("poly");
    polygon({110, 60, 150, 60, 150, 90});
    EXPECT_EQ(layout.MaskCount, 2);
    EXPECT_EQ(layout.Areas[5].MaskIndex, 1);
}

TEST_F(PolygonEditorTest, AMaskWithoutANameIsStillTheClosedAreasMask) {
    // A full mask table whose current mask has no name: no mask is added for the area.
    layout.MaskCount = MaxMasks;
    layout.CurrentMask = 3;
    polygon({10, 10, 50, 10, 50, 50});
    EXPECT_FALSE(editor.drawingPolygon());
    EXPECT_EQ(layout.MaskCount, MaxMasks);
    EXPECT_EQ(layout.Areas[0].MaskIndex, 3);
    EXPECT_EQ(layout.Areas[0].Name, QStringLiteral("1"));
}

TEST_F(PolygonEditorTest, RefusesToStartWhenTheAreaTableIsFull) {
    layout.AreaCount = MaxAreas;
    const auto message = left(10, 10);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->contains(QStringLiteral("10001")));
    EXPECT_FALSE(editor.drawingPolygon());
    EXPECT_EQ(layout.AreaCount, MaxAreas);
    EXPECT_TRUE(atBaseEvent(undo));
    EXPECT_FALSE(indicators.areaTextEnabled);
}

TEST_F(PolygonEditorTest, RefusesVerticesOutsideTheLayoutPlane) {
    struct Case {
        const char* name;
        Points before; // vertices placed first, in layout units
        float x, y;
        bool accepted;
    };
    const Case cases[] = {
        {"a start past the right edge", {}, 10560, 100, false},
        {"a start on the right edge", {}, 10000, 100, true},
        {"a start above the plane", {}, 100, -0.5f, false},
        {"a vertex past the bottom edge", {9000, 9000, 9900, 9000}, 9900, 10000.5f, false},
        {"a vertex on the corner", {9000, 9000, 9900, 9000}, 10000, 10000, true},
        {"a vertex left of the plane", {10, 10, 100, 10}, -1, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyLayout(layout);
        undo = newUndoStack();
        editor.layoutEmptied();
        // The view of a canvas that reaches past the plane, as a small zoom on a large canvas.
        view = CanvasView{0.0f, 0.0f, 400.0f, 300.0f, 1.0f};
        for (std::size_t i = 0; i < c.before.size(); i += 2)
            left(c.before[i], c.before[i + 1]);
        const std::size_t eventsBefore = events().size();
        const int areas = layout.AreaCount;
        EXPECT_FALSE(left(c.x, c.y).has_value()) << "the status bar says why, not a box";
        EXPECT_EQ(editor.refusal(),
                  c.accepted ? ClickRefusal::None : ClickRefusal::VertexOutsidePlane);
        EXPECT_EQ(events().size(), eventsBefore + (c.accepted ? 1 : 0));
        if (c.before.empty()) {
            EXPECT_EQ(layout.AreaCount, areas + (c.accepted ? 1 : 0));
            EXPECT_EQ(editor.drawingPolygon(), c.accepted);
        } else {
            EXPECT_EQ(points(0).size(), c.before.size() + (c.accepted ? 2 : 0));
        }
    }
    // The next click inside is taken and ends the refusal.
    left(50, 50);
    EXPECT_EQ(editor.refusal(), ClickRefusal::None);
    EXPECT_EQ(points(0).back(), 50.0f);
}

TEST_F(PolygonEditorTest, ResizingKeepsTheAreaOnTheLayoutPlane) {
    polygon({9800, 100, 9900, 100, 9900, 200});
    const Points drawn = points(0);
    editor.beginResize();
    // The second vertex cannot go past the right edge, by click or by key.
    left(9900, 100);
    ASSERT_EQ(editor.selectedPoint(), 2);
    left(10001, 100);
    EXPECT_EQ(points(0), drawn);
    EXPECT_EQ(editor.refusal(), ClickRefusal::MoveOutsidePlane);
    layout.Areas[0].Points[2] = 10000;
    editor.keyPressed(KeyRight, 0);
    EXPECT_EQ(points(0)[2], 10000.0f);
    layout.Areas[0].Points = drawn;
    // The first vertex carries the whole area: a move that takes another vertex past the edge
    // is refused, one that keeps every vertex on the plane is made.
    left(9800, 100);
    ASSERT_EQ(editor.selectedPoint(), 0);
    left(9950, 100);
    EXPECT_EQ(points(0), drawn);
    EXPECT_EQ(editor.refusal(), ClickRefusal::MoveOutsidePlane);
    left(9900, 150);
    EXPECT_EQ(points(0), (Points{9900, 150, 10000, 150, 10000, 250, 9900, 150}));
    EXPECT_EQ(editor.refusal(), ClickRefusal::None);
}

TEST_F(PolygonEditorTest, RefusesAVertexBeyondWhatTheFileCanHold) {
    // An area of the most vertices, closed and reopened.
    left(10, 10);
    layout.Areas[0].Points.resize(MaxLastPointIndex + 4, 10.0f);
    editor.reopenArea(10, 10, 10, 10);
    ASSERT_EQ(editor.lastPointIndex(), MaxLastPointIndex);
    EXPECT_TRUE(left(20, 20).has_value());
    EXPECT_EQ(layout.Areas[0].Points.size(), std::size_t{MaxLastPointIndex + 2});
    right(0, 0);
    EXPECT_EQ(layout.Areas[0].upperBound(), 32767);
}

TEST_F(PolygonEditorTest, ResizeModeSelectsMovesAndTranslates) {
    resizeSquare();
    const std::size_t before = events().size();
    // Within sqrt(3) of the second vertex: only selects it.
    left(201, 101);
    EXPECT_EQ(editor.selectedPoint(), 2);
    EXPECT_EQ(points(0)[2], 200.0f);
    // Within the radius of the selected vertex itself: moves it there.
    left(201, 101);
    EXPECT_EQ(points(0)[2], 201.0f);
    EXPECT_EQ(points(0)[3], 101.0f);
    // Just outside every radius: moves the selected vertex.
    left(260, 80);
    EXPECT_EQ(points(0), (Points{100, 100, 260, 80, 200, 200, 100, 200, 100, 100}));
    // The first vertex carries the whole area.
    left(101, 99);
    EXPECT_EQ(editor.selectedPoint(), 0);
    left(500, 500);
    EXPECT_EQ(points(0), (Points{500, 500, 660, 480, 600, 600, 500, 600, 500, 500}));
    EXPECT_EQ(events().size(), before);
    EXPECT_EQ(layout.AreaCount, 1);
    // Any other button ends the mode.
    right(0, 0);
    EXPECT_FALSE(editor.resizingArea());
    EXPECT_EQ(editor.selectedPoint(), -1);
}

TEST_F(PolygonEditorTest, ResizeHitsUseLayoutUnitsAndTheLastHitWins) {
    polygon({100, 100, 101, 100, 100, 150});
    editor.beginResize();
    // Both the first and the second vertex are within reach; the second comes later.
    left(100.5f, 100.5f);
    EXPECT_EQ(editor.selectedPoint(), 2);
    // At 10% the radius is far below a pixel: one pixel off is 10 units off.
    view.ViewScale = 0.1f;
    left(10.0f, 16.0f); // layout (100, 160)
    EXPECT_EQ(points(0)[2], 100.0f);
    EXPECT_EQ(points(0)[3], 160.0f);
    EXPECT_EQ(editor.selectedPoint(), 2);
}

TEST_F(PolygonEditorTest, ArrowKeysMoveTheSelectedVertexOnlyWhenSelected) {
    polygon({100, 100, 200, 100, 200, 200});
    const Points drawn = points(0);
    // No vertex is selected before a resize mode.
    editor.keyPressed(KeyLeft, 0);
    EXPECT_EQ(points(0), drawn);

    editor.beginResize();
    left(200, 100); // selects the second vertex
    struct Case {
        int key;
        float x, y;
    };
    for (const Case& c : {Case{KeyLeft, 199, 100}, Case{KeyUp, 199, 99}, Case{KeyRight, 200, 99},
                          Case{KeyDown, 200, 100}, Case{KeyC, 200, 100}}) {
        SCOPED_TRACE(c.key);
        // The keyboard cursor goes with the vertex the arrows move.
        EXPECT_EQ(editor.keyPressed(c.key, AltMask),
                  c.key == KeyC ? KeyAction::None : KeyAction::CursorMoved);
        EXPECT_EQ(points(0)[2], c.x);
        EXPECT_EQ(points(0)[3], c.y);
    }
    left(100, 100); // selects the first vertex
    editor.keyPressed(KeyDown, 0);
    EXPECT_EQ(points(0), (Points{100, 101, 200, 101, 200, 201, 100, 101}));
    // A move to a coordinate of 0 or less is not applied.
    layout.Areas[0].Points = {1, 50, 200, 100, 200, 200, 1, 50};
    editor.keyPressed(KeyLeft, 0);
    EXPECT_EQ(points(0)[0], 1.0f);
}

TEST_F(PolygonEditorTest, CtrlArrowsStepThroughTheVerticesAndWrap) {
    polygon({100, 100, 200, 100, 200, 200}); // upper bound 7
    // Without a resize mode Ctrl+arrows select nothing.
    editor.keyPressed(KeyRight, CtrlMask);
    EXPECT_EQ(editor.selectedPoint(), -1);
    editor.beginResize();
    struct Case {
        int key;
        std::int16_t selected;
    };
    const Case cases[] = {{KeyLeft, 0}, {KeyLeft, 4}, {KeyUp, 2},   {KeyRight, 4},
                          {KeyDown, 0}, {KeyC, 0},    {KeyRight, 2}};
    for (const Case& c : cases) {
        editor.keyPressed(c.key, CtrlMask);
        EXPECT_EQ(editor.selectedPoint(), c.selected);
    }
    EXPECT_EQ(points(0), (Points{100, 100, 200, 100, 200, 200, 100, 100}));
    // The selected vertex is marked filled.
    EXPECT_EQ(at(201, 101), qRgb(0, 0, 0));
}

TEST_F(PolygonEditorTest, ShiftCAsksForTheCoefficient) {
    EXPECT_EQ(editor.keyPressed(KeyC, ShiftMask), KeyAction::AskCoefficient);
    EXPECT_EQ(editor.keyPressed(KeyC, ShiftMask | CtrlMask), KeyAction::AskCoefficient);
    EXPECT_EQ(editor.keyPressed(KeyC, 0), KeyAction::None);
    struct Case {
        std::optional<QString> answer;
        std::optional<float> value;
    };
    const Case cases[] = {{QStringLiteral("0.7"), 0.7f},
                          {QStringLiteral(" 0.25 "), 0.25f},
                          // A decimal comma as in the route's numbers, whatever the user's format.
                          {QStringLiteral("0,3"), 0.3f},
                          {QStringLiteral("1,5e-1"), 0.15f},
                          {QStringLiteral("1.000,5"), std::nullopt},
                          {std::nullopt, std::nullopt},
                          {QStringLiteral("abc"), std::nullopt},
                          {QStringLiteral(""), std::nullopt},
                          {QStringLiteral("inf"), std::nullopt},
                          // Only a number above 0 makes the fade at a mask edge die out.
                          {QStringLiteral("0"), std::nullopt},
                          {QStringLiteral("-0"), std::nullopt},
                          {QStringLiteral("-1"), std::nullopt},
                          {QStringLiteral("1e-50"), std::nullopt},
                          {QStringLiteral("1e-40"), 1e-40f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("cancelled")).toStdString());
        EXPECT_EQ(coefficientFromAnswer(c.answer), c.value);
    }
}

TEST_F(PolygonEditorTest, TheProposedCoefficientReadsBackInEveryNumberFormat) {
    const QLocale before;
    for (const char* format : {"C", "en_US", "de_DE", "fr_FR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(format)));
        for (const float value : {0.5f, 0.3f, 1234.5f, 2.5e7f}) {
            SCOPED_TRACE(std::string(format) + " " + std::to_string(value));
            EXPECT_EQ(coefficientFromAnswer(coefficientAnswer(value)), value)
                << coefficientAnswer(value).toStdString();
        }
    }
    QLocale::setDefault(before);
}

TEST_F(PolygonEditorTest, WaitingCommandsTakeTheClick) {
    editor.beginPickWait(PickWait::PastePoint);
    editor.mousePressed(RightButton, 30, 40);
    EXPECT_EQ(pickedY, -1.0f);
    view.OffsetX = 1000.0f;
    left(30, 40);
    EXPECT_EQ(pickedX, 1030.0f);
    EXPECT_EQ(pickedY, 40.0f);
    EXPECT_EQ(layout.AreaCount, 0);
    EXPECT_TRUE(atBaseEvent(undo));

    // A click taken by a waiting command also ends a resize mode.
    editor.endPickWait(PickWait::PastePoint);
    resizeSquare();
    editor.beginPickWait(PickWait::SimStart);
    left(110, 120);
    EXPECT_EQ(pickedX, 1110.0f);
    EXPECT_FALSE(editor.resizingArea());
    EXPECT_EQ(layout.AreaCount, 1);
}

// The band is drawn over the picture by the canvas (a mark of its own), never into it.
TEST_F(PolygonEditorTest, RubberBandFollowsTheMouseOverThePicture) {
    EXPECT_EQ(editor.mouseMoved(0, 0), QStringLiteral("0 ; 0"));
    EXPECT_FALSE(editor.shownRubberBand());
    left(10, 10);
    EXPECT_FALSE(editor.shownRubberBand()) << "no band before the mouse leaves the vertex";
    EXPECT_EQ(editor.mouseMoved(60.5f, 10), QStringLiteral("60 ; 10"));
    ASSERT_TRUE(editor.shownRubberBand());
    EXPECT_EQ(editor.shownRubberBand()->endX, 60.5f);
    EXPECT_EQ(at(40, 10), Background);
    editor.mouseMoved(10, 60);
    EXPECT_EQ(editor.rubberBand().startX, 10.0f);
    EXPECT_EQ(editor.rubberBand().endX, 10.0f);
    EXPECT_EQ(editor.rubberBand().endY, 60.0f);
    EXPECT_EQ(at(10, 40), Background);
    // A vertex is drawn in blue and becomes the band's start.
    left(10, 60);
    EXPECT_EQ(at(10, 40), DrawingEdgeColor);
    EXPECT_EQ(editor.rubberBand().startX, 10.0f);
    EXPECT_EQ(editor.rubberBand().startY, 60.0f);
    EXPECT_FALSE(editor.shownRubberBand());
    editor.mouseMoved(60, 60);
    EXPECT_TRUE(editor.shownRubberBand());
    left(60, 10);
    right(0.0f, 0.0f);
    editor.mouseMoved(100, 100);
    EXPECT_FALSE(editor.shownRubberBand()) << "no band once the area is closed";
    EXPECT_EQ(canvas.penMode(), DrawingSurface::PenMode::Copy);
}

TEST_F(PolygonEditorTest, ViewRefreshPaintsEvenWhileDrawing) {
    polygon({10, 10, 50, 10, 50, 50});
    left(100, 100);
    left(150, 100);
    editor.mouseMoved(200, 40);
    view.OffsetX = 5.0f;
    // The readout is renewed for the point now under the pointer; the band collapses onto the
    // last vertex.
    EXPECT_EQ(editor.viewChanged(), QStringLiteral("205 ; 40"));
    EXPECT_EQ(editor.rubberBand().endX, 150.0f);
    EXPECT_EQ(editor.rubberBand().endY, 100.0f);
    EXPECT_TRUE(editor.drawingPolygon());
    EXPECT_EQ(at(30, 10), maskColorToRgb(layout.Masks[0].Color));
    EXPECT_EQ(at(120, 100), CurrentAreaColor); // the open polygon is the current area
    // Off the canvas there is no point to show.
    editor.mouseLeft();
    EXPECT_EQ(editor.viewChanged(), QString());
}

TEST_F(PolygonEditorTest, AnEmptiedLayoutEndsTheModesAndEmptiesTheIndicators) {
    polygon({10, 10, 50, 10, 50, 50}, QStringLiteral("a"));
    polygon({60, 10, 90, 10, 90, 50});
    layout.Masks[0].Color = 0x0000ff;
    editor.beginResize();
    left(90, 10); // selects the second vertex of the current area
    ASSERT_EQ(editor.selectedPoint(), 2);
    emptyLayout(layout);
    editor.layoutEmptied();
    EXPECT_EQ(layout.AreaCount, 0);
    EXPECT_EQ(layout.MaskCount, 0);
    EXPECT_EQ(layout.Areas[0].Name, QString());
    EXPECT_EQ(layout.Areas[1].Points, Points{0});
    EXPECT_EQ(layout.Masks[0].Name, QString());
    EXPECT_EQ(layout.Masks[0].Color, 0x0000ff);
    EXPECT_FALSE(layout.GraphDataPresent);
    EXPECT_EQ(editor.lastPointIndex(), 0);
    EXPECT_FALSE(editor.resizingArea());
    EXPECT_EQ(editor.selectedPoint(), -1);
    EXPECT_EQ(indicators.area.maximum, -1);
    EXPECT_FALSE(indicators.area.enabled);
    EXPECT_TRUE(indicators.mask.enabled);
    EXPECT_EQ(indicators.maskText, QString());
    EXPECT_EQ(polygonStatusText(layout), QStringLiteral("Mask:0 of 0 Area:1 of 0"));
    EXPECT_EQ(at(30, 10), Background);
    // The next area starts a new layout: mask 1, name 1.
    polygon({10, 10, 50, 10, 50, 50});
    EXPECT_EQ(layout.Areas[0].Name, QStringLiteral("1"));
    EXPECT_EQ(layout.Masks[0].Name, QStringLiteral("1"));
}

TEST_F(PolygonEditorTest, ALoadedLayoutShowsItsFirstAreaAndMask) {
    struct Case {
        const char* name;
        std::int16_t areaCount, maskCount;
        const char* areaText;
        const char* maskText;
        int areaMaximum;
    };
    const Case cases[] = {
        {"areas and masks", 2, 1, "a", "m", 1},
        {"only masks", 0, 1, "", "m", -1},
        {"empty, over stale records", 0, 0, "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout.Areas[0] = {{10, 10, 50, 10, 50, 50, 10, 10}, QStringLiteral("a"), 0};
        layout.Areas[1] = {{60, 10, 90, 10, 90, 50, 60, 10}, QStringLiteral("b"), 0};
        layout.Masks[0].Name = QStringLiteral("m");
        layout.AreaCount = c.areaCount;
        layout.MaskCount = c.maskCount;
        undo.Add(StartPolygonKey{0, 1, 1});
        editor.layoutLoaded();
        EXPECT_EQ(indicators.areaText, QString::fromLatin1(c.areaText));
        EXPECT_EQ(indicators.maskText, QString::fromLatin1(c.maskText));
        EXPECT_EQ(indicators.area.maximum, c.areaMaximum);
        EXPECT_EQ(layout.GraphDataPresent, c.areaCount > 0);
        // The history is its owner's: the editor leaves it as it is.
        EXPECT_EQ(undo.Item()->EventType(), UndoEventType::StartPolygon);
    }
}

TEST_F(PolygonEditorTest, UndoingAClosingNeedsAClosedPolygon) {
    struct Case {
        const char* name;
        Points stored;
        bool undone;
    };
    const Case cases[] = {
        {"triangle", {10, 10, 50, 10, 50, 50, 10, 10}, true},
        {"two vertices and the copy", {10, 10, 50, 10, 10, 10}, false},
        {"cleared record", {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyLayout(layout);
        editor.layoutEmptied();
        polygon({10, 10, 50, 10, 50, 50});
        layout.Areas[0].Points = c.stored;
        std::vector<std::int16_t> buffer{AreaBufferEmpty};
        LayoutEdit edit{layout, indicators, undo, buffer};
        const UndoResult result =
            undoClosePolygon(editor, edit, view, std::get<ClosePolygonKey>(undo.Item()->key));
        EXPECT_EQ(result.undone, c.undone);
        EXPECT_EQ(result.fault,
                  c.undone ? UndoResult::Fault::None : UndoResult::Fault::PolygonEditingFailed);
        EXPECT_EQ(editor.drawingPolygon(), c.undone);
        EXPECT_EQ(points(0).size(), c.undone ? 6u : c.stored.size());
        EXPECT_EQ(events().back(),
                  c.undone ? UndoEventType::AddPoint : UndoEventType::ClosePolygon);
    }
}

TEST_F(PolygonEditorTest, SelectorsChooseTheCurrentAreaAndMask) {
    EXPECT_FALSE(editor.selectArea(0));
    EXPECT_FALSE(editor.selectMask(0));
    polygon({10, 10, 50, 10, 50, 50}, QStringLiteral("a"));
    layout.Masks[1].Name = QStringLiteral("m2");
    layout.MaskCount = 2;
    layout.CurrentMask = 1;
    indicators.maskText = QStringLiteral("m2");
    polygon({60, 10, 90, 10, 90, 50}, QStringLiteral("b"));

    ASSERT_TRUE(editor.selectArea(0));
    EXPECT_EQ(layout.CurrentArea, 0);
    EXPECT_EQ(indicators.area.value, 0);
    EXPECT_EQ(indicators.areaText, QStringLiteral("a"));
    EXPECT_EQ(layout.CurrentMask, 0);
    EXPECT_EQ(indicators.maskText, QStringLiteral("1"));
    EXPECT_EQ(indicators.mask.value, 0);
    EXPECT_EQ(at(30, 10), CurrentAreaColor);

    // The mask selector leaves the area's own mask alone.
    ASSERT_TRUE(editor.selectMask(1));
    EXPECT_EQ(layout.CurrentMask, 1);
    EXPECT_EQ(indicators.maskText, QStringLiteral("m2"));
    EXPECT_EQ(layout.Areas[0].MaskIndex, 0);

    // An area without a mask keeps the current mask.
    layout.Areas[1].MaskIndex = -1;
    ASSERT_TRUE(editor.selectArea(1));
    EXPECT_EQ(layout.CurrentMask, 1);

    editor.beginResize();
    EXPECT_FALSE(editor.selectArea(0));
    EXPECT_EQ(layout.CurrentArea, 1);
}

// On a dark background the edges of the polygon being drawn turn light enough to show.
TEST_F(PolygonEditorTest, DrawingEdgesStandOutFromADarkBackground) {
    const QRgb dark = qRgb(53, 53, 53);
    canvas.setBackground(dark);
    canvas.clear();
    left(10, 10);
    left(60, 10);
    const QRgb edge = at(30, 10);
    EXPECT_EQ(edge, markColorOn(DrawingEdgeColor, dark) | 0xff000000);
    EXPECT_GE(contrastRatio(edge, dark), MarkContrast);
}
