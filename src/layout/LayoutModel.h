#pragma once

#include "layout/RecordTable.h"

#include <cstdint>
#include <QString>
#include <vector>

namespace crosmel {

inline constexpr int MaxAreas = 10001;
inline constexpr int MaxMasks = 10001;
// The mask index of an area that belongs to no mask; such an area is drawn grey until it is
// assigned one.
inline constexpr std::int16_t NoMask = -1;
inline constexpr float LayoutExtent = 10000.0f;
// The layout file and the interchange hold points of the plane 0 to LayoutExtent only.
inline bool onLayoutPlane(float x, float y) {
    return x >= 0.0f && x <= LayoutExtent && y >= 0.0f && y <= LayoutExtent;
}
// The layout file holds this many characters of an area's or a mask's name.
inline constexpr int MaxNameLength = 30;

// One polygon of the layout. Points holds x and y interleaved; a closed polygon repeats
// its first vertex as its last. upperBound() is the index of the last element: the y of the
// closing copy for a closed polygon, 0 for a record that holds no vertex.
struct AreaRecord {
    std::vector<float> Points{0.0f};
    QString Name;
    std::int16_t MaskIndex = 0;

    int upperBound() const { return static_cast<int>(Points.size()) - 1; }
};

struct MaskRecord {
    QString Name;
    std::int32_t Color = 0; // 0x00BBGGRR
};

// The layout: tables of at most MaxAreas areas and MaxMasks masks, of which the first AreaCount
// and MaskCount records are in use. Records above the counts may hold stale contents.
struct LayoutModel {
    RecordTable<AreaRecord, MaxAreas> Areas;
    std::int16_t AreaCount = 0;
    std::int16_t CurrentArea = 0;
    RecordTable<MaskRecord, MaxMasks> Masks;
    std::int16_t MaskCount = 0;
    std::int16_t CurrentMask = 0;
    bool GraphDataPresent = false;
};

// The records in use are equal, and as many; the records above the counts, the current area
// and mask and the flags are not compared.
bool sameContents(const LayoutModel& a, const LayoutModel& b);

// New: no area and no mask; the records that were in use lose their names and vertices, and
// areas their masks. The masks keep their colours.
void emptyLayout(LayoutModel& layout);
// A layout just read or imported: it holds data when it has areas, and area 0 and mask 0 are
// current.
void settleLoadedLayout(LayoutModel& layout);

} // namespace crosmel
