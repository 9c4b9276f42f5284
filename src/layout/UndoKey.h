#pragma once

#include "layout/events/AddPointEvent.h"
#include "layout/events/AssignAreasEvent.h"
#include "layout/events/BaseEvent.h"
#include "layout/events/ClosePolygonEvent.h"
#include "layout/events/DeleteAreaEvent.h"
#include "layout/events/DeleteMaskEvent.h"
#include "layout/events/ImportLayoutEvent.h"
#include "layout/events/MaskColorEvent.h"
#include "layout/events/PasteAreasEvent.h"
#include "layout/events/RenameAreaEvent.h"
#include "layout/events/RenameMaskEvent.h"
#include "layout/events/ResizeAreaEvent.h"
#include "layout/events/RouteEditEvent.h"
#include "layout/events/StartPolygonEvent.h"
#include "layout/events/TranspositionEvent.h"

#include <variant>

namespace crosmel {

// Every event the history holds, each in its own file under layout/events with its key, its
// undo, what its undo takes away for redo, its redo and its menu text. The keys hold copies of
// what the undo needs. Every key but the base event's starts with the area that becomes current
// when its event is undone (`zero` where that is always area 0).
using UndoKey =
    std::variant<StartPolygonKey, AddPointKey, ClosePolygonKey, BaseKey, DeleteAreaKey,
                 DeleteMaskKey, AssignAreasKey, RenameAreaKey, RenameMaskKey, TranspositionKey,
                 ResizeAreaKey, PasteAreasKey, MaskColorKey, RouteEditKey, ImportLayoutKey>;

} // namespace crosmel
