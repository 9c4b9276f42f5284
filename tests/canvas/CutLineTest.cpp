/*
 * Checks where a cut line is painted, which colour it gets and where a first cut is placed. The
 * painting test draws into a small image and compares single pixels with positions given in a
 * table. The colour tests store colours in the layout's masks and ask again, so that each choice
 * must avoid what is taken, and on the backgrounds tried it must also keep its contrast.
 */
#include "canvas/CanvasColors.h"
#include "canvas/CutLineView.h"
#include "canvas/MarkContrast.h"
#include "canvas/Scaling.h"

#include <gtest/gtest.h>
#include <QPainter>

using namespace crosmel;

namespace {

constexpr QRgb Background = qRgb(212, 208, 200);

QImage paintedCut(const CutLine& cut, const CanvasView& view, QRgb colour) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Background);
    QPainter painter(&image);
    // 600 is the number of columns, each one layout unit long. In the scrolled case at 50% they
    // start at (100 - 40) * 0.5 = 30, and the last, 599 units on, lands at 329.5, which the table
    // gives as 330.
    paintCutLine(painter, cut, 600, colour, view);
    return image;
}

} // namespace

TEST(CutLine, CoversTheColumnsAtEveryZoom) {
    struct Case {
        const char* name;
        CutLine cut;
        CanvasView view;
        QPoint start, end; // canvas pixels of the first and the last column
    };
    const Case cases[] = {
        {"horizontal at 100%", {10, 50, CutDirection::Horizontal}, {}, {10, 50}, {609, 50}},
        {"horizontal at 50%, scrolled",
         {100, 200, CutDirection::Horizontal},
         {40, 100, 0, 0, 0.5f},
         {30, 50},
         {330, 50}},
        {"vertical at 50%",
         {100, 20, CutDirection::Vertical},
         {0, 0, 0, 0, 0.5f},
         {50, 10},
         {50, 310}},
    };
    const QRgb colour = qRgb(255, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = paintedCut(c.cut, c.view, colour);
        const QPoint step =
            c.cut.direction == CutDirection::Horizontal ? QPoint(1, 0) : QPoint(0, 1);
        // The stretch the columns cover, and nothing beyond its end.
        for (QPoint p = c.start; p != c.end + step; p += step) {
            // Pixels outside the 400 by 300 image cannot be read. The ends at x 609 and y 310 lie
            // beyond it, so the end itself is tested by the scrolled 50% case.
            if (image.rect().contains(p)) {
                ASSERT_EQ(image.pixel(p), colour) << p.x() << "," << p.y();
            }
        }
        const QPoint after = c.end + step * 2;
        if (image.rect().contains(after)) {
            EXPECT_EQ(image.pixel(after), Background);
        }
        // The marker is filled around the start point, and the line starts there.
        const QPoint before = c.start - step * (CutMarkerRadius + 2);
        EXPECT_EQ(image.pixel(c.start - step * 2), colour);
        if (image.rect().contains(before)) {
            EXPECT_EQ(image.pixel(before), Background);
        }
        // Swapping x and y of the step gives the direction across the line, where the marker
        // reaches out beside the start point.
        const QPoint side = c.start + QPoint(step.y(), step.x()) * 2;
        EXPECT_EQ(image.pixel(side), colour);
        EXPECT_TRUE(onCutMarker(c.cut, c.view, c.start.x() + 3.0f, c.start.y() + 3.0f));
        EXPECT_FALSE(onCutMarker(c.cut, c.view, c.start.x() + 10.0f, c.start.y()));
    }
}

