#pragma once

#include "layout/LayoutModel.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>
#include <vector>

// Puts masks and closed areas into a layout one after another, as a layout file holds them.
// Made without a layout it draws into one of its own (for a table of cases); made over a
// fixture's or a session's layout it draws into that one.
class LayoutBuilder {
public:
    LayoutBuilder() : own_(std::make_shared<crosmel::LayoutModel>()), layout_(own_.get()) {}
    explicit LayoutBuilder(crosmel::LayoutModel& layout) : layout_(&layout) {}

    crosmel::LayoutModel& layout() const { return *layout_; }

    LayoutBuilder& mask(const char* name, std::int32_t color = 0) {
        layout_->Masks[static_cast<std::size_t>(layout_->MaskCount++)] = {QString::fromLatin1(name),
                                                                          color};
        return *this;
    }

    // An area with its points as they are stored: x and y interleaved, the first vertex
    // repeated at the end of a closed outline.
    LayoutBuilder& area(const char* name, std::int16_t mask, std::initializer_list<float> points) {
        layout_->Areas[static_cast<std::size_t>(layout_->AreaCount++)] = {
            points, QString::fromLatin1(name), mask};
        layout_->GraphDataPresent = true;
        return *this;
    }

    // A closed area without a name through the given vertices; the closing copy of the first
    // is added here.
    LayoutBuilder& polygon(std::int16_t mask,
                           std::initializer_list<std::pair<float, float>> vertices) {
        std::vector<float> points;
        for (const auto& [x, y] : vertices) {
            points.push_back(x);
            points.push_back(y);
        }
        points.push_back(vertices.begin()->first);
        points.push_back(vertices.begin()->second);
        layout_->Areas[static_cast<std::size_t>(layout_->AreaCount++)] = {points, QString(), mask};
        layout_->GraphDataPresent = true;
        return *this;
    }

    // A closed square of side 10 with its top-left corner at (x, y).
    LayoutBuilder& square(const char* name, std::int16_t mask, float x, float y) {
        return area(name, mask, {x, y, x + 10, y, x + 10, y + 10, x, y + 10, x, y});
    }

    // Masks m (blue), n (green) and o (red), and the squares a..e along y = 100 from x = 100,
    // 50 apart, alternately on masks m and n.
    LayoutBuilder& fiveSquaresOnThreeMasks() {
        mask("m", 0x0000ff).mask("n", 0x00ff00).mask("o", 0xff0000);
        const char* names[] = {"a", "b", "c", "d", "e"};
        for (int i = 0; i < 5; ++i)
            square(names[i], static_cast<std::int16_t>(i % 2), 100.0f + 50 * i, 100.0f);
        return *this;
    }

    // A rectangle from x1 to x2 reaching from y = 100 to y = 200.
    LayoutBuilder& rectangle(std::int16_t mask, float x1, float x2) {
        return polygon(mask, {{x1, 100.0f}, {x2, 100.0f}, {x2, 200.0f}, {x1, 200.0f}});
    }

    // Areas without names of 3 to 7 vertices at random on a grid of 20 units (x from xOffset to
    // xOffset + 20 * gridSteps, y from 0 to 20 * gridSteps), each on one of the masks 0, 1 and 2:
    // many vertices lie on a cut or share an x or y, and outlines cross.
    LayoutBuilder& randomGridAreas(std::mt19937& random, int areas, int gridSteps,
                                   float xOffset = 0) {
        std::uniform_int_distribution<int> grid(0, gridSteps);
        std::uniform_int_distribution<int> vertices(3, 7);
        std::uniform_int_distribution<int> masks(0, 2);
        for (int a = 0; a < areas; ++a) {
            const auto mask = static_cast<std::int16_t>(masks(random));
            std::vector<float> points;
            for (int v = 0, n = vertices(random); v < n; ++v) {
                points.push_back(20.0f * grid(random) + xOffset);
                points.push_back(20.0f * grid(random));
            }
            points.push_back(points[0]);
            points.push_back(points[1]);
            layout_->Areas[static_cast<std::size_t>(layout_->AreaCount++)] = {points, QString(),
                                                                              mask};
        }
        layout_->GraphDataPresent = true;
        return *this;
    }

private:
    std::shared_ptr<crosmel::LayoutModel> own_; // the layout of its own, if it has one
    crosmel::LayoutModel* layout_;
};

// The fields of the areas and masks in use, in table order.
inline std::vector<QString> areaNames(const crosmel::LayoutModel& layout) {
    std::vector<QString> names;
    for (int i = 0; i < layout.AreaCount; ++i)
        names.push_back(layout.Areas[i].Name);
    return names;
}

inline std::vector<std::int16_t> maskIndices(const crosmel::LayoutModel& layout) {
    std::vector<std::int16_t> masks;
    for (int i = 0; i < layout.AreaCount; ++i)
        masks.push_back(layout.Areas[i].MaskIndex);
    return masks;
}

inline std::vector<QString> maskNames(const crosmel::LayoutModel& layout) {
    std::vector<QString> names;
    for (int i = 0; i < layout.MaskCount; ++i)
        names.push_back(layout.Masks[i].Name);
    return names;
}

inline std::vector<std::int32_t> maskColors(const crosmel::LayoutModel& layout) {
    std::vector<std::int32_t> colors;
    for (int i = 0; i < layout.MaskCount; ++i)
        colors.push_back(layout.Masks[i].Color);
    return colors;
}
