#include "canvas/LayoutPainter.h"

#include "canvas/CanvasColors.h"
#include "canvas/MarkContrast.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

constexpr QRgb Background = qRgb(212, 208, 200);
constexpr QRgb Black = qRgb(0, 0, 0);

class LayoutPainterTest : public ::testing::Test {
protected:
    LayoutPainterTest() : canvas(200, 200) {
        canvas.setBackground(Background);
        canvas.clear();
    }

    void addMask(std::int32_t color) { layout.Masks[layout.MaskCount++].Color = color; }
    void addArea(std::vector<float> points, std::int16_t mask) {
        AreaRecord& area = layout.Areas[layout.AreaCount++];
        area.Points = std::move(points);
        area.MaskIndex = mask;
    }
    // A closed square of the given corner and size.
    static std::vector<float> square(float x, float y, float size) {
        return {x, y, x + size, y, x + size, y + size, x, y + size, x, y};
    }
    void paint(PaintState state = {}) { clearAndPaintLayout(layout, state, view, canvas); }
    QRgb at(int x, int y) { return canvas.image().pixel(x, y); }
    bool blank() {
        const QImage& image = canvas.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != Background)
                    return false;
        return true;
    }

    LayoutModel layout;
    CanvasView view{0.0f, 0.0f, 200.0f, 200.0f, 1.0f};
    DrawingSurface canvas;
};

} // namespace

TEST_F(LayoutPainterTest, PaintsNothingWithoutAreasOrWhileDrawing) {
    view.OffsetX = 9900.0f; // the border would be in view
    view.OffsetY = 9900.0f;
    paint();
    EXPECT_TRUE(blank());

    addMask(0x0000ff);
    addArea(square(9950.0f, 9950.0f, 20.0f), 0);
    paint({true, false, -1});
    EXPECT_TRUE(blank());
    paint();
    EXPECT_FALSE(blank());
}

TEST_F(LayoutPainterTest, AreasInMaskColoursThenCurrentInRedThenBorder) {
    addMask(0x563412); // stored as 0x00BBGGRR
    addMask(0x00ff00);
    addArea(square(20.0f, 20.0f, 60.0f), 0);
    // Area 1 shares its left edge with area 0's right edge and is painted after it.
    addArea(square(80.0f, 20.0f, 60.0f), 1);
    layout.CurrentArea = 0;
    paint();
    EXPECT_EQ(at(50, 20), CurrentAreaColor);
    EXPECT_EQ(at(80, 50), CurrentAreaColor); // the shared edge: red comes after area 1
    EXPECT_EQ(at(110, 20), qRgb(0, 0xff, 0));
    EXPECT_EQ(at(50, 50), Background);

    layout.CurrentArea = 1;
    paint();
    EXPECT_EQ(at(50, 20), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(at(80, 50), CurrentAreaColor);

    // Over the border, the green lines are drawn last.
    view.OffsetX = 9900.0f;
    layout.Areas[1].Points = {9950.0f, 50.0f, 10050.0f, 50.0f, 10050.0f, 60.0f, 9950.0f, 50.0f};
    paint();
    EXPECT_EQ(at(100, 50), BorderColor);
    EXPECT_EQ(at(90, 50), CurrentAreaColor);
}

TEST_F(LayoutPainterTest, AreasWithoutAValidMaskAreGrey) {
    addMask(0x0000ff);
    addArea(square(10.0f, 10.0f, 30.0f), -1);
    addArea(square(60.0f, 10.0f, 30.0f), 5); // beyond the masks in use
    addArea(square(110.0f, 10.0f, 30.0f), 0);
    layout.CurrentArea = 2;
    paint();
    EXPECT_EQ(at(20, 10), NoMaskAreaColor);
    EXPECT_EQ(at(70, 10), NoMaskAreaColor);
    EXPECT_EQ(at(120, 10), CurrentAreaColor);
}

// On the light background of the classic palette and on a dark one, the markers, the fill of
// the selected one and the current area's outline keep the least contrast of a mark.
TEST_F(LayoutPainterTest, ResizeModeMarksVerticesAndFillsTheSelectedOne) {
    addMask(0xff0000);
    addArea(square(50.0f, 50.0f, 100.0f), 0);
    for (const QRgb background : {Background, qRgb(53, 53, 53)}) {
        SCOPED_TRACE(testing::Message() << std::hex << background);
        canvas.setBackground(background);
        const QRgb marker = markColorOn(VertexMarkerColor, background);
        const QRgb firstMarker = markColorOn(FirstVertexMarkerColor, background);
        const QRgb fill = markColorOn(Black, background);
        const QRgb outline = markColorOn(CurrentAreaColor, background);
        for (const QRgb mark : {marker, firstMarker, fill, outline})
            EXPECT_GE(contrastRatio(mark, background), MarkContrast);
        struct Case {
            const char* name;
            PaintState state;
            QRgb insideFirst;  // inside the first vertex's marker, off the outline
            QRgb insideThird;  // the same for the third vertex
            QRgb secondMarker; // on the second vertex's marker
            QRgb firstMarker;  // on the first vertex's marker
        };
        const Case cases[] = {
            {"no resize mode", {false, false, 0}, background, background, background, background},
            {"first selected", {false, true, 0}, fill, background, marker, firstMarker},
            {"third selected", {false, true, 4}, background, fill, marker, firstMarker},
            {"none selected", {false, true, -1}, background, background, marker, firstMarker},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            paint(c.state);
            EXPECT_EQ(at(49, 49), c.insideFirst);
            EXPECT_EQ(at(151, 151), c.insideThird);
            EXPECT_EQ(at(153, 50), c.secondMarker);
            EXPECT_EQ(at(47, 50), c.firstMarker);
            // The red outline comes after the first vertex's marker, before the others.
            EXPECT_EQ(at(50, 50), outline);
            EXPECT_EQ(at(150, 150), c.insideThird == fill ? fill : outline);
        }
    }
    EXPECT_EQ(markColorOn(Black, Background), Black) << "the classic palette keeps its black fill";
    EXPECT_EQ(markColorOn(CurrentAreaColor, Background), CurrentAreaColor);
}

TEST_F(LayoutPainterTest, SkipsAreasOutsideTheCanvasButDrawsThoseThatReachIn) {
    addMask(0x0000ff);
    addArea(square(1000.0f, 1000.0f, 50.0f), 0);
    addArea(square(-100.0f, 100.0f, 150.0f), 0); // reaches in from the left
    layout.CurrentArea = 0;
    paint();
    EXPECT_EQ(at(0, 100), qRgb(255, 0, 0));
    EXPECT_EQ(at(50, 175), qRgb(255, 0, 0));
    view.OffsetX = 950.0f;
    view.OffsetY = 950.0f;
    paint();
    EXPECT_EQ(at(50, 75), CurrentAreaColor);
}
