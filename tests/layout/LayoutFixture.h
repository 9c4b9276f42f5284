#pragma once

#include "layout/LayoutEdit.h"
#include "support/LayoutBuilder.h"

#include <gtest/gtest.h>
#include <initializer_list>

// A small layout with its indicators, undo stack and area buffer, built area by area; the
// indicators follow the tables as the selectors would.
class LayoutFixture : public ::testing::Test {
protected:
    void addMask(const char* name, std::int32_t color) {
        LayoutBuilder(layout).mask(name, color);
        indicators.mask.maximum = layout.MaskCount - 1;
    }

    void addArea(const char* name, std::int16_t mask, std::initializer_list<float> points) {
        LayoutBuilder(layout).area(name, mask, points);
        areaAdded();
    }

    void addSquare(const char* name, std::int16_t mask, float x, float y) {
        LayoutBuilder(layout).square(name, mask, x, y);
        areaAdded();
    }

    // Makes area `area` current the way the area selector does.
    void selectArea(int area) {
        layout.CurrentArea = static_cast<std::int16_t>(area);
        indicators.area.value = area;
        indicators.areaText = layout.Areas[area].Name;
        // An area without a mask (NoMask) leaves the current mask, as the selector does.
        const int mask = layout.Areas[area].MaskIndex;
        if (mask >= 0 && mask < layout.MaskCount)
            selectMask(mask);
    }

    void selectMask(int mask) {
        layout.CurrentMask = static_cast<std::int16_t>(mask);
        indicators.mask.value = mask;
        indicators.maskText = layout.Masks[mask].Name;
    }

    crosmel::UndoEventType topType() const { return undo.Item()->EventType(); }
    template <typename Key> const Key& topKey() const { return std::get<Key>(undo.Item()->key); }

    crosmel::LayoutModel layout;
    crosmel::Indicators indicators;
    crosmel::Stack undo = crosmel::newUndoStack();
    std::vector<std::int16_t> buffer{-1};
    crosmel::LayoutEdit edit{layout, indicators, undo, buffer};

private:
    // The area selector of a layout that has just grown by one area.
    void areaAdded() {
        indicators.area.maximum = layout.AreaCount - 1;
        indicators.area.enabled = layout.AreaCount > 1;
    }
};
