#pragma once

// Layouts that fill the area table, shared by the benchmarks.

#include "layout/LayoutModel.h"

#include <cmath>
#include <memory>
#include <numbers>

// Circles of 100 vertices in a grid of 100 columns of 99 layout units, every slot of the area
// table in use; ten masks. A horizontal cut through the middle of a row crosses the 100
// circles of that row, about 1 % of the areas.
inline constexpr float GridCell = 99.0f;

inline std::unique_ptr<crosmel::LayoutModel> GridOfCircles() {
    constexpr int VerticesPerArea = 100;
    constexpr float Radius = 40.0f;
    auto model = std::make_unique<crosmel::LayoutModel>();
    for (int m = 0; m < 10; ++m) {
        model->Masks[m].Name = QString::number(m + 1);
        model->Masks[m].Color = 0x101010 * m + 0x0000ff;
    }
    model->MaskCount = 10;
    for (int i = 0; i < crosmel::MaxAreas; ++i) {
        crosmel::AreaRecord& area = model->Areas[i];
        const float cx = GridCell * (static_cast<float>(i % 100) + 0.5f);
        const float cy = GridCell * (static_cast<float>(i / 100) + 0.5f);
        area.Points.clear();
        for (int k = 0; k <= VerticesPerArea; ++k) {
            const double angle = 2.0 * std::numbers::pi * (k % VerticesPerArea) / VerticesPerArea;
            area.Points.push_back(cx + Radius * static_cast<float>(std::cos(angle)));
            area.Points.push_back(cy + Radius * static_cast<float>(std::sin(angle)));
        }
        area.MaskIndex = static_cast<std::int16_t>(i % 10);
    }
    model->AreaCount = crosmel::MaxAreas;
    model->CurrentArea = 5050;
    model->GraphDataPresent = true;
    return model;
}
