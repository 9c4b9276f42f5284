#pragma once

#include "layout/DrawingSteps.h"

// The polygon editor's part in an undo, idle: no polygon is drawn, so nothing reaches its steps.
class IdleDrawing final : public crosmel::DrawingSteps {
public:
    bool drawingPolygon() const override { return false; }
    crosmel::EditorModes modes() const override { return {}; }
    crosmel::DrawingState drawingState() const override { return {}; }
    void takeBackVertex(float, float, float, float) override {}
    void takeBackStart(float, float) override {}
    void reopenArea(float, float, float, float) override {}
    void paint() override {}
};
