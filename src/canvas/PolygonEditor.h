#pragma once

#include "canvas/LayoutPainter.h"
#include "layout/CanvasView.h"
#include "layout/DrawingSteps.h"
#include "layout/Indicators.h"
#include "layout/LayoutEdit.h"
#include "layout/LayoutModel.h"
#include "layout/RedoRecord.h"
#include "layout/UndoStack.h"
#include "surface/DrawingSurface.h"

#include <cstdint>
#include <optional>
#include <QPoint>
#include <QPointF>
#include <QString>

namespace crosmel {

// What the window does after a key on the canvas: ask for the coefficient, press a button at
// the keyboard cursor (Enter or Space the left one, with Shift the right one), cancel what the
// canvas waits for (Escape), or show the cursor that an arrow key moved.
enum class KeyAction { None, AskCoefficient, LeftClick, RightClick, Cancel, CursorMoved };

inline const QString CoefficientTitle = QStringLiteral("Coefficient");
// The coefficient as its box proposes it, in the user's number format without group separators.
QString coefficientAnswer(float coefficient);
// The coefficient typed into the box, read as a route line's number is, with "." or "," as the
// decimal comma; nothing for a cancelled box, an answer that is not such a number or a number
// that is no coefficient (0 or less), so that the old value stays.
std::optional<float> coefficientFromAnswer(const std::optional<QString>& answer);

// The largest index of the last vertex of a polygon being drawn: with its closing copy the
// polygon must still fit the layout file, whose upper bound of the coordinates is 16 bits.
inline constexpr int MaxLastPointIndex = 32764;

// The two commands that wait for a point picked on the canvas.
enum class PickWait { SimStart, PastePoint };

// Why the last click or key on the canvas changed nothing; the status bar says so.
enum class ClickRefusal {
    None,
    EdgeCrosses, // the new edge would cross an edge of the open polygon
    VertexOutsidePlane,
    MoveOutsidePlane,  // a resize move would take a vertex off the plane
    PasteOutsidePlane, // the pasted group would reach past the plane's edge
};

// The rubber band in layout units: from the last vertex placed to the mouse. It is drawn over
// the canvas's picture, never into it, so that it reads the same over any colour beneath.
struct RubberBand {
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
};

// Drawing and reshaping areas with the mouse and keys on the canvas, and the canvas's paint.
// Mouse positions are canvas pixels; the editor converts them with the view. Its state
// changes only through the steps below.
class PolygonEditor : public DrawingSteps {
public:
    PolygonEditor(LayoutModel& layout, Stack& undo, CanvasView& view, Indicators& indicators,
                  DrawingSurface& canvas, float& pickedX, float& pickedY);

    // A button pressed on the canvas (1 left, 2 right). Returns a message for the user when
    // the click was refused because a table is full.
    std::optional<QString> mousePressed(int button, float x, float y);
    // The same press at the keyboard cursor.
    std::optional<QString> keyCursorPressed(int button);
    // The mouse moved; returns the status readout of the position in layout units.
    QString mouseMoved(float x, float y);
    // The pointer left the canvas: a view change shows no position until it is back.
    void mouseLeft();
    KeyAction keyPressed(int keyCode, int shift);

    // The keyboard cursor in whole layout units; until a key or the mouse places it, the middle
    // of the view. The mouse takes it along; the arrow keys move it, or the selected vertex
    // and it with that vertex.
    QPoint keyCursor() const;
    // The readout of the keyboard cursor's position, as the mouse's is shown.
    QString keyCursorText() const;

    // After a zoom, a scroll or an opened layout: renews the rubber band's start and repaints
    // the areas, also while a polygon is being drawn. Returns the readout of the layout point
    // now under the pointer, empty while the pointer is off the canvas.
    QString viewChanged();
    // The band runs to the keyboard cursor again, once a view change that followed the cursor
    // has collapsed it.
    void rubberBandToKeyCursor();

    // Erases the canvas and paints the layout.
    void paint() override;

    // The layout has been emptied (New): the indicators are emptied, any drawing or resize mode
    // ends, and the canvas is painted.
    void layoutEmptied();

    // Takes the layout that has just been read or imported into the model: any drawing or
    // resize mode ends, area 0 and mask 0 become current and are shown, and the area selector
    // can be clicked when there are two areas or more.
    void layoutLoaded();

