// The Windows program's entry: the one window, then its message loop until
// it is closed.
#include <windows.h>

#include "win32/kelmora_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  HWND window = kelmora::CreateKelmoraWindow(instance);
  if (window == nullptr) {
    MessageBoxW(nullptr, L"Kelmora could not open its window.", L"Kelmora", MB_OK | MB_ICONERROR);
    return 1;
  }
  return kelmora::RunKelmoraWindow(window, show);
}
