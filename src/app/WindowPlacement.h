#pragma once

class QRect;
class QWidget;

namespace crosmel {

class SettingsStore;

// The main window's outer rectangle in twips (1/1440 inch), as kept in the settings store.
struct WindowPlacement {
    int left = 1000;
    int top = 1000;
    int width = 6500;
    int height = 6500;
};

// True when the settings store holds any of the placement's values: the window has been
// placed before.
bool hasStoredPlacement(const SettingsStore& settings);

// The stored placement; a value that is missing or not a number takes its default.
WindowPlacement readWindowPlacement(const SettingsStore& settings);
void writeWindowPlacement(SettingsStore& settings, const WindowPlacement& placement);

double twipsPerPixel(const QWidget& widget);

// The outer rectangle of the main window on its first start, in pixels: two thirds of the
// screen's available width and height, centred in it.
QRect firstStartGeometry(const QRect& available);

} // namespace crosmel
