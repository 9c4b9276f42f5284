#pragma once

#include "layout/LayoutEdit.h"

#include <cstdint>
#include <vector>

namespace crosmel {

// The area buffer holds indices into the area table; a single -1 means that it is empty.
inline constexpr std::int16_t AreaBufferEmpty = -1;

bool isAreaBufferEmpty(const std::vector<std::int16_t>& buffer);
// The buffer for a chosen list of areas (empty when the list is).
std::vector<std::int16_t> areaBufferOf(const std::vector<std::int16_t>& areas);

// Keeps the buffer on the same areas when area `area` is removed from the table (its own
// index is dropped; the positions it held are returned) or a record is inserted at `area`
// (which takes back the positions it held before its removal).
std::vector<std::int16_t> areaBufferAreaRemoved(std::vector<std::int16_t>& buffer, int area);
void areaBufferAreaInserted(std::vector<std::int16_t>& buffer, int area,
                            const std::vector<std::int16_t>& positions = {});
// Drops the indices of records that are not in use.
void areaBufferKeepBelow(std::vector<std::int16_t>& buffer, int areaCount);

// True when the buffer names areas and the table has room for a copy of each.
bool canPaste(const std::vector<std::int16_t>& buffer, int areaCount);

// True when the buffered areas, moved so that the group's smallest x and smallest y land on
// (x, y), stay on the layout plane.
bool pasteFitsPlane(const LayoutModel& layout, const std::vector<std::int16_t>& buffer, float x,
                    float y);

// Appends a copy of every buffered area, named prefix + its name, with its mask, shifted so
// that the group's smallest x and smallest y land on (x, y). False when refused: the buffer
// is empty, the table has no room or the copies would leave the plane.
bool pasteAreas(LayoutEdit& edit, float x, float y, const QString& prefix);

} // namespace crosmel
