#pragma once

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

// The stored placement; a value that is missing or not a number takes its default.
WindowPlacement ReadWindowPlacement(const SettingsStore& settings);
void WriteWindowPlacement(SettingsStore& settings, const WindowPlacement& placement);

double TwipsPerPixel(const QWidget& widget);

} // namespace crosmel
