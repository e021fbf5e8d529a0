// The Windows program's entry: the one window, then its message loop until
// it is closed.
//   kelmora.exe [LINK]   LINK: a link to a character (the site's address and
//                        its #v=1&… fragment, or the fragment alone), opened at once
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "win32/kelmora_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  const std::wstring link = arguments != nullptr && count >= 2 ? arguments[1] : L"";
  LocalFree(arguments);
  HWND window = kelmora::CreateKelmoraWindow(instance, link);
  if (window == nullptr) {
    MessageBoxW(nullptr, L"Kelmora could not open its window.", L"Kelmora", MB_OK | MB_ICONERROR);
    return 1;
  }
  return kelmora::RunKelmoraWindow(window, show);
}
