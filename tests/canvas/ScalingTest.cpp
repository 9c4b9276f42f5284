/*
 * Checks the arithmetic that ties canvas pixels to layout units and to scroll bars, mostly with
 * tables of worked cases. A layout position is the view's offset plus pixel / scale, so a scroll
 * value counts pixels and becomes an offset when divided by the scale. scrollBarFor clamps a
 * requested value to the plane's reach, and zoomView and resizeView then change the view and both
 * bars together. The expected maxima come from a plane of 10000 units: 10000 * scale + 1 - canvas
 * pixels, or 0 if that is negative.
 */
#include "canvas/Scaling.h"

#include "canvas/ViewZoom.h"
#include "layout/LayoutModel.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(Scaling, TransformsBetweenPixelsAndLayoutUnits) {
    // With offsets 100 and 200 and scale 0.5, pixel 50 lies at 100 + 50 / 0.5 = 200.
    const CanvasView view{100.0f, 200.0f, 640.0f, 480.0f, 0.5f};
    EXPECT_FLOAT_EQ(ToLayoutX(50.0f, view), 200.0f);
    EXPECT_FLOAT_EQ(ToLayoutY(40.0f, view), 280.0f);
    EXPECT_FLOAT_EQ(ToCanvasX(300.0f, view), 100.0f);
    EXPECT_FLOAT_EQ(ToCanvasY(300.0f, view), 50.0f);
    // No rounding.
    EXPECT_FLOAT_EQ(ToLayoutX(0.5f, view), 101.0f);
    EXPECT_FLOAT_EQ(ToCanvasX(100.5f, view), 0.25f);
}

TEST(Scaling, DrawsAtConvertedPointsWithCirclesOfFixedPixelRadius) {
    constexpr QRgb Background = qRgb(240, 240, 240);
    constexpr QRgb Blue = qRgb(0, 0, 128);
    // The centre is in layout units but the radius is in pixels, so the same pixels are expected
    // at each scale. A radius scaled by 0.1 would shrink to 0.3 pixels and leave pixel 43 as
    // background.
    for (const float scale : {0.1f, 0.5f, 1.0f}) {
        SCOPED_TRACE(scale);
        const CanvasView view{100.0f, 200.0f, 100.0f, 100.0f, scale};
        DrawingSurface canvas(100, 100);
        canvas.setBackground(Background);
        canvas.clear();
        const float x = 100.0f + 40.0f / scale; // pixel 40
        const float y = 200.0f + 30.0f / scale; // pixel 30
        DrawLayoutCircle(x, y, 3.0f, Blue, view, canvas);
        DrawLayoutPoint(x, y, Blue, view, canvas);
        // Row 50 is clear of the circle, which ends at row 33, so the pixels checked there show
        // the line alone, with both of its ends drawn.
        DrawLayoutLine(100.0f, y + 20.0f / scale, x, y + 20.0f / scale, Blue, view, canvas);
        const QImage& image = canvas.image();
        EXPECT_EQ(image.pixel(40, 30), Blue);
        EXPECT_EQ(image.pixel(43, 30), Blue);
        EXPECT_EQ(image.pixel(44, 30), Background);
        EXPECT_EQ(image.pixel(40, 27), Blue);
        EXPECT_EQ(image.pixel(40, 26), Background);
        EXPECT_EQ(image.pixel(0, 50), Blue);
        EXPECT_EQ(image.pixel(40, 50), Blue);
        EXPECT_EQ(image.pixel(41, 50), Background);
    }
}

