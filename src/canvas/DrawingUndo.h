#pragma once

#include "canvas/PolygonEditor.h"
#include "layout/LayoutUndo.h"

namespace crosmel {

// The undo cases of the polygon editor's events. They take back the drawing through the
// editor's steps. Each takes the top event's key, as the other cases do.

// Removes the last vertex of the polygon being drawn.
UndoResult undoAddPoint(PolygonEditor& editor, LayoutEdit& edit, const AddPointKey& key);
// Removes a polygon that has only its first vertex.
UndoResult undoStartPolygon(PolygonEditor& editor, LayoutEdit& edit, const StartPolygonKey& key);

// The zoom list entry of a view scale ("10%" is entry 0, "100%" entry 9).
int zoomEntryOf(float viewScale);
// Reopens a closed polygon with the view of the moment it was closed. The window has already
// selected the snapshot's zoom entry; this puts back the offsets and sizes and the drawing
// state. An area too short to have been closed is a fault of the polygon editing.
UndoResult undoClosePolygon(PolygonEditor& editor, LayoutEdit& edit, CanvasView& view,
                            const ClosePolygonKey& key);

} // namespace crosmel