// On a dark background the strong colours stand out as they are.
TEST(CutLine, ColourIsOneNoMaskUses) {
    const QRgb dark = qRgb(53, 53, 53);
    LayoutModel layout;
    EXPECT_EQ(cutLineColor(layout, dark), qRgb(255, 0, 255));
    layout.Masks[layout.MaskCount++].Color = rgbToMaskColor(qRgb(255, 0, 255));
    layout.Masks[layout.MaskCount++].Color = rgbToMaskColor(qRgb(255, 128, 0));
    EXPECT_EQ(cutLineColor(layout, dark), qRgb(0, 160, 255));
    layout.Masks[layout.MaskCount++].Color = rgbToMaskColor(qRgb(0, 160, 255));
    layout.Masks[layout.MaskCount++].Color = rgbToMaskColor(qRgb(254, 0, 254));
    // With the three strong colours and (254, 0, 254) taken, the choice falls to the next lower
    // shade of magenta: 255 and 254 are in use, 253 is free.
    EXPECT_EQ(cutLineColor(layout, dark), qRgb(253, 0, 253));
}

// On the light and dark backgrounds of desktop palettes, with masks taking the colours first
// offered, the cut keeps the least contrast of a mark and no mask's colour.
TEST(CutLine, ColourStandsOutFromLightAndDarkBackgrounds) {
    for (const QRgb background : {qRgb(239, 239, 239), qRgb(255, 255, 255), qRgb(53, 53, 53),
                                  qRgb(0, 0, 0), qRgb(128, 128, 128)}) {
        SCOPED_TRACE(testing::Message() << std::hex << background);
        LayoutModel layout;
        for (int taken = 0; taken < 6; ++taken) {
            const QRgb colour = cutLineColor(layout, background);
            EXPECT_GE(contrastRatio(colour, background), MarkContrast);
            for (int m = 0; m < layout.MaskCount; ++m)
                EXPECT_NE(maskColorToRgb(layout.Masks[m].Color), colour);
            // The colour just given becomes a mask's colour, so the next round has to find
            // another; six rounds go past the three strong colours.
            layout.Masks[layout.MaskCount++].Color = rgbToMaskColor(colour);
        }
    }
    // Every shade of magenta taken: the cut still has a colour that shows.
    LayoutModel full;
    // 256 shades and the two other strong colours make 258 masks, so none of the colours seen in
    // the test above is free.
    for (int shade = 0; shade <= 255; ++shade)
        full.Masks[full.MaskCount++].Color = rgbToMaskColor(qRgb(shade, 0, shade));
    for (const QRgb strong : {qRgb(255, 128, 0), qRgb(0, 160, 255)})
        full.Masks[full.MaskCount++].Color = rgbToMaskColor(strong);
    EXPECT_GE(contrastRatio(cutLineColor(full, qRgb(53, 53, 53)), qRgb(53, 53, 53)), MarkContrast);
}

TEST(CutLine, FirstCutShowsItsMarkerWholeNearTheViewsLeftEdge) {
    struct Case {
        const char* name;
        CanvasView view;
    };
    const Case cases[] = {
        {"100% at the layout's left edge", {0, 0, 800, 400, 1.0f}},
        {"80%, scrolled", {37.3f, 120, 700, 300, 0.8f}},
        {"400%, scrolled", {12.6f, 50, 700, 300, 4.0f}},
        {"5% over the whole layout", {0, 0, 500, 500, 0.05f}},
        {"scrolled left of the layout", {-20, 0, 800, 400, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CutLine cut = firstCutInView(c.view, CutDirection::Vertical);
        EXPECT_EQ(cut.direction, CutDirection::Vertical);
        EXPECT_EQ(cut.x, std::round(cut.x));
        EXPECT_EQ(cut.y, std::round(cut.y));
        const float left = ToCanvasX(cut.x, c.view) - CutMarkerRadius;
        EXPECT_GE(left, 0.0f);
        // Near the edge: within the marker's width and one layout unit of it.
        if (c.view.OffsetX >= 0) {
            // The cut sits on a whole layout unit, and rounding to it can shift the marker by up
            // to ViewScale pixels, 4 at 400%. With OffsetX -20 the view begins left of the layout,
            // so this bound is not asked for.
            EXPECT_LE(left, 2 * CutMarkerRadius + c.view.ViewScale);
        }
        EXPECT_NEAR(ToCanvasY(cut.y, c.view), c.view.ViewHeight / 2, c.view.ViewScale);
    }
}
