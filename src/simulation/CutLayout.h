#pragma once

#include "layout/CutLine.h"
#include "layout/LayoutModel.h"
#include "simulation/CutGeometry.h"
#include "simulation/StepEngine.h"

#include <memory>
#include <mutex>
#include <optional>

namespace crosmel {

// The layout with every vertex's x and y exchanged; masks, names and counts stay.
LayoutModel swappedLayout(const LayoutModel& layout);

// A layout ready to be cut in either direction. A vertical cut follows the rules of the
// horizontal one with the roles of x and y exchanged: the line x = X through the layout, with
// column i at y = Y + i, is the line y = X through the swapped layout, with column i at
// x = Y + i. The swapped copy, and how far each area reaches across the cut's direction, are
// found when first needed and kept for later cuts.
class CutLayout {
public:
    explicit CutLayout(LayoutModel layout) : layout_(std::move(layout)) {}

    const LayoutModel& layout() const { return layout_; }

    // An engine with empty columns for the cut. Safe to call from several threads at once.
    StepEngine engine(const CutLine& cut, float undergoCoefficient);

private:
    struct Prepared {
        const LayoutModel& layout;
        const AreaReaches& reaches;
    };
    // The layout a cut in this direction is made through, with its areas' reaches.
    Prepared prepared(CutDirection direction);

    LayoutModel layout_;
    std::mutex preparing_; // over the members below, which are made once and then only read
    std::optional<AreaReaches> reaches_;
    std::optional<LayoutModel> swapped_;
    std::optional<AreaReaches> swappedReaches_;
};

// The cut layout for `layout`: `last` itself while it holds the same contents, so that an
// unchanged layout is neither copied nor swapped again; a new copy otherwise.
std::shared_ptr<CutLayout> cutLayoutFor(const LayoutModel& layout, std::shared_ptr<CutLayout> last);

} // namespace crosmel
