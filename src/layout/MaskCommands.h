#pragma once

#include "layout/LayoutEdit.h"

namespace crosmel {

// The mask the Mask box shows: the current mask when it carries the box's text, otherwise
// the first mask of that name; -1 when no mask has it.
int shownMask(const LayoutModel& layout, const QString& maskText);

// Deletes the mask the Mask box shows, once the user has confirmed. Its areas are left without
// a mask (-1) for Assign areas to place; later masks move down one place with their names and
// colours. Refused (false) with fewer than two masks or when no mask carries the shown name.
bool deleteMask(LayoutEdit& edit);

// Takes mask k out of the table, the count aside: its areas are left without a mask and
// returned, later areas' mask indices go down one, and later masks move down one place with
// their names and colours; the record at the old last index keeps its contents.
std::vector<std::int16_t> removeMaskRecord(LayoutModel& layout, int k);

// Gives mask `mask` the new name; false when no such mask is in use or the name is its own,
// leading and trailing blanks aside (nothing is recorded then).
bool renameMask(LayoutEdit& edit, int mask, const QString& name);

// True when there is a current mask whose colour can be changed.
bool hasCurrentMask(const LayoutModel& layout);

// Sets the current mask's colour (0x00BBGGRR), recording the old one for undo; false without a
// current mask or when it has that colour already.
bool changeMaskColor(LayoutEdit& edit, std::int32_t color);

} // namespace crosmel
