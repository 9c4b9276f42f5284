/*
 * Keeps a list of copied area indices right while areas are removed and inserted, and pastes those
 * areas at a new place. The buffer holds indices, not records, so a change in the numbering of the
 * areas has to be passed on to it or it would point at other areas. areaBufferAreaRemoved returns
 * the positions that areaBufferAreaInserted later needs to restore the list. pasteAreas trims the
 * buffer, checks count and position, copies the records behind the last one in use, and then adds
 * the undo event and raises the counts.
 */
#include "layout/AreaBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crosmel {

namespace {

// Rewrites the buffer through `change`, which returns -1 for an index to drop.
template <typename Change> void rewrite(std::vector<std::int16_t>& buffer, Change change) {
    std::vector<std::int16_t> kept;
    for (std::int16_t index : buffer) {
        // Negative entries are dropped here, so change only ever sees an index of 0 or more.
        const int changed = index < 0 ? -1 : change(index);
        if (changed >= 0)
            kept.push_back(static_cast<std::int16_t>(changed));
    }
    buffer = areaBufferOf(kept);
}

// The smallest and largest coordinates of the buffered areas.
struct GroupBox {
    float minX, minY, maxX, maxY;
};

GroupBox groupBox(const LayoutModel& layout, const std::vector<std::int16_t>& buffer,
                  float pasteY) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starting from reversed infinities, the first point read replaces both the least and the
    // most.
    GroupBox box{inf, inf, -inf, -inf};
    for (std::int16_t b : buffer) {
        if (b < 0 || b >= MaxAreas)
            continue;
        const std::vector<float>& points = layout.Areas[b].Points;
        for (std::size_t j = 0; j < points.size(); ++j) {
            const bool isX = j % 2 == 0;
            float& least = isX ? box.minX : box.minY;
            float& most = isX ? box.maxX : box.maxY;
            least = std::min(least, points[j]);
            most = std::max(most, points[j]);
        }
    }
    // A record cleared to a single element has no y.
    if (std::isinf(box.minY))
        box.minY = box.maxY = pasteY;
    return box;
}

} // namespace

bool isAreaBufferEmpty(const std::vector<std::int16_t>& buffer) {
    return buffer.empty() || (buffer.size() == 1 && buffer.front() == AreaBufferEmpty);
}

std::vector<std::int16_t> areaBufferOf(const std::vector<std::int16_t>& areas) {
    if (areas.empty())
        return {AreaBufferEmpty};
    return areas;
}

// The positions are those before the rewrite, so they are gathered first. Removing area 2 from {2,
// 5, 2, 7} returns {0, 2} and leaves {4, 6}.
std::vector<std::int16_t> areaBufferAreaRemoved(std::vector<std::int16_t>& buffer, int area) {
    std::vector<std::int16_t> positions;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (buffer[i] == area)
            positions.push_back(static_cast<std::int16_t>(i));
    }
    rewrite(buffer, [area](int index) {
        return index == area ? -1 : index > area ? index - 1 : index;
    });
    return positions;
}

void areaBufferAreaInserted(std::vector<std::int16_t>& buffer, int area,
                            const std::vector<std::int16_t>& positions) {
    // Indices from area upward make room first, then area itself goes back in: {4, 6} with area 2
    // and positions {0, 2} becomes {5, 7}, then {2, 5, 7}, then {2, 5, 2, 7}.
    rewrite(buffer, [area](int index) { return index >= area ? index + 1 : index; });
    if (positions.empty())
        return;
    // The marker of an empty buffer must go before real indices come in, or it would stay among
    // them.
    if (isAreaBufferEmpty(buffer))
        buffer.clear();
    // In ascending order each position is where it was once the earlier ones are back.
    for (std::int16_t position : positions) {
        // A position beyond the end is brought back to the end.
        const std::size_t at =
            std::min<std::size_t>(static_cast<std::size_t>(position), buffer.size());
        buffer.insert(buffer.begin() + static_cast<std::ptrdiff_t>(at),
                      static_cast<std::int16_t>(area));
    }
}

void areaBufferKeepBelow(std::vector<std::int16_t>& buffer, int areaCount) {
    rewrite(buffer, [areaCount](int index) { return index < areaCount ? index : -1; });
}

bool canPaste(const std::vector<std::int16_t>& buffer, int areaCount) {
    if (isAreaBufferEmpty(buffer))
        return false;
    const int n = static_cast<int>(buffer.size());
    // The left side is the index of the last pasted area. After a paste the count is therefore at
    // most MaxAreas - 1.
    return areaCount + n - 1 < MaxAreas - 1;
}

bool pasteFitsPlane(const LayoutModel& layout, const std::vector<std::int16_t>& buffer, float x,
                    float y) {
    const GroupBox box = groupBox(layout, buffer, y);
    // The paste puts the low corner of the group's box at (x, y), so the opposite corner lies one
    // width and one height further; both are tested.
    return onLayoutPlane(x, y) && onLayoutPlane(x + box.maxX - box.minX, y + box.maxY - box.minY);
}

bool pasteAreas(LayoutEdit& edit, float x, float y, const QString& prefix) {
    LayoutModel& layout = edit.layout;
    // Only records in use are copied, whatever happened to the table since the copy.
    areaBufferKeepBelow(edit.AreaBuffer, layout.AreaCount);
    if (!canPaste(edit.AreaBuffer, layout.AreaCount) ||
        !pasteFitsPlane(layout, edit.AreaBuffer, x, y))
        return false;
    const std::vector<std::int16_t>& buffer = edit.AreaBuffer;

    const GroupBox box = groupBox(layout, buffer, y);
    const float minX = box.minX;
    const float minY = box.minY;

    const int n = static_cast<int>(buffer.size());
    // Sources lie below AreaCount and copies at or above it, so no copy overwrites a source still
    // to be read. AreaCount must stay as it is until the loop ends.
    for (int i = 0; i < n; ++i) {
        const AreaRecord& source = layout.Areas[buffer[i]];
        AreaRecord& copy = layout.Areas[layout.AreaCount + i];
        copy.Name = prefix + source.Name;
        copy.MaskIndex = source.MaskIndex;
        copy.Points = source.Points;
        // Even elements are x, odd ones y. The whole group moves by the same distance: with minX
        // 100 and x 250, a point at 130 goes to 280.
        for (std::size_t j = 0; j < copy.Points.size(); ++j)
            copy.Points[j] = j % 2 == 0 ? copy.Points[j] + x - minX : copy.Points[j] + y - minY;
    }
    // Added before AreaCount is raised, so the event holds the old count, which is also the index
    // of the first pasted area.
    edit.undo.Add(PasteAreasKey{layout.CurrentArea, layout.AreaCount, buffer});

    layout.AreaCount = static_cast<std::int16_t>(layout.AreaCount + n);
    Indicators& indicators = edit.indicators;
    indicators.area.maximum += n;
    // The pasted areas can be chosen with the selector.
    if (layout.AreaCount >= 2)
        indicators.area.enabled = true;
    return true;
}

} // namespace crosmel
