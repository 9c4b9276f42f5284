/*
 * Works out which zoom item and scroll values show a given part of the layout. fitBox,
 * zoomAroundPixel and startViewChoice only compute a ViewChoice from the view they are given;
 * applyViewChoice writes one into a view. Boxes are in layout units while scroll values count
 * pixels at the chosen scale, so scrollTo multiplies by that scale.
 */
#include "canvas/ViewFit.h"

#include "canvas/Scaling.h"
#include "layout/Geometry.h"

#include <algorithm>

namespace crosmel {

namespace {

// Pixels left free around a fitted box, so that its outline is not drawn on the canvas edge.
constexpr float FitMargin = 8.0f;

float itemScale(int itemData) {
    return static_cast<float>(itemData) / 10.0f;
}

// The scroll state that puts `first` at the canvas edge, as far as the bar reaches.
ScrollBarState scrollTo(float first, float scale, float pixels) {
    return scrollBarFor(roundToInt32(first * scale), scale, pixels);
}

} // namespace

std::optional<QRectF> areasBoundingBox(const LayoutModel& layout) {
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (int a = 0; a < std::min<int>(layout.AreaCount, MaxAreas); ++a) {
        const std::vector<float>& p = layout.Areas[a].Points;
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
            // The first vertex sets all four sides, so that the zeros they start from do not
            // count; the flag may turn true only after the fourth.
            left = any ? std::min(left, p[i]) : p[i];
            right = any ? std::max(right, p[i]) : p[i];
            top = any ? std::min(top, p[i + 1]) : p[i + 1];
            bottom = any ? std::max(bottom, p[i + 1]) : p[i + 1];
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool viewShows(const CanvasView& view, const QRectF& box) {
    return ToCanvasX(box.left(), view) >= 0.0f && ToCanvasY(box.top(), view) >= 0.0f &&
           ToCanvasX(box.right(), view) <= view.ViewWidth &&
           ToCanvasY(box.bottom(), view) <= view.ViewHeight;
}

ViewChoice fitBox(const QRectF& box, const CanvasView& view) {
    ViewChoice choice;
    choice.itemData = 1;
    // From the largest item down, so the first that fits wins: a box 1000 wide in a view 600 wide
    // needs 616 pixels at item 6 and 516 at item 5, so its width allows item 5.
    for (int item = ZoomItemCount; item >= 1; --item) {
        const float scale = itemScale(item);
        if (box.width() * scale + 2 * FitMargin <= view.ViewWidth &&
            box.height() * scale + 2 * FitMargin <= view.ViewHeight) {
            choice.itemData = item;
            break;
        }
    }
    const float scale = itemScale(choice.itemData);
    // The layout units left free beside the box, in that example 600 / 0.5 - 1000 = 200, half of
    // them for each side.
    const float spareX = std::max(view.ViewWidth / scale - static_cast<float>(box.width()), 0.0f);
    const float spareY = std::max(view.ViewHeight / scale - static_cast<float>(box.height()), 0.0f);
    choice.horizontal =
        scrollTo(static_cast<float>(box.left()) - spareX / 2, scale, view.ViewWidth);
    choice.vertical = scrollTo(static_cast<float>(box.top()) - spareY / 2, scale, view.ViewHeight);
    return choice;
}

ViewChoice zoomAroundPixel(int itemData, float x, float y, const CanvasView& view) {
    ViewChoice choice;
    choice.itemData = std::clamp(itemData, 1, ZoomItemCount);
    const float scale = itemScale(choice.itemData);
    // The layout point under the pixel, less the pixel's distance from the edge at the new scale.
    // From scale 0.5 and offset 0 to item 10, pixel 200 shows 400, so the edge moves to 400 - 200
    // = 200.
    choice.horizontal = scrollTo(ToLayoutX(x, view) - x / scale, scale, view.ViewWidth);
    choice.vertical = scrollTo(ToLayoutY(y, view) - y / scale, scale, view.ViewHeight);
    return choice;
}

ViewChoice startViewChoice(const CanvasView& view) {
    return {ZoomItemCount, scrollBarFor(0, 1.0f, view.ViewWidth),
            scrollBarFor(0, 1.0f, view.ViewHeight)};
}

void applyViewChoice(const ViewChoice& choice, CanvasView& view) {
    // Set first, since scrollOffset divides by the view's scale.
    view.ViewScale = itemScale(choice.itemData);
    view.OffsetX = scrollOffset(choice.horizontal.value, view);
    view.OffsetY = scrollOffset(choice.vertical.value, view);
}

} // namespace crosmel
