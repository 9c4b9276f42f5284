#include "canvas/CanvasHints.h"

#include "canvas/PolygonEditor.h"

namespace crosmel {

QString canvasHint(const PolygonEditor& editor) {
    // While a polygon is drawn every click goes to it, also when a command waits.
    if (editor.drawingPolygon()) {
        if (editor.vertexRefused())
            return QStringLiteral("Vertex refused: its edge would cross an edge of the area. "
                                  "Click elsewhere; right-click closes the area (3 vertices or "
                                  "more)");
        return QStringLiteral(
            "Click to add a vertex; right-click closes the area (3 vertices or more)");
    }
    if (editor.pickWaiting(PickWait::SimStart))
        return QStringLiteral("Click on the layout to pick the cut");
    if (editor.pickWaiting(PickWait::PastePoint))
        return QStringLiteral("Click where the copied areas go");
    if (editor.resizingArea())
        return QStringLiteral("Click a vertex of the current area to select it, then click where "
                              "it goes (the first vertex moves the whole area); right-click ends "
                              "resizing");
    return QStringLiteral("Click to start a new area");
}

} // namespace crosmel
