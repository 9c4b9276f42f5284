#pragma once

#include "layout/CanvasView.h"
#include "layout/Indicators.h"
#include "layout/LayoutModel.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace crosmel {

// The polygon editor's drawing state that the undo of a drawing event changes.
struct DrawingState {
    bool drawingPolygon = false;
    std::int16_t lastPointIndex = 0;

    bool operator==(const DrawingState&) const = default;
};

// What an undo took away from the layout, kept so that Redo can put it back: the state just
// before the undo, as far as the undo changed it. The event's key tells the rest.
struct RedoRecord {
    std::int16_t currentArea = 0;
    std::int16_t currentMask = 0;
    std::int16_t areaCount = 0;
    std::int16_t maskCount = 0;
    bool graphDataPresent = false;
    Indicators indicators;
    DrawingState drawing;
    // Set when the undo changed them.
    std::optional<std::vector<std::int16_t>> areaBuffer = std::nullopt;
    std::optional<ViewState> view = std::nullopt;
    // The records of the area table from `firstArea` on as the undo found them: the area of a
    // drawing event or of a resize (with every vertex move of the resize mode), the pasted
    // areas. They are kept here because the records above the count do not keep them: the
    // undo of an earlier deletion or import writes there.
    std::int16_t firstArea = 0;
    std::vector<AreaRecord> areas = {};
    // The mask as the undo of a colour change found it.
    std::optional<MaskRecord> mask = std::nullopt;
    // Pairs of area index and mask index: the masks the undo took from the areas of a
    // deleted mask or of an assignment.
    std::vector<std::int16_t> areaMasks = {};
    // The record whose name the undo of a rename restored, -1 for none.
    int renamed = -1;
};

} // namespace crosmel