TEST(ViewZoom, ZoomRescalesTheValuesAndStopsAtThePlaneEdge) {
    struct Case {
        const char* name;
        int fromItem;
        int value;
        int toItem;
        int maximum;
        // The old value times toItem / fromItem, rounded half to even, then clamped: 5 * 0.5 = 2.5
        // gives 2, while 9201 * 0.1 is about 920 and stops at 201.
        int newValue;
        // Follows from the rounded value, not the old offset: 2 / 0.5 = 4, although that view
        // began at 5.
        float offset;
    };
    // The canvas is 800 x 600 pixels: a bar reaches until the plane's far edge meets the
    // canvas's last pixel.
    const Case cases[] = {
        {"100% to 10%", 10, 0, 1, 201, 0, 0.0f},
        {"300 at 100% to 50% keeps the edge", 10, 300, 5, 4201, 150, 300.0f},
        {"8000 at 100% to 50% keeps the edge", 10, 8000, 5, 4201, 4000, 8000.0f},
        {"the end of the plane at 100% to 10% stops at the edge", 10, 9201, 1, 201, 201, 2010.0f},
        {"halves go to even, down", 10, 5, 5, 4201, 2, 4.0f},
        {"halves go to even, up", 10, 7, 5, 4201, 4, 8.0f},
        {"50% to 100%", 5, 2500, 10, 9201, 5000, 5000.0f},
        {"10% to 30%", 1, 201, 3, 2201, 603, 2010.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float fromScale = static_cast<float>(c.fromItem) / 10.0f;
        CanvasView view{0.0f, 0.0f, 800.0f, 600.0f, fromScale};
        ScrollBarState horizontal = scrollBarFor(c.value, fromScale, view.ViewWidth);
        ScrollBarState vertical = scrollBarFor(0, fromScale, view.ViewHeight);
        // A start value beyond the bar's reach would be clamped, and the zoom would then be tested
        // from another position than the table says.
        ASSERT_EQ(horizontal.value, c.value);
        zoomView(c.toItem, view, horizontal, vertical);
        const float toScale = static_cast<float>(c.toItem) / 10.0f;
        EXPECT_FLOAT_EQ(view.ViewScale, toScale);
        EXPECT_EQ(horizontal.maximum, c.maximum);
        EXPECT_EQ(horizontal.value, c.newValue);
        EXPECT_EQ(horizontal.page, 800);
        EXPECT_FLOAT_EQ(view.OffsetX, c.offset);
        // The canvas is 200 pixels less high than wide, so the vertical bar reaches that much
        // further.
        EXPECT_EQ(vertical.maximum, c.maximum + 200);
        EXPECT_EQ(vertical.value, 0);
        EXPECT_EQ(vertical.page, 600);
        EXPECT_FLOAT_EQ(view.OffsetY, 0.0f);
        EXPECT_FLOAT_EQ(view.ViewWidth, 800.0f);
        // The view never shows more than the plane's right edge.
        EXPECT_LE(ToLayoutX(view.ViewWidth - 1.0f, view), LayoutExtent + 0.5f / toScale);
    }
}

TEST(ViewZoom, BarsReachExactlyThePlaneAndTheirThumbsShowTheVisiblePart) {
    struct Case {
        int item;
        float pixels;
        int maximum;
    };
    // At item 1 the plane spans 1001 pixels, so a canvas of 1000 leaves one step to scroll and one
    // of 1300 leaves none.
    for (const Case& c : {Case{10, 800.0f, 9201}, Case{1, 800.0f, 201}, Case{1, 1000.0f, 1},
                          Case{1, 1300.0f, 0}, Case{3, 733.4f, 2268}}) {
        SCOPED_TRACE(testing::Message() << c.item << " at " << c.pixels);
        const float scale = static_cast<float>(c.item) / 10.0f;
        const ScrollBarState end = scrollBarFor(1000000, scale, c.pixels);
        EXPECT_EQ(end.maximum, c.maximum);
        EXPECT_EQ(end.value, c.maximum);
        EXPECT_EQ(end.page, qRound(c.pixels));
        EXPECT_EQ(scrollBarFor(-5, scale, c.pixels).value, 0);
        // At the end of the bar the plane's far edge is on the canvas's last pixel, or the
        // whole plane is on a canvas larger than it.
        const CanvasView view{scrollOffset(end.value, {0, 0, c.pixels, c.pixels, scale}), 0.0f,
                              c.pixels, c.pixels, scale};
        const float rightEdge = ToLayoutX(c.pixels - 1.0f, view);
        // Whole scroll values can miss the edge by half a pixel, hence 0.5 / scale. For 733.4
        // pixels at 0.3 the offset is 2268 / 0.3 = 7560 and the last pixel shows about 10001.3,
        // within the 1.67 allowed.
        if (c.maximum > 0)
            EXPECT_NEAR(rightEdge, LayoutExtent, 0.5f / scale);
        else
            EXPECT_GE(rightEdge, LayoutExtent);
    }
}

TEST(ViewZoom, ACanvasOfAnotherSizeKeepsTheViewWithinThePlane) {
    // Scrolled to the plane's bottom-right corner at 50%, the canvas grows by 200 pixels.
    CanvasView view{0.0f, 0.0f, 800.0f, 600.0f, 0.5f};
    ScrollBarState horizontal = scrollBarFor(100000, 0.5f, 800.0f);
    ScrollBarState vertical = scrollBarFor(100000, 0.5f, 600.0f);
    view.OffsetX = scrollOffset(horizontal.value, view);
    view.OffsetY = scrollOffset(vertical.value, view);
    // Growing shortens the bars to 5001 - 1000 = 4001 and 5001 - 800 = 4201, so the old end values
    // 4201 and 4401 are pulled back and the offsets must follow.
    resizeView(1000.0f, 800.0f, view, horizontal, vertical);
    EXPECT_EQ(view.ViewWidth, 1000.0f);
    EXPECT_EQ(view.ViewHeight, 800.0f);
    EXPECT_EQ(horizontal, (ScrollBarState{4001, 4001, 1000}));
    EXPECT_EQ(vertical, (ScrollBarState{4201, 4201, 800}));
    EXPECT_FLOAT_EQ(view.OffsetX, 8002.0f);
    EXPECT_FLOAT_EQ(view.OffsetY, 8402.0f);
    // Away from the edge, a smaller canvas keeps the offsets.
    resizeView(500.0f, 400.0f, view, horizontal, vertical);
    // The smaller canvas lengthens the bar to 5001 - 500 = 4501, so 4001 still fits.
    EXPECT_EQ(horizontal, (ScrollBarState{4001, 4501, 500}));
    EXPECT_FLOAT_EQ(view.OffsetX, 8002.0f);
}

TEST(ViewZoom, ScrollValueCountsPixelsAtTheViewScale) {
    struct Case {
        int value;
        float scale;
        float offset;
    };
    for (const Case& c : {Case{0, 1.0f, 0.0f}, Case{10000, 1.0f, 10000.0f},
                          Case{1000, 0.1f, 10000.0f}, Case{150, 0.5f, 300.0f}}) {
        SCOPED_TRACE(c.value);
        const CanvasView view{0.0f, 0.0f, 800.0f, 600.0f, c.scale};
        EXPECT_FLOAT_EQ(scrollOffset(c.value, view), c.offset);
    }
}

// The view follows the keyboard cursor no further than it must, and only as far as the bar
// reaches.
TEST(Scaling, ScrolledToShowMovesTheBarJustEnough) {
    struct Case {
        const char* name;
        float at;
        int value, maximum;
        float scale, pixels;
        int expected;
    };
    // With a margin of 16 the cursor may stand from pixel 16 to 400 - 1 - 16 = 383. Targets
    // outside the bar are clamped: 5 - 16 becomes 0, and 10000 - 383 = 9617 becomes 9601. Two such
    // margins do not fit in 11 pixels, so the cursor goes to the middle pixel 5, giving 95.
    const Case cases[] = {
        {"inside stays", 300.0f, 0, 9600, 1.0f, 400.0f, 0},
        {"on the margin stays", 16.0f, 0, 9600, 1.0f, 400.0f, 0},
        {"past the right edge", 450.0f, 0, 9600, 1.0f, 400.0f, 450 - 383},
        {"left of the view", 100.0f, 300, 9600, 1.0f, 400.0f, 100 - 16},
        {"at half scale", 1000.0f, 0, 4600, 0.5f, 400.0f, 500 - 383},
        {"near the plane's start", 5.0f, 300, 9600, 1.0f, 400.0f, 0},
        {"near the plane's end", 10000.0f, 0, 9601, 1.0f, 400.0f, 9601},
        {"narrow canvas centres", 100.0f, 0, 9990, 1.0f, 11.0f, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrollBarState bar{c.value, c.maximum, static_cast<int>(c.pixels)};
        const ScrollBarState moved = scrolledToShow(c.at, bar, c.scale, c.pixels, 16);
        EXPECT_EQ(moved.value, c.expected);
        EXPECT_EQ(moved.maximum, bar.maximum);
        EXPECT_EQ(moved.page, bar.page);
    }
}