    // The area selector was clicked to the value; false when the click is ignored.
    bool selectArea(int value);
    // The mask selector was clicked to the value; false when the click is ignored.
    bool selectMask(int value);

    // The resize mode of the current area begins, with no vertex selected; a click with
    // another button than the left one ends it.
    void beginResize();
    // A command waits for a point: the next left click on the canvas is its point.
    void beginPickWait(PickWait wait);
    void endPickWait(PickWait wait);

    // The steps of undoing the drawing. The last vertex placed goes, with the edge to it; the
    // rubber band starts again at the previous vertex.
    void takeBackVertex(float x, float y, float previousX, float previousY) override;
    // The polygon with only its first vertex at (x, y) goes; nothing is being drawn then.
    void takeBackStart(float x, float y) override;
    // The closed current area is drawn again: its closing edge from the last vertex to the
    // first goes and the drawing goes on from the last vertex.
    void reopenArea(float lastX, float lastY, float firstX, float firstY) override;

    // The drawing state an undo takes away and a redo puts back.
    DrawingState drawingState() const override;
    void restoreDrawingState(const DrawingState& state);
    // Paints the layout after a redo: every area, and the polygon being drawn, if any, with its
    // edges in the drawing colour and the rubber band starting afresh at its last vertex.
    void paintAfterRedo();

    bool drawingPolygon() const override { return drawingPolygon_; }
    bool resizingArea() const { return resizingArea_; }
    // Index of the x of the selected vertex of the current area, -1 for none.
    std::int16_t selectedPoint() const { return selectedPoint_; }
    // Index of the x of the last vertex placed in the polygon being drawn.
    std::int16_t lastPointIndex() const { return lastPointIndex_; }
    RubberBand rubberBand() const { return rubber_; }
    // The band while a polygon is being drawn and the mouse or the keyboard cursor has left
    // its last vertex.
    std::optional<RubberBand> shownRubberBand() const;
    // Why the last click or key was ignored, until the next click or key.
    ClickRefusal refusal() const { return refusal_; }
    // A command refuses what the last click asked for (a paste point off the plane).
    void refuse(ClickRefusal refusal) { refusal_ = refusal; }
    // Whether the command waits; a reference, so that a waiting loop sees the wait end.
    const bool& pickWaiting(PickWait wait) const {
        return wait == PickWait::SimStart ? pickSimStart_ : pickPastePoint_;
    }
    EditorModes modes() const override { return {drawingPolygon_, resizingArea_, pickPastePoint_}; }
    PaintState paintState() const { return {drawingPolygon_, resizingArea_, selectedPoint_}; }

private:
    void endModes();
    AreaRecord* currentArea();
    std::optional<QString> pressedAt(int button, float x, float y);
    std::optional<QString> startArea(float x, float y);
    std::optional<QString> addVertex(float x, float y);
    void closeArea();
    void resizeClick(float x, float y);
    void moveSelectedVertex(float x, float y);
    void moveByKey(int keyCode);
    void stepSelection(int keyCode);
    void moveKeyCursor(int keyCode, int shift);
    // The keyboard cursor onto the selected vertex, which the keys have moved or chosen.
    void keyCursorToSelection();
    // While a polygon is drawn, the band now runs from the last vertex to the layout point.
    void moveRubberBand(float x, float y);
    void startRubberBandAt(float x, float y);
    // The edges of the polygon being drawn, kept apart from the canvas's background.
    QRgb drawingEdgeColor() const;

    LayoutModel& layout_;
    Stack& undo_;
    CanvasView& view_;
    Indicators& indicators_;
    DrawingSurface& canvas_;
    float& pickedX_;
    float& pickedY_;

    bool drawingPolygon_ = false;
    std::int16_t lastPointIndex_ = 0;
    RubberBand rubber_;
    // The mouse on the canvas, in pixels, as last reported.
    std::optional<QPointF> pointer_;
    std::optional<QPoint> keyCursor_;
    bool resizingArea_ = false;
    std::int16_t selectedPoint_ = -1;
    bool pickSimStart_ = false;
    bool pickPastePoint_ = false;
    ClickRefusal refusal_ = ClickRefusal::None;
};

} // namespace crosmel
