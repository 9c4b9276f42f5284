#pragma once

#include "layout/CanvasView.h"
#include "layout/Indicators.h"
#include "layout/LayoutModel.h"
#include "layout/LayoutPainter.h"
#include "layout/RedoRecord.h"
#include "layout/UndoStack.h"
#include "surface/DrawingSurface.h"

#include <cstdint>
#include <optional>
#include <QString>

namespace crosmel {

// What the window does after a key on the canvas.
enum class KeyAction { None, AskCoefficient };

inline const QString CoefficientTitle = QStringLiteral("Coefficient");
// The coefficient as its box proposes it, in the user's number format.
QString CoefficientAnswer(float coefficient);
// The coefficient typed into the box; nothing for a cancelled box, an answer that is not a
// number in the user's format or a number that is no coefficient (0 or less), so that the old
// value stays.
std::optional<float> CoefficientFromAnswer(const std::optional<QString>& answer);

// The largest index of the last vertex of a polygon being drawn: with its closing copy the
// polygon must still fit the layout file, whose upper bound of the coordinates is 16 bits.
inline constexpr int MaxLastPointIndex = 32764;

// Drawing and reshaping areas with the mouse and keys on the canvas, and the canvas's paint.
// Mouse positions are canvas pixels; the editor converts them with the view.
class PolygonEditor {
public:
    PolygonEditor(LayoutModel& layout, Stack& undo, CanvasView& view, Indicators& indicators,
                  DrawingSurface& canvas, float& pickedX, float& pickedY);

    // A button pressed on the canvas (1 left, 2 right). Returns a message for the user when
    // the click was refused because a table is full.
    std::optional<QString> Picture1_MouseDown(int button, float x, float y);
    // The mouse moved; returns the status readout of the position in layout units.
    QString Picture1_MouseMove(float x, float y);
    KeyAction Picture1_KeyDown(int keyCode, int shift);

    // After a zoom or scroll: renews the readout and the rubber band's start and repaints the
    // areas, also while a polygon is being drawn. Returns the readout.
    QString ViewRefresh();

    // Erases the canvas and paints the layout.
    void Picture1Paint();

    // Empties the layout, the undo stack and the indicators and ends any drawing or resize
    // mode.
    void ClearGraphicalData();

    // Takes the layout that has just been read into the model: area 0 and mask 0 become
    // current and are shown, the area selector can be clicked when there are two areas or
    // more, nothing is being drawn, and a new undo stack holds only its base event.
    void LayoutLoaded();

    // The area selector was clicked to the value; false when the click is ignored.
    bool SelectArea(int value);
    // The mask selector was clicked to the value; false when the click is ignored.
    bool SelectMask(int value);

    // The drawing state an undo takes away and a redo puts back.
    DrawingState drawingState() const;
    void restoreDrawingState(const DrawingState& state);
    // Paints the layout after a redo: every area, and the polygon being drawn, if any, with its
    // edges in the drawing colour and the rubber band starting afresh at its last vertex.
    void paintAfterRedo();

    PaintState paintState() const { return {blnDrawingPolygon, blnResizingArea, SelectedPoint}; }

    bool blnDrawingPolygon = false;
    // Index of the x of the last vertex placed in the polygon being drawn.
    std::int16_t LastPointIndex = 0;
    // The rubber band: element 0 its start (the last vertex), element 1 the mouse.
    float RubberX[2] = {0.0f, 0.0f};
    float RubberY[2] = {0.0f, 0.0f};
    bool blnRubberBusy = false;
    bool blnResizingArea = false;
    // Index of the x of the selected vertex of the current area, -1 for none.
    std::int16_t SelectedPoint = -1;
    bool blnPickSimStart = false;
    bool blnPickPastePoint = false;
    // The last click would have added a vertex whose edge crosses the open polygon, and was
    // ignored.
    bool vertexRefused = false;

private:
    AreaRecord* currentArea();
    std::optional<QString> startArea(float x, float y);
    std::optional<QString> addVertex(float x, float y);
    void closeArea();
    void resizeClick(float x, float y);
    void moveSelectedVertex(float x, float y);
    void moveByKey(int keyCode);
    void stepSelection(int keyCode);

    LayoutModel& layout_;
    Stack& undo_;
    CanvasView& view_;
    Indicators& indicators_;
    DrawingSurface& canvas_;
    float& pickedX_;
    float& pickedY_;
};

} // namespace crosmel
