/*
 * Draws lines, single pixels and circles on a small surface and checks the resulting image pixel
 * by pixel. Each test gets its own 20 by 16 surface, already cleared to one background colour, and
 * many checks pair exact pixels with a count of everything that differs from the background, so
 * stray pixels fail too. Pen mode and fill style stay set on the surface between calls, so the
 * order of calls within a test matters.
 */
#include "surface/DrawingSurface.h"

#include <gtest/gtest.h>
#include <limits>

using namespace crosmel;

namespace {

constexpr QRgb Background = qRgb(240, 240, 240);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Grey = qRgb(192, 192, 192);

class SurfaceTest : public ::testing::Test {
protected:
    SurfaceTest() : surface(20, 16) {
        surface.setBackground(Background);
        surface.clear();
    }
    QRgb at(int x, int y) { return surface.image().pixel(x, y); }
    // Uses the image's current size, so the count stays right after a resize. A pixel drawn in
    // exactly the background colour is not counted.
    int painted() {
        int count = 0;
        const QImage& image = surface.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != Background;
        return count;
    }

    DrawingSurface surface;
};

} // namespace

TEST_F(SurfaceTest, LinesCoverBothEndsAndRoundHalvesToEven) {
    surface.drawLine(2.0f, 3.0f, 6.0f, 3.0f, Red);
    for (int x = 2; x <= 6; ++x)
        EXPECT_EQ(at(x, 3), Red) << x;
    // Both ends belong to the line: x from 2 to 6 gives five pixels, not four.
    EXPECT_EQ(painted(), 5);

    surface.clear();
    EXPECT_EQ(painted(), 0);
    // 2.5 rounds to 2, 3.5 to 4.
    surface.drawPixel(2.5f, 3.5f, Red);
    EXPECT_EQ(at(2, 4), Red);
    EXPECT_EQ(painted(), 1);
}

TEST_F(SurfaceTest, ExclusiveOrFlipsBitsAndDrawingTwiceRemoves) {
    surface.drawLine(0.0f, 5.0f, 19.0f, 5.0f, Red);
    surface.setPenMode(DrawingSurface::PenMode::Xor);
    surface.drawLine(1.0f, 1.0f, 15.0f, 12.0f, Grey);
    surface.drawLine(4.0f, 0.0f, 4.0f, 15.0f, Grey);
    // Both colours have alpha 255, so the exclusive or clears alpha and it must be put back. Each
    // channel becomes 240 ^ 192 = 48. At x = 4 the slanted line passes near y = 3, so rows 5 and
    // 10 are touched only by the vertical one.
    EXPECT_EQ(at(4, 10), (Background ^ Grey) | 0xff000000);
    EXPECT_EQ(at(4, 5), (Red ^ Grey) | 0xff000000);
    surface.drawLine(4.0f, 0.0f, 4.0f, 15.0f, Grey);
    surface.drawLine(1.0f, 1.0f, 15.0f, 12.0f, Grey);
    surface.setPenMode(DrawingSurface::PenMode::Copy);
    EXPECT_EQ(painted(), 20); // only the red line is left
    EXPECT_EQ(at(4, 5), Red);
}

TEST_F(SurfaceTest, CirclesHaveTheirRadiusAndSolidFillIsBlack) {
    struct Case {
        const char* name;
        DrawingSurface::FillStyle fill;
        QRgb centre;
    };
    for (const Case& c : {Case{"transparent", DrawingSurface::FillStyle::Transparent, Background},
                          Case{"solid", DrawingSurface::FillStyle::Solid, qRgb(0, 0, 0)}}) {
        SCOPED_TRACE(c.name);
        // The cases share one surface, so the previous circle has to go first.
        surface.clear();
        surface.setFillStyle(c.fill);
        surface.drawCircle(8.0f, 7.0f, 3.0f, Red);
        EXPECT_EQ(at(8, 7), c.centre);
        EXPECT_EQ(at(5, 7), Red);
        EXPECT_EQ(at(11, 7), Red);
        EXPECT_EQ(at(8, 4), Red);
        EXPECT_EQ(at(8, 10), Red);
        // With centre x 8 and radius 3 the outline sits at 5 and 11; 4 and 12 are one pixel too
        // far.
        EXPECT_EQ(at(4, 7), Background);
        EXPECT_EQ(at(12, 7), Background);
    }
}

TEST_F(SurfaceTest, FarAndBrokenCoordinatesAreClippedOrSkipped) {
    surface.drawLine(-1e9f, 8.0f, 1e9f, 8.0f, Red);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(at(x, 8), Red) << x;
    EXPECT_EQ(painted(), 20);

    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    surface.clear();
    surface.drawLine(nan, 1.0f, 5.0f, 5.0f, Red);
    surface.drawLine(1.0f, 1.0f, inf, 5.0f, Red);
    // Finite coordinates, but the whole line lies left of and above the image.
    surface.drawLine(-5e6f, -5e6f, -4e6f, -5e6f, Red);
    surface.drawPixel(nan, 3.0f, Red);
    surface.drawPixel(25.0f, 3.0f, Red);
    surface.drawCircle(nan, 3.0f, 3.0f, Red);
    surface.drawCircle(3e9f, 3.0f, 3.0f, Red);
    // One count covers all seven calls, since none of them may leave a pixel.
    EXPECT_EQ(painted(), 0);
}

TEST_F(SurfaceTest, ResizeKeepsThePictureAndShowsBackgroundElsewhere) {
    surface.drawPixel(3.0f, 3.0f, Red);
    // Wider but lower than before, so x = 25 lies in the newly added columns.
    surface.resize(30, 10);
    EXPECT_EQ(surface.width(), 30);
    EXPECT_EQ(surface.height(), 10);
    EXPECT_EQ(at(3, 3), Red);
    EXPECT_EQ(at(25, 5), Background);
    EXPECT_EQ(painted(), 1);
}
