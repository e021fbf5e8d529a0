// The calculator's one window on Windows: the design's controls as the
// system's own EDIT, STATIC and BUTTON controls, laid out at the window's
// resolution and again whenever it moves to a screen with another.
#pragma once

#include <windows.h>

namespace kelmora {

// Registers the window class and creates the window at the system's default
// position, sized for its screen's resolution, not yet shown. nullptr on
// failure.
HWND CreateKelmoraWindow(HINSTANCE instance);

// Shows `window` and runs its message loop until it is closed; the exit code.
int RunKelmoraWindow(HWND window, int show);

}  // namespace kelmora
