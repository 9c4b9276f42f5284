#pragma once

#include <QString>

namespace crosmel {

// State of an up-down selector: its value, its maximum (-1 when there is nothing to select)
// and whether it can be clicked.
struct Selector {
    int value = 0;
    int maximum = -1;
    bool enabled = true;
};

// The current-area and current-mask indicators of the main window. The commands change this
// state; the window shows it.
struct Indicators {
    Selector area{0, -1, false};
    Selector mask{0, -1, true};
    QString areaText;
    bool areaTextEnabled = false;
    QString maskText;
};

} // namespace crosmel
