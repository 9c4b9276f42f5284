#pragma once

#include <cstdint>

namespace crosmel {

// The numbers of the event types as the history has always numbered them.
enum class UndoEventType : std::int32_t {
    StartPolygon = 0,
    AddPoint = 1,
    ClosePolygon = 2,
    Base = 3,
    DeleteArea = 4,
    // 5 is not used.
    DeleteMask = 6,
    AssignAreas = 7,
    RenameArea = 8,
    RenameMask = 9,
    Transposition = 10,
    ResizeArea = 11,
    PasteAreas = 12,
    MaskColor = 13,
    RouteEdit = 14,
    ImportLayout = 15,
};

} // namespace crosmel
