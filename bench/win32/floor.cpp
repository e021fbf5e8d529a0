// The floor for the Windows program's start-up figures: the cheapest window
// of the same client size, with nothing in it.
#include <windows.h>

namespace {

// Posting the quit message on destruction ends the loop in wWinMain, so closing the window ends
// the program; all else gets default handling.
LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = FloorProc;
  window_class.hInstance = instance;
  // The class background takes a system colour index plus one in place of a brush handle.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"Floor";
  RegisterClassExW(&window_class);
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // This is the client area; AdjustWindowRectEx grows it by kStyle's caption and borders so the
  // client keeps 404 by 324.
  RECT rect{0, 0, 404, 324};
  AdjustWindowRectEx(&rect, kStyle, FALSE, 0);
  HWND window = CreateWindowExW(0, L"Floor", L"Floor", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                instance, nullptr);
  ShowWindow(window, show);
  MSG message;
  // GetMessageW gives 0 on WM_QUIT and -1 on error; testing > 0 stops on both.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam holds the code PostQuitMessage was given, here 0.
  return static_cast<int>(message.wParam);
}
