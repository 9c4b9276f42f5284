#pragma once

#include "layout/LayoutModel.h"

#include <initializer_list>
#include <utility>

// Builds small layouts for the simulation tests.
struct SimulationLayout {
    crosmel::LayoutModel layout;

    SimulationLayout& mask(const char* name) {
        layout.Masks[static_cast<std::size_t>(layout.MaskCount++)].Name = QString::fromLatin1(name);
        return *this;
    }

    // A closed area through the given vertices; the closing copy of the first is added here.
    SimulationLayout& area(std::int16_t mask,
                           std::initializer_list<std::pair<float, float>> vertices) {
        crosmel::AreaRecord& a = layout.Areas[static_cast<std::size_t>(layout.AreaCount++)];
        a.MaskIndex = mask;
        a.Points.clear();
        for (const auto& [x, y] : vertices) {
            a.Points.push_back(x);
            a.Points.push_back(y);
        }
        a.Points.push_back(vertices.begin()->first);
        a.Points.push_back(vertices.begin()->second);
        return *this;
    }

    // A rectangle from x1 to x2 reaching from y = 100 to y = 200.
    SimulationLayout& rectangle(std::int16_t mask, float x1, float x2) {
        return area(mask, {{x1, 100.0f}, {x2, 100.0f}, {x2, 200.0f}, {x1, 200.0f}});
    }
};
