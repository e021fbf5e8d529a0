// The calculator's one window on Windows: the design's controls as the
// system's own EDIT, STATIC and BUTTON controls, laid out at the window's
// resolution and again whenever it moves to a screen with another; the strip
// with the sections' toggles and the pane that holds them; the messages and
// questions, the clipboard and the kept characters' file, all as the shared
// window presenter tells it.
#pragma once

#include <windows.h>

#include <string>

namespace kelmora {

// Registers the window class and creates the window at the system's default
// position, sized for its screen's resolution, not yet shown. It keeps
// characters in `kept_file` (by default the user's, in
// FOLDERID_RoamingAppData\Kelmora), and once shown opens `link`, where one is
// given. nullptr on failure.
HWND CreateKelmoraWindow(HINSTANCE instance, std::wstring link = {}, std::wstring kept_file = {});

// Shows `window` and runs its message loop until it is closed; the exit code.
int RunKelmoraWindow(HWND window, int show);

}  // namespace kelmora
