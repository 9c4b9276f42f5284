#pragma once

#include "layout/LayoutModel.h"

#include <QString>

namespace crosmel {

// "Mask:2 of 3 Area:5 of 12": current mask and area counted from 1, and the totals.
QString polygonStatusText(const LayoutModel& layout);

// "  *  :  _  ": the route's and the layout's change flags.
QString editStatusText(bool routeChanged, bool layoutChanged);

// "641 ; 407": a point in whole layout units, halves to the even neighbour, in the user's
// number format.
QString positionText(float x, float y);

} // namespace crosmel
