#include "canvas/ViewFit.h"

#include "canvas/Scaling.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

CanvasView canvasOf(float width, float height) {
    CanvasView view;
    view.ViewWidth = width;
    view.ViewHeight = height;
    return view;
}

} // namespace

TEST(ViewFit, BoundingBoxHoldsEveryVertexOfTheAreasInUse) {
    LayoutModel layout;
    EXPECT_FALSE(areasBoundingBox(layout));
    layout.Areas[0].Points = {100, 200, 300, 200, 300, 250, 100, 200};
    layout.Areas[1].Points = {50, 400, 80, 420, 50, 400};
    // A record above the count holds a stale area that is not part of the layout.
    layout.Areas[2].Points = {9000, 9000, 9500, 9500, 9000, 9000};
    layout.AreaCount = 2;
    EXPECT_EQ(areasBoundingBox(layout), QRectF(QPointF(50, 200), QPointF(300, 420)));
}

TEST(ViewFit, FitsTheBoxAtTheLargestZoomStepAndCentresIt) {
    struct Case {
        const char* name;
        QRectF box;
        int item;
        bool fits;
        bool centred; // false where the bars stop at the plane's top or left edge
    };
    const CanvasView canvas = canvasOf(600, 400);
    for (const Case& c : {
             Case{"small box at 100%", QRectF(1000, 1000, 200, 100), 10, true, true},
             Case{"wide box", QRectF(2000, 500, 1000, 100), 5, true, true},
             Case{"the margin takes it below 60%", QRectF(500, 500, 980, 100), 5, true, true},
             Case{"tall box at the top edge", QRectF(0, 0, 100, 3000), 1, true, false},
             Case{"whole plane", QRectF(0, 0, 10000, 10000), 1, false, false},
         }) {
        SCOPED_TRACE(c.name);
        const ViewChoice choice = fitBox(c.box, canvas);
        EXPECT_EQ(choice.itemData, c.item);
        // The bars reach until the plane's far edge is on the canvas's last pixel.
        EXPECT_EQ(choice.horizontal.maximum, std::max(1000 * c.item + 1 - 600, 0));
        EXPECT_EQ(choice.vertical.maximum, std::max(1000 * c.item + 1 - 400, 0));
        CanvasView view = canvas;
        applyViewChoice(choice, view);
        EXPECT_EQ(viewShows(view, c.box), c.fits);
        if (c.centred) {
            // Whole scroll values centre the box within a pixel.
            EXPECT_NEAR(ToCanvasX(c.box.left(), view),
                        canvas.ViewWidth - ToCanvasX(c.box.right(), view), 2.0f);
            EXPECT_NEAR(ToCanvasY(c.box.top(), view),
                        canvas.ViewHeight - ToCanvasY(c.box.bottom(), view), 2.0f);
        } else {
            EXPECT_EQ(view.OffsetX, 0.0f);
            EXPECT_EQ(view.OffsetY, 0.0f);
        }
    }
}

TEST(ViewFit, ZoomingAroundAPixelKeepsTheLayoutPointUnderIt) {
    CanvasView view = canvasOf(600, 400);
    view.ViewScale = 0.5f;
    view.OffsetX = 1000;
    view.OffsetY = 2000;
    const float layoutX = ToLayoutX(300, view);
    const float layoutY = ToLayoutY(100, view);
    for (const int item : {6, 4, 10, 2}) {
        SCOPED_TRACE(item);
        applyViewChoice(zoomAroundPixel(item, 300, 100, view), view);
        EXPECT_EQ(view.ViewScale, item / 10.0f);
        // Whole scroll values put the point within a pixel of where it was.
        EXPECT_NEAR(ToCanvasX(layoutX, view), 300, 1.0);
        EXPECT_NEAR(ToCanvasY(layoutY, view), 100, 1.0);
    }
    // Near the plane's edge the bars stop the view: the offsets never go below 0.
    applyViewChoice(zoomAroundPixel(10, 590, 390, canvasOf(600, 400)), view);
    EXPECT_EQ(view.OffsetX, 0.0f);
    EXPECT_EQ(view.OffsetY, 0.0f);
}
