#pragma once

namespace crosmel {

// Mouse buttons as the canvas reports them.
inline constexpr int NoButton = 0;
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

// Modifier bits of key and mouse events.
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;

// Virtual key codes of the keys the canvas editor handles.
inline constexpr int KeyLeft = 37;
inline constexpr int KeyUp = 38;
inline constexpr int KeyRight = 39;
inline constexpr int KeyDown = 40;
inline constexpr int KeyC = 67;

} // namespace crosmel
