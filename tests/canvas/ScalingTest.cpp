#include "canvas/Scaling.h"

#include "canvas/ViewZoom.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(Scaling, TransformsBetweenPixelsAndLayoutUnits) {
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

TEST(ViewZoom, ZoomClampsThenRescalesAndKeepsOffsetsReachable) {
    struct Case {
        const char* name;
        int fromItem;
        int value;
        int toItem;
        int maximum;
        int newValue;
        float offset;
    };
    const Case cases[] = {
        {"100% to 10%", 10, 0, 1, 1000, 0, 0.0f},
        {"300 at 100% to 50% keeps the edge", 10, 300, 5, 5000, 150, 300.0f},
        {"8000 at 100% to 50% is clamped first", 10, 8000, 5, 5000, 2500, 5000.0f},
        {"halves go to even, down", 10, 5, 5, 5000, 2, 4.0f},
        {"halves go to even, up", 10, 7, 5, 5000, 4, 8.0f},
        {"50% to 100%", 5, 2500, 10, 10000, 5000, 5000.0f},
        {"the end of the plane at 10%", 1, 1000, 1, 1000, 1000, 10000.0f},
        {"10% to 30%", 1, 1000, 3, 3000, 3000, 10000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float fromScale = static_cast<float>(c.fromItem) / 10.0f;
        CanvasView view{0.0f, 0.0f, 800.0f, 600.0f, fromScale};
        const int fromMaximum = c.fromItem * 1000;
        ScrollBarState horizontal{c.value, fromMaximum};
        ScrollBarState vertical{0, fromMaximum};
        zoomView(c.toItem, view, horizontal, vertical);
        EXPECT_FLOAT_EQ(view.ViewScale, static_cast<float>(c.toItem) / 10.0f);
        EXPECT_EQ(horizontal.maximum, c.maximum);
        EXPECT_EQ(horizontal.value, c.newValue);
        EXPECT_FLOAT_EQ(view.OffsetX, c.offset);
        EXPECT_EQ(vertical.maximum, c.maximum);
        EXPECT_EQ(vertical.value, 0);
        EXPECT_FLOAT_EQ(view.OffsetY, 0.0f);
        EXPECT_FLOAT_EQ(view.ViewWidth, 800.0f);
    }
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
