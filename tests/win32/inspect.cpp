// What a person sees of the Windows program, read from outside it in the
// same wine prefix, for the wine tests: the record format both desktop
// inspectors share (tests/support/inspection.h), controls named by the
// tests' own design table (a control's id less 1000 is its row there).
//   inspect dpi            the resolution a new process gets
//   inspect look           one look; exit status 1 while there is no window
//   inspect settext NAME UNITS
//                          replaces a box's text, as a paste would, with
//                          UTF-16 code units given in hex ("0034 D800 0038"),
//                          so that a test can put what no keyboard types
//   inspect close          asks the window to close, as its close button does
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/support/golden.h"
#include "tests/support/inspection.h"
#include "window/utf16.h"

namespace {

namespace golden = kelmora::golden;
namespace inspection = kelmora::inspection;

constexpr int kFirstControlId = 1000;

const golden::Design& Design() {
  static const golden::Design design = golden::LoadDesign();
  return design;
}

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

// The design's name of a control, by its id.
std::string NameOf(HWND control) {
  const int row = GetDlgCtrlID(control) - kFirstControlId;
  const auto& controls = Design().controls;
  return row >= 0 && static_cast<std::size_t>(row) < controls.size()
             ? controls[static_cast<std::size_t>(row)].name
             : "?";
}

std::string KindOf(const std::string& window_class, DWORD style) {
  if (window_class == "Static")
    return "label";
  if (window_class == "Edit")
    return (style & ES_READONLY) ? "result" : "input";
  if (window_class == "Button")
    return (style & BS_TYPEMASK) == BS_GROUPBOX ? "group" : "button";
  return window_class;
}

HWND MainWindow() {
  HWND window = FindWindowW(L"Kelmora", nullptr);
  return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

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
  inspection::ControlRecord record{};
  record.name = NameOf(child);
  record.kind = KindOf(window_class, style);
  record.left = rect.left;
  record.top = rect.top;
  record.width = rect.right - rect.left;
  record.height = rect.bottom - rect.top;
  const auto limit = edit ? SendMessageW(child, EM_GETLIMITTEXT, 0, 0) : 0;
  record.limit = std::to_string(limit);
  record.editable = edit && !(style & ES_READONLY);
  record.focusable = (style & WS_TABSTOP) != 0;
  record.text = Utf8(TextOf(child));
  inspection::PrintControl(record);
  return TRUE;
}

// A message box the window owns.
struct MessageSearch {
  HWND owner;
  HWND message = nullptr;
};
BOOL CALLBACK FindMessage(HWND top, LPARAM lparam) {
  auto* search = reinterpret_cast<MessageSearch*>(lparam);
  if (GetWindow(top, GW_OWNER) == search->owner && ClassOf(top) == "#32770" &&
      IsWindowVisible(top)) {
    search->message = top;
    return FALSE;
  }
  return TRUE;
}

int Look() {
  HWND window = MainWindow();
  if (window == nullptr)
    return 1;
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  inspection::PrintWindow(Utf8(TextOf(window)), origin.x, origin.y, client.right, client.bottom,
                          GetDpiForWindow(window));
  EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));

  MessageSearch search{window};
  EnumWindows(FindMessage, reinterpret_cast<LPARAM>(&search));
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
  HWND focus = thread.hwndFocus;
  if (search.message != nullptr && focus != nullptr &&
      (focus == search.message || IsChild(search.message, focus))) {
    inspection::PrintFocus("message", 0, 0);
  } else if (focus != nullptr && GetParent(focus) == window) {
    DWORD start = 0;
    DWORD end = 0;
    if (ClassOf(focus) == "Edit")
      SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    inspection::PrintFocus(NameOf(focus), static_cast<long>(start), static_cast<long>(end));
  } else {
    inspection::PrintFocus("none", 0, 0);
  }
  if (search.message != nullptr) {
    // The message box's text is its static control 0xFFFF.
    HWND text = GetDlgItem(search.message, 0xFFFF);
    inspection::PrintMessage(Utf8(text != nullptr ? TextOf(text) : L""));
  }
  return 0;
}

int SetText(const std::wstring& name, const std::wstring& units) {
  HWND window = MainWindow();
  if (window == nullptr)
    return 1;
  const std::string wanted = Utf8(name);
  const auto& controls = Design().controls;
  for (std::size_t row = 0; row < controls.size(); ++row) {
    if (controls[row].name != wanted)
      continue;
    std::wstring text;
    std::wistringstream hex(units);
    for (unsigned unit = 0; hex >> std::hex >> unit;)
      text.push_back(static_cast<wchar_t>(unit));
    HWND box = GetDlgItem(window, kFirstControlId + static_cast<int>(row));
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return 0;
  }
  std::fprintf(stderr, "inspect: no control named %s\n", wanted.c_str());
  return 2;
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
  if (command == L"look")
    return Look();
  if (command == L"settext" && argc == 4)
    return SetText(argv[2], argv[3]);
  if (command == L"close")
    return Close();
  std::fputs("usage: inspect dpi | look | settext NAME UNITS | close\n", stderr);
  return 2;
}
