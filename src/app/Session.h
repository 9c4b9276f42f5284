#pragma once

#include "layout/AreaBuffer.h"
#include "layout/CanvasView.h"
#include "layout/LayoutModel.h"
#include "layout/UndoStack.h"
#include "program/ProgramNames.h"

#include <cstdint>
#include <QString>
#include <vector>

namespace crosmel {

// The program-wide state that lives as long as the program: the layout with its undo stack,
// the canvas view, the area buffer, the picked point and the simulation coefficient.
struct Session {
    QString AppFolder;
    LayoutModel layout;
    Stack undo = newUndoStack();
    CanvasView view;
    // Indices into the area table chosen by Copy areas.
    std::vector<std::int16_t> AreaBuffer{AreaBufferEmpty};
    float PickedX = 0.0f;
    float PickedY = -1.0f; // -1 means that no point has been picked
    float UndergoCoefficient = 0.5f;
    QString TopFileName = NonameLayout;
};

} // namespace crosmel
