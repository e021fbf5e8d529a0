// The Windows program's entry: the one window, then its message loop until
// it is closed.
//   kelmora.exe [LINK]   LINK: a link to a character (the site's address and
//                        its #v=1&… fragment, or the fragment alone), opened at once
#include <windows.h>

#include <string>

#include "win32/kelmora_window.h"

namespace {

// The program's one argument, split from its command line as Windows splits
// it; the shell is loaded for that only where there is one.
std::wstring Argument(PWSTR arguments) {
  if (arguments == nullptr || *arguments == L'\0')
    return {};
  using Split = LPWSTR*(WINAPI*)(LPCWSTR, int*);
  const HMODULE shell = LoadLibraryW(L"shell32.dll");
  const auto split = shell == nullptr ? nullptr
                                      : reinterpret_cast<Split>(reinterpret_cast<void (*)()>(
                                            GetProcAddress(shell, "CommandLineToArgvW")));
  if (split == nullptr)
    return {};
  int count = 0;
  LPWSTR* words = split(GetCommandLineW(), &count);
  std::wstring argument = words != nullptr && count >= 2 ? words[1] : L"";
  LocalFree(words);
  return argument;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int show) {
  const std::wstring link = Argument(arguments);
  HWND window = kelmora::CreateKelmoraWindow(instance, link);
  if (window == nullptr) {
    MessageBoxW(nullptr, L"Kelmora could not open its window.", L"Kelmora", MB_OK | MB_ICONERROR);
    return 1;
  }
  return kelmora::RunKelmoraWindow(window, show);
}
