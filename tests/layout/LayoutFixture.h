#pragma once

#include "layout/LayoutEdit.h"

#include <gtest/gtest.h>
#include <initializer_list>

// A small layout with its indicators, undo stack and area buffer, built area by area.
class LayoutFixture : public ::testing::Test {
protected:
    void addMask(const char* name, std::int32_t color) {
        layout.Masks[layout.MaskCount] = {QString::fromLatin1(name), color};
        ++layout.MaskCount;
        indicators.mask.maximum = layout.MaskCount - 1;
    }

    void addArea(const char* name, std::int16_t mask, std::initializer_list<float> points) {
        layout.Areas[layout.AreaCount] = {points, QString::fromLatin1(name), mask};
        ++layout.AreaCount;
        indicators.area.maximum = layout.AreaCount - 1;
        indicators.area.enabled = layout.AreaCount > 1;
        layout.GraphDataPresent = true;
    }

    // A closed square of side 10 with its top-left corner at (x, y).
    void addSquare(const char* name, std::int16_t mask, float x, float y) {
        addArea(name, mask, {x, y, x + 10, y, x + 10, y + 10, x, y + 10, x, y});
    }

    // Makes area `area` current the way the area selector does.
    void selectArea(int area) {
        layout.CurrentArea = static_cast<std::int16_t>(area);
        indicators.area.value = area;
        indicators.areaText = layout.Areas[area].Name;
        selectMask(layout.Areas[area].MaskIndex);
    }

    void selectMask(int mask) {
        layout.CurrentMask = static_cast<std::int16_t>(mask);
        indicators.mask.value = mask;
        indicators.maskText = layout.Masks[mask].Name;
    }

    std::vector<std::int16_t> maskIndices() const {
        std::vector<std::int16_t> masks;
        for (int i = 0; i < layout.AreaCount; ++i)
            masks.push_back(layout.Areas[i].MaskIndex);
        return masks;
    }

    std::vector<QString> areaNames() const {
        std::vector<QString> names;
        for (int i = 0; i < layout.AreaCount; ++i)
            names.push_back(layout.Areas[i].Name);
        return names;
    }

    std::vector<QString> maskNames() const {
        std::vector<QString> names;
        for (int i = 0; i < layout.MaskCount; ++i)
            names.push_back(layout.Masks[i].Name);
        return names;
    }

    std::vector<std::int32_t> maskColors() const {
        std::vector<std::int32_t> colors;
        for (int i = 0; i < layout.MaskCount; ++i)
            colors.push_back(layout.Masks[i].Color);
        return colors;
    }

    crosmel::uUndoEventType topType() const { return undo.Item()->EventType(); }
    template <typename Key> const Key& topKey() const { return std::get<Key>(undo.Item()->key); }

    crosmel::LayoutModel layout;
    crosmel::Indicators indicators;
    crosmel::Stack undo = crosmel::NewUndoStack();
    std::vector<std::int16_t> buffer{-1};
    crosmel::LayoutEdit edit{layout, indicators, undo, buffer};
};
