#include "canvas/MarkContrast.h"

#include "canvas/CanvasColors.h"
#include "canvas/RubberBandMark.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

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
        for (const QRgb mark : {DrawingEdgeColor, CurrentAreaColor, VertexMarkerColor,
                                FirstVertexMarkerColor, qRgb(255, 0, 0)}) {
            SCOPED_TRACE(testing::Message() << std::hex << mark << " on " << background);
            const QRgb shown = markColorOn(mark, background);
            EXPECT_GE(contrastRatio(shown, background), MarkContrast);
            // A mark that stands out already keeps its colour.
            if (contrastRatio(mark, background) >= MarkContrast) {
                EXPECT_EQ(shown, mark);
            }
        }
    }
    EXPECT_EQ(markColorOn(DrawingEdgeColor, light), DrawingEdgeColor);
    // A mark that must change keeps its hue: the navy becomes a light blue on the dark
    // background, the green a darker green on the light one.
    const QRgb navy = markColorOn(DrawingEdgeColor, dark);
    EXPECT_GT(qBlue(navy), qRed(navy));
    EXPECT_GT(qBlue(navy), qGreen(navy));
    const QRgb green = markColorOn(VertexMarkerColor, light);
    EXPECT_GT(qGreen(green), 0);
    EXPECT_EQ(qRed(green), 0);
    EXPECT_LT(qGreen(green), 255);
}

// The rubber band's dashes: wherever it runs, over any colour, a stretch of one dash and the
// next holds a pixel of at least the least contrast of a mark against what lies beneath.
TEST(MarkContrast, RubberBandStandsOutFromAnythingBeneath) {
    const QRgb beneath[] = {qRgb(239, 239, 239), qRgb(53, 53, 53),    qRgb(255, 255, 255),
                            qRgb(0, 0, 0),       qRgb(128, 128, 128), qRgb(192, 192, 192),
                            qRgb(255, 0, 0),     qRgb(0, 0, 128)};
    for (const QRgb colour : beneath) {
        SCOPED_TRACE(testing::Message() << std::hex << colour);
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(colour);
        {
            QPainter painter(&image);
            paintRubberBand(painter, RubberBand{5.0f, 20.0f, 115.0f, 20.0f},
                            CanvasView{0.0f, 0.0f, 120.0f, 40.0f, 1.0f});
        }
        for (int x = 5; x + 2 * RubberBandDash <= 115; ++x) {
            double best = 1.0;
            for (int i = 0; i < 2 * RubberBandDash; ++i)
                best = std::max(best, contrastRatio(image.pixel(x + i, 20), colour));
            EXPECT_GE(best, MarkContrast) << "at x = " << x;
        }
        EXPECT_EQ(image.pixel(60, 19), colour | 0xff000000) << "one pixel wide";
    }
}
