#pragma once

#include "layout/LayoutEdit.h"

namespace crosmel {

// The area the Area box shows: the current area when it carries the box's text, otherwise
// the first area of that name; -1 when no area has it.
int shownArea(const LayoutModel& layout, const QString& areaText);

// Deletes the area the Area box shows; later areas move down one place. Refused (false) with
// no area or no mask, while a polygon is being drawn, or when no area carries the shown name.
bool DeleteArea(LayoutEdit& edit, bool drawingPolygon);

// Takes area i out of the table, the count aside: later areas move down one place and the
// record at the old last index keeps its contents; the only area leaves a record without
// vertices.
void removeAreaRecord(LayoutModel& layout, int i);

// Gives area `area` the new name; false when no such area is in use or the name is its own.
bool renameArea(LayoutEdit& edit, int area, const QString& name);

// Mirrors every area about the line x = y; refused with no area or while drawing.
bool transposition(LayoutEdit& edit, bool drawingPolygon);
// Exchanges x and y of every vertex of every area.
void transposeAreas(LayoutModel& layout);

// Records the current area as it is before a resize mode edits its vertices; false when
// there is no area.
bool beginResizeArea(LayoutEdit& edit);

} // namespace crosmel
