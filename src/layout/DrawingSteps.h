#pragma once

#include "layout/LayoutEdit.h"
#include "layout/RedoRecord.h"

namespace crosmel {

// The polygon editor as the history sees it: the steps that take back a drawing event on the
// canvas, and the modes that other undo cases wait out.
class DrawingSteps {
public:
    virtual bool drawingPolygon() const = 0;
    virtual EditorModes modes() const = 0;
    // The drawing state an undo takes away and a redo puts back.
    virtual DrawingState drawingState() const = 0;
    // The last vertex placed goes, with the edge to it; the rubber band starts again at the
    // previous vertex.
    virtual void takeBackVertex(float x, float y, float previousX, float previousY) = 0;
    // The polygon with only its first vertex at (x, y) goes; nothing is being drawn then.
    virtual void takeBackStart(float x, float y) = 0;
    // The closed current area is drawn again: its closing edge from the last vertex to the
    // first goes and the drawing goes on from the last vertex.
    virtual void reopenArea(float lastX, float lastY, float firstX, float firstY) = 0;
    // Erases the canvas and paints the layout.
    virtual void paint() = 0;

protected:
    ~DrawingSteps() = default;
};

} // namespace crosmel
