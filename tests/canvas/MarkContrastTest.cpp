#include "canvas/MarkContrast.h"

#include "canvas/CanvasColors.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(MarkContrast, RatioFollowsTheRelativeLuminance) {
    struct Case {
        QRgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255), 21.0},
        {qRgb(255, 255, 255), qRgb(0, 0, 0), 21.0}, // in either order
        {qRgb(120, 30, 200), qRgb(120, 30, 200), 1.0},
        {qRgb(118, 118, 118), qRgb(255, 255, 255), 4.54}, // the grey of the guidelines' example
        {qRgb(255, 0, 0), qRgb(255, 255, 255), 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " on " << c.b);
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01);
    }
}

// The canvas's marks on the backgrounds of a light and a dark desktop palette.
TEST(MarkContrast, MarksKeepThreeToOneOnLightAndDarkBackgrounds) {
    const QRgb light = qRgb(239, 239, 239);
    const QRgb dark = qRgb(53, 53, 53);
    for (const QRgb background :
         {light, dark, qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)}) {
        for (const QRgb mark : {DrawingEdgeColor, RubberBandColor, CurrentAreaColor,
                                VertexMarkerColor, qRgb(255, 0, 0)}) {
            SCOPED_TRACE(testing::Message() << std::hex << mark << " on " << background);
            const QRgb shown = markColorOn(mark, background);
            EXPECT_GE(contrastRatio(shown, background), MarkContrast);
            // A mark that stands out already keeps its colour.
            if (contrastRatio(mark, background) >= MarkContrast) {
                EXPECT_EQ(shown, mark);
            }
        }
    }
    EXPECT_EQ(markColorOn(DrawingEdgeColor, dark), qRgb(255, 255, 255));
    EXPECT_EQ(markColorOn(DrawingEdgeColor, light), DrawingEdgeColor);
}
