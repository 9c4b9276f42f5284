#pragma once

// Layouts that fill the area table, shared by the benchmarks.

#include "layout/LayoutModel.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <QStringList>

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

// 10001 rectangles of the ten masks "1" to "10", every one crossing the cut at y = 150, spread
// over x 0 to 9000 with widths of 3 to 22 units.
inline std::unique_ptr<crosmel::LayoutModel> RectanglesAcrossTheCut() {
    auto model = std::make_unique<crosmel::LayoutModel>();
    for (int m = 0; m < 10; ++m)
        model->Masks[m].Name = QString::number(m + 1);
    model->MaskCount = 10;
    for (int i = 0; i < crosmel::MaxAreas; ++i) {
        const float x1 = static_cast<float>((i * 37) % 9000);
        const float x2 = x1 + static_cast<float>(3 + i % 20);
        crosmel::AreaRecord& area = model->Areas[i];
        area.MaskIndex = static_cast<std::int16_t>(i % 10);
        area.Points = {x1, 100, x2, 100, x2, 200, x1, 200, x1, 100};
    }
    model->AreaCount = crosmel::MaxAreas;
    return model;
}

// A route of the given length over the ten masks "1" to "10": a substrate, then in turn a
// deposit, a mask and a masked etch or implant.
inline QStringList MaskedRoute(int lines) {
    QStringList route{QStringLiteral("1 SUBS Si p 1E15 20")};
    for (int k = 2; route.size() < lines; k += 3) {
        const int mask = 1 + (k / 3) % 10;
        route << QStringLiteral("%1 DEPO L%1 O 0.01").arg(k)
              << QStringLiteral("%1 MASK R E %2 %3")
                     .arg(k + 1)
                     .arg(mask)
                     .arg(k % 2 ? QStringLiteral("POSI") : QStringLiteral("NEGA"))
              << (k % 2 ? QStringLiteral("%1 ETCH E 0.015").arg(k + 2)
                        : QStringLiteral("%1 DOPE n 1E18 0.005 0.001").arg(k + 2));
    }
    return route.first(lines);
}
