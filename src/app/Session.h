#pragma once

#include "layout/CanvasView.h"
#include "program/Documents.h"

#include <QString>

namespace crosmel {

// The program-wide state that lives as long as the program: the documents with their history,
// the canvas view, the picked point and the simulation coefficient.
struct Session {
    QString AppFolder;
    Documents documents;
    CanvasView view;
    float PickedX = 0.0f;
    float PickedY = -1.0f; // -1 means that no point has been picked
    float UndergoCoefficient = 0.5f;
};

} // namespace crosmel
