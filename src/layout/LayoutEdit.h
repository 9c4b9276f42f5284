#pragma once

#include "layout/Indicators.h"
#include "layout/LayoutModel.h"
#include "layout/UndoStack.h"

#include <cstdint>
#include <vector>

namespace crosmel {

// The parts of the program's state that a layout command changes: the model, the indicators
// that show the current area and mask, the undo stack and the area buffer.
struct LayoutEdit {
    LayoutModel& layout;
    Indicators& indicators;
    Stack& undo;
    std::vector<std::int16_t>& AreaBuffer;
};

// The canvas modes that some commands and undo cases wait out.
struct EditorModes {
    bool drawingPolygon = false;
    bool resizingArea = false;
    bool pickingPastePoint = false;
};

// The name of a mask, or an empty text for an index that names no mask in use (-1 for an
// area without a mask).
QString maskNameOf(const LayoutModel& layout, int mask);

// The area's mask becomes the current mask when its index names one; otherwise the current
// mask stays, so that an area whose record holds no valid mask shows the one it will get.
void takeMaskOfArea(LayoutModel& layout, int area);
// The Mask box and the mask selector show the current mask.
void showCurrentMask(const LayoutModel& layout, Indicators& indicators);

} // namespace crosmel
