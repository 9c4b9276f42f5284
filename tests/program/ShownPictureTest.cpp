// The picture a window shows: the NMOS example at several sizes and exaggerations, with its
// axes' ticks where the structure's pixels are.
#include "program/DocumentFiles.h"
#include "program/LiveCut.h"
#include "simulation/PictureReadout.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace crosmel;

namespace {

class ShownPicture : public ::testing::Test {
protected:
    void SetUp() override {
        const Result<OpenedDocuments> opened =
            readDocuments(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"), layout);
        ASSERT_TRUE(std::holds_alternative<OpenedDocuments>(opened));
        result.emplace(runLiveCut({cutLayoutFor(layout, nullptr),
                                   std::get<OpenedDocuments>(opened).routeLines,
                                   {0, 300, CutDirection::Horizontal},
                                   0.5f,
                                   28,
                                   nullptr}));
        ASSERT_TRUE(std::holds_alternative<RouteRunReport>(result->report));
    }

    LayoutModel layout;
    std::optional<LiveResult> result;
    const std::vector<MaterialType> types = simulationMaterialTypes(defaultTypeFileLines());
};

std::uint8_t pixel(const CrossSectionImage& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

} // namespace

TEST_F(ShownPicture, TicksStandWhereTheStructuresPixelsAre) {
    const SimColumns& columns = result->columns();
    const float maxHeight = MaxHeight(columns);
    struct Case {
        int width;
        int height;
        float times; // 0: fit
    };
    for (const Case& c : {Case{800, 200, 0}, Case{1200, 300, 0}, Case{400, 150, 0},
                          Case{800, 200, 10}, Case{1200, 300, 40}, Case{1200, 200, 1}}) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2 at %3").arg(c.width).arg(c.height).arg(c.times).toStdString());
        const Result<PictureLayout> placed =
            pictureLayout(columns, types, shownPictureOptions(c.width, c.height, c.times, 0));
        ASSERT_TRUE(std::holds_alternative<PictureLayout>(placed));
        const PictureLayout& layout = std::get<PictureLayout>(placed);
        const CrossSectionImage picture = framedPicture(columns, types, layout);
        ASSERT_EQ(picture.width, c.width);
        if (c.times == 0) {
            ASSERT_EQ(picture.height, c.height);
        }

        // The structure as drawn: its first and last columns and rows of material.
        int left = picture.width, right = -1, top = picture.height, bottom = -1;
        for (int y = layout.structureY; y < layout.structureY + layout.structureHeight; ++y) {
            for (int x = layout.structureX; x < layout.structureX + layout.structureWidth; ++x) {
                if (pixel(picture, x, y) == BackgroundEntry)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // The 600 columns reach the picture's right edge. A layer is drawn below the row of
        // its top: the tallest column's top is the row above its first one, the base line the
        // row below its last.
        EXPECT_EQ(right, c.width - 1);
        const double columnWidth = (right + 1 - left) / 600.0;
        const int tallestTop = top - 1;
        const double rowsPerUnit = (bottom + 1 - tallestTop) / maxHeight;
        if (c.times == 0)
            EXPECT_EQ(bottom + 1, layout.structureY + layout.structureHeight); // fills the height
        else
            EXPECT_NEAR(rowsPerUnit, c.times * columnWidth, 1.0 / maxHeight);

        // Depth 0 is the tallest column's top; the tick at depth d is d units of rows below it,
        // every step units (1, 2 or 5 times a power of ten).
        ASSERT_GE(layout.depthTicks.size(), 1u);
        EXPECT_EQ(layout.depthTicks[0], tallestTop);
        if (layout.depthTicks.size() > 1) {
            const double measured = (layout.depthTicks[1] - layout.depthTicks[0]) / rowsPerUnit;
            double step = 0;
            for (const double nice : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0})
                if (std::abs(measured - nice) < 0.1 * nice)
                    step = nice;
            ASSERT_GT(step, 0) << measured;
            for (std::size_t k = 0; k < layout.depthTicks.size(); ++k)
                EXPECT_NEAR(layout.depthTicks[k], tallestTop + k * step * rowsPerUnit, 1.0) << k;
            EXPECT_GE(layout.depthTicks[1] - layout.depthTicks[0], 24);
        }
        EXPECT_LE(layout.depthTicks.back(), bottom + 1);
        // The tick of position p stands on the pixels of column p, every step columns.
        ASSERT_GE(layout.alongTicks.size(), 2u);
        EXPECT_EQ(layout.alongTicks[0], left);
        const auto columnAt = [&](int x) {
            return static_cast<int>(layerUnder(columns, layout, x, bottom)->column);
        };
        int step = 0;
        for (const int nice : {10, 20, 50, 100, 200, 500})
            if (std::abs(columnAt(layout.alongTicks[1]) - nice) <= 1)
                step = nice;
        ASSERT_GT(step, 0) << columnAt(layout.alongTicks[1]);
        for (std::size_t k = 0; k < layout.alongTicks.size(); ++k)
            EXPECT_NEAR(columnAt(layout.alongTicks[k]), static_cast<int>(k) * step, 1) << k;
        // Ticks are far enough apart to be labelled.
        EXPECT_GE(layout.alongTicks[1] - layout.alongTicks[0], 60);
    }
}

TEST_F(ShownPicture, TheReadoutNamesTheLayerUnderThePixel) {
    const SimColumns& columns = result->columns();
    const PictureLayout layout = std::get<PictureLayout>(
        pictureLayout(columns, types, shownPictureOptions(1200, 300, 0, result->pickedX())));
    // Column 346 of the drawing, at the bottom row, and just above the tallest column.
    const int x =
        layout.structureX + static_cast<int>(std::ceil(346 * layout.structureWidth / 600.0));
    const std::optional<LayerUnder> bottom =
        layerUnder(columns, layout, x, layout.structureY + layout.structureHeight - 1);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->column, 346u);
    EXPECT_EQ(bottom->layer, 0u);
    EXPECT_TRUE(layerReadout(columns, *bottom, 0, QStringLiteral("x"))
                    .startsWith(QStringLiteral("x 346, layer 1 of ")));
    EXPECT_FALSE(layerUnder(columns, layout, x, layout.structureY - 1));
    EXPECT_FALSE(layerUnder(columns, layout, layout.structureX - 1, layout.structureY + 50));
}
