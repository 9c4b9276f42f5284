/*
 * Checks the arithmetic of the keyboard cursor: its step at a given zoom, its rounding and limits
 * on the plane, and its starting point.
 */
#include "canvas/KeyCursor.h"

#include "surface/CanvasInput.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(KeyCursor, StepIsAboutEightPixelsAtEveryZoomShiftTenTimesCtrlOneUnit) {
    struct Case {
        float scale;
        int shift;
        int step;
    };
    // The step is 8 / scale but at least 1, and Shift multiplies afterwards: at scale 20, 0.4
    // becomes 1, then 10. Ctrl wins over Shift.
    const Case cases[] = {
        {1.0f, 0, 8},           {1.0f, ShiftMask, 80},           {1.0f, CtrlMask, 1},
        {0.1f, 0, 80},          {0.1f, ShiftMask, 800},          {8.0f, 0, 1},
        {20.0f, ShiftMask, 10}, {0.1f, CtrlMask | ShiftMask, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", shift " << c.shift);
        CanvasView view;
        view.ViewScale = c.scale;
        EXPECT_EQ(keyCursorStep(view, c.shift), c.step);
    }
}

TEST(KeyCursor, MovesInWholeUnitsAndStaysOnThePlane) {
    EXPECT_EQ(snappedToPlane(12.4f, 13.5f), QPoint(12, 14));
    EXPECT_EQ(snappedToPlane(-3.0f, 10400.0f), QPoint(0, 10000));
    // 5 - 8 and 9995 + 8 both leave the plane and stop at its edges.
    EXPECT_EQ(movedKeyCursor({5, 9995}, -1, 1, 8), QPoint(0, 10000));
    EXPECT_EQ(movedKeyCursor({100, 100}, 1, -1, 8), QPoint(108, 92));
}

TEST(KeyCursor, StartsAtTheMiddleOfTheView) {
    CanvasView view;
    view.ViewScale = 2.0f;
    view.OffsetX = 100.0f;
    view.OffsetY = 50.0f;
    view.ViewWidth = 400.0f;
    view.ViewHeight = 301.0f;
    EXPECT_EQ(viewCentre(view), QPoint(200, 125));
}
