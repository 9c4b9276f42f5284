#pragma once

#include "layout/LayoutEdit.h"
#include "layout/UndoCase.h"

#include <cstdint>
#include <QString>
#include <vector>

namespace crosmel {

// The steps that the undo and redo cases of several events share.

// Every undo begins by making the event's first key element the current area.
void takeCurrentAreaFromKey(LayoutModel& layout, const UndoKey& key);
// After an undo: an empty layout at the base event is no longer present.
void settleAfterUndo(LayoutModel& layout, const Stack& undo);

// The Area box and its selector show the current area; its mask, when it has one, becomes the
// current mask, and the Mask box and its selector show the current mask.
void showCurrentArea(LayoutModel& layout, Indicators& indicators);
// The indicators while a polygon is being drawn: its name can be typed (what the Area box
// holds is kept), the selector rests, and the mask shown is the one the closing will give it.
void showDrawnArea(LayoutModel& layout, Indicators& indicators);

// The undo of an event that only needs the canvas to be quiet.
bool canvasQuiet(const EditorModes& modes);

bool isAreaIndex(int area);
bool isMaskIndex(int mask);
// The name of the area or mask at the index, empty for an index outside the table.
QString areaNameOf(const LayoutModel& layout, int area);
QString maskNameOfIndex(const LayoutModel& layout, int mask);
// "delete area Gate"; the bare words when the name is empty.
QString namedEventText(const char* what, const QString& name);

// Takes the records in use from `first` up to `end` as they are, for redo.
void takeAreas(const LayoutModel& layout, int first, int end, RedoRecord& record);
// Puts the records taken for redo back where they were.
void giveAreas(LayoutModel& layout, const RedoRecord& after);

// Pairs of area index and the mask the area has, for the areas in use among `areas`.
void takeAreaMasks(const LayoutModel& layout, const std::vector<std::int16_t>& areas,
                   std::vector<std::int16_t>& pairs);
// Gives each area of the pairs its mask.
void giveAreaMasks(LayoutModel& layout, const std::vector<std::int16_t>& pairs);
// The areas of pairs of area and mask.
std::vector<std::int16_t> areasOfPairs(const std::vector<std::int16_t>& pairs);

} // namespace crosmel
