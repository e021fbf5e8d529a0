// What a person sees of the Windows program, read from outside it in the
// same wine prefix, for the wine tests. Texts are percent-encoded UTF-8, one
// line each, tab-separated:
//   inspect dpi        the resolution a new process gets
//   inspect window     window  CLIENT_WIDTH CLIENT_HEIGHT DPI LEFT TOP TITLE
//                      (LEFT TOP: the client area's origin on the screen)
//                      control INDEX CLASS LEFT TOP WIDTH HEIGHT LIMIT READONLY TABSTOP TEXT
//                      (every child, INDEX its control id less 1000, rectangles in
//                      client pixels), then
//                      focus   INDEX SELECTION_START SELECTION_END   (or "focus none")
//                      message TEXT                                  (when one is open)
//   inspect close      asks the window to close, as its close button does
// Exit status 1 while there is no window.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/support/percent_encoded.h"
#include "window/win32/utf16.h"

namespace {

constexpr int kFirstControlId = 1000;

std::string Utf8(const std::wstring& text) {
  return kelmora::Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

// A control's text as it holds it: asked for, as GetWindowText does not ask
// another process's windows.
std::wstring TextOf(HWND window) {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return Utf8(name);
}

struct Seen {
  HWND window;
  HWND message = nullptr;
};

BOOL CALLBACK PrintControl(HWND child, LPARAM lparam) {
  const HWND parent = reinterpret_cast<HWND>(lparam);
  if (GetParent(child) != parent)
    return TRUE;
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
  const std::string window_class = ClassOf(child);
  const bool edit = window_class == "Edit";
  const auto limit = edit ? SendMessageW(child, EM_GETLIMITTEXT, 0, 0) : 0;
  std::printf("control\t%d\t%s\t%ld\t%ld\t%ld\t%ld\t%lld\t%d\t%d\t%s\n",
              GetDlgCtrlID(child) - kFirstControlId, window_class.c_str(), rect.left, rect.top,
              rect.right - rect.left, rect.bottom - rect.top, static_cast<long long>(limit),
              edit && (style & ES_READONLY) ? 1 : 0, (style & WS_TABSTOP) ? 1 : 0,
              PercentEncoded(Utf8(TextOf(child))).c_str());
  return TRUE;
}

// A message box the window owns.
BOOL CALLBACK FindMessage(HWND top, LPARAM lparam) {
  auto* seen = reinterpret_cast<Seen*>(lparam);
  if (GetWindow(top, GW_OWNER) == seen->window && ClassOf(top) == "#32770" &&
      IsWindowVisible(top)) {
    seen->message = top;
    return FALSE;
  }
  return TRUE;
}

int PrintWindow() {
  HWND window = FindWindowW(L"Kelmora", nullptr);
  if (window == nullptr || !IsWindowVisible(window))
    return 1;
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  std::printf("window\t%ld\t%ld\t%u\t%ld\t%ld\t%s\n", client.right, client.bottom,
              GetDpiForWindow(window), origin.x, origin.y,
              PercentEncoded(Utf8(TextOf(window))).c_str());
  EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));

  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
  if (thread.hwndFocus != nullptr && GetParent(thread.hwndFocus) == window) {
    DWORD start = 0;
    DWORD end = 0;
    if (ClassOf(thread.hwndFocus) == "Edit") {
      const auto selection = static_cast<DWORD>(SendMessageW(thread.hwndFocus, EM_GETSEL, 0, 0));
      start = LOWORD(selection);
      end = HIWORD(selection);
    }
    std::printf("focus\t%d\t%lu\t%lu\n", GetDlgCtrlID(thread.hwndFocus) - kFirstControlId,
                static_cast<unsigned long>(start), static_cast<unsigned long>(end));
  } else {
    std::printf("focus\tnone\n");
  }

  Seen seen{window};
  EnumWindows(FindMessage, reinterpret_cast<LPARAM>(&seen));
  if (seen.message != nullptr) {
    // The message box's text is its static control 0xFFFF.
    HWND text = GetDlgItem(seen.message, 0xFFFF);
    std::printf("message\t%s\n",
                PercentEncoded(Utf8(text != nullptr ? TextOf(text) : L"")).c_str());
  }
  return 0;
}

int Close() {
  HWND window = FindWindowW(L"Kelmora", nullptr);
  if (window == nullptr)
    return 1;
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"dpi") {
    std::printf("%u\n", GetDpiForSystem());
    return 0;
  }
  if (command == L"window")
    return PrintWindow();
  if (command == L"close")
    return Close();
  std::fputs("usage: inspect dpi | window | close\n", stderr);
  return 2;
}
