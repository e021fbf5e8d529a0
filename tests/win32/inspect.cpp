// What a person sees of the Windows program, read from outside it in the
// same wine prefix, for the wine tests: the record format both desktop
// inspectors share (tests/support/inspection.h), controls named in the
// tests' own tables: the design's by their ids, the rest, or all of them on
// request, by what a screen reader hears of them (Microsoft Active
// Accessibility: names, roles and states).
//   inspect dpi            the resolution a new process gets
//   inspect look           one look; exit status 1 while there is no window
//   inspect heard          one look at every control by what a screen reader
//                          hears of it: its name, role and states (slower)
//   inspect settext NAME UNITS
//                          replaces a box's text, as a paste would, with
//                          UTF-16 code units given in hex ("0034 D800 0038"),
//                          so that a test can put what no keyboard types
//   inspect close          asks the window to close, as its close button does
//   inspect do NAME        the control's default action, as a screen reader does it
//   inspect focus NAME     the keyboard to the control, as a screen reader moves it
//   inspect answer yes|no  the open question answered: its deed's button, or Cancel
#include <windows.h>

// clang-format off
#include <commctrl.h>
#include <oleacc.h>
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/golden.h"
#include "tests/support/inspection.h"
#include "window/text/utf16.h"

namespace {

namespace golden = kelmora::golden;
namespace inspection = kelmora::inspection;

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

// What a screen reader hears of a control: its accessible object's name,
// role and states (Microsoft Active Accessibility), asked across the process.
struct Heard {
  std::string name;
  long role = 0;
  long states = 0;
};
Heard HeardOf(HWND control) {
  Heard heard;
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))) ||
      accessible == nullptr)
    return heard;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
    heard.name = Utf8(name);
    SysFreeString(name);
  }
  VARIANT value;
  VariantInit(&value);
  if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4)
    heard.role = value.lVal;
  VariantClear(&value);
  if (SUCCEEDED(accessible->get_accState(self, &value)) && value.vt == VT_I4)
    heard.states = value.lVal;
  VariantClear(&value);
  accessible->Release();
  return heard;
}

std::string KindOf(const Heard& heard) {
  switch (heard.role) {
    case ROLE_SYSTEM_GROUPING:
      return "group";
    case ROLE_SYSTEM_STATICTEXT:
      return "label";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "button";
    case ROLE_SYSTEM_TABLE:
    case ROLE_SYSTEM_LIST:
      return "table";
    case ROLE_SYSTEM_GRAPHIC:
      return "image";
    case ROLE_SYSTEM_TEXT:
      return (heard.states & STATE_SYSTEM_READONLY) ? "result" : "input";
    default:
      return {};
  }
}

// Another process's memory, for the list view's texts (wine gives its cells
// no accessible objects of their own).
class Remote {
 public:
  explicit Remote(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_ != nullptr)
      memory_ = VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE);
  }
  ~Remote() {
    if (memory_ != nullptr)
      VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    if (process_ != nullptr)
      CloseHandle(process_);
  }
  Remote(const Remote&) = delete;
  Remote& operator=(const Remote&) = delete;
  bool ok() const { return memory_ != nullptr; }
  // Sends `message` with a structure laid in the other process's memory, the
  // text buffer after it, and reads the text back.
  template <typename Structure>
  std::wstring Ask(HWND window, UINT message, WPARAM wparam, Structure structure,
                   LPWSTR Structure::*text, int Structure::*capacity) {
    auto* base = static_cast<char*>(memory_);
    structure.*text = reinterpret_cast<LPWSTR>(base + sizeof(Structure));
    structure.*capacity = kTextCapacity;
    WriteProcessMemory(process_, memory_, &structure, sizeof structure, nullptr);
    SendMessageW(window, message, wparam, reinterpret_cast<LPARAM>(memory_));
    wchar_t buffer[kTextCapacity] = {};
    ReadProcessMemory(process_, base + sizeof(Structure), buffer, sizeof buffer, nullptr);
    buffer[kTextCapacity - 1] = L'\0';
    return buffer;
  }

 private:
  static constexpr int kTextCapacity = 512;
  static constexpr SIZE_T kSize = 4096;
  HANDLE process_ = nullptr;
  void* memory_ = nullptr;
};

void PrintCells(HWND list, const std::string& name) {
  Remote remote(list);
  if (!remote.ok())
    return;
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int column = 0; column < columns; ++column) {
    HDITEMW item{};
    item.mask = HDI_TEXT;
    inspection::PrintCell(name, 0, column,
                          Utf8(remote.Ask(header, HDM_GETITEMW, static_cast<WPARAM>(column), item,
                                          &HDITEMW::pszText, &HDITEMW::cchTextMax)));
  }
  const auto rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      LVITEMW item{};
      item.iSubItem = column;
      inspection::PrintCell(name, row + 1, column,
                            Utf8(remote.Ask(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), item,
                                            &LVITEMW::pszText, &LVITEMW::cchTextMax)));
    }
  }
}

HWND MainWindow() {
  HWND window = FindWindowW(L"Kelmora", nullptr);
  return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

// The design's control with this id (its row in the table, from 1000), or none.
std::string DesignName(HWND control) {
  static const golden::Design design = golden::LoadDesign();
  const int row = GetDlgCtrlID(control) - 1000;
  return row >= 0 && static_cast<std::size_t>(row) < design.controls.size()
             ? design.controls[static_cast<std::size_t>(row)].name
             : std::string();
}

// A control's kind by its class and style.
std::string KindOf(const std::string& window_class, LONG_PTR style) {
  if (window_class == "Static")
    return "label";
  if (window_class == "Edit")
    return (style & ES_READONLY) ? "result" : "input";
  if (window_class == "SysListView32")
    return "table";
  if (window_class == "KelmoraGrowthChart")
    return "image";
  if (window_class == "Button")
    return (style & BS_TYPEMASK) == BS_GROUPBOX ? "group" : "button";
  return {};
}

// Every control the window shows, at any depth (the Levels section's are in
// its pane). A quick look names the design's controls by their ids and the
// rest by what a screen reader hears; a look `by_ear` names every control so,
// and takes its kind and states from what is heard too (each control costs a
// few calls into the program, across the process).
struct Walk {
  HWND window;
  bool by_ear;
  std::map<HWND, std::string> names;
  golden::Nth nth;
};

BOOL CALLBACK PrintControl(HWND child, LPARAM lparam) {
  auto* walk = reinterpret_cast<Walk*>(lparam);
  if (!IsWindowVisible(child))
    return TRUE;
  const std::string window_class = ClassOf(child);
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  inspection::ControlRecord record{};
  record.kind = KindOf(window_class, style);
  if (record.kind.empty())
    return TRUE;
  const std::string design_name = DesignName(child);
  Heard heard;
  if (walk->by_ear || design_name.empty()) {
    heard = HeardOf(child);
    record.spoken = heard.name;
  }
  if (walk->by_ear)
    record.kind = KindOf(heard);
  record.name = !design_name.empty() && !walk->by_ear ? design_name
                : record.kind.empty()                 ? std::string()
                                      : golden::ControlNameFor(heard.name, record.kind, walk->nth);
  if (record.name.empty())
    return TRUE;
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, walk->window, reinterpret_cast<POINT*>(&rect), 2);
  const bool edit = window_class == "Edit";
  record.left = rect.left;
  record.top = rect.top;
  record.width = rect.right - rect.left;
  record.height = rect.bottom - rect.top;
  const auto limit = edit ? SendMessageW(child, EM_GETLIMITTEXT, 0, 0) : 0;
  record.limit = std::to_string(limit);
  record.editable = walk->by_ear
                        ? heard.role == ROLE_SYSTEM_TEXT && !(heard.states & STATE_SYSTEM_READONLY)
                        : record.kind == "input";
  // A focus stop: what Tab stops at (wine's standard object calls every
  // BUTTON focusable, the frame around the inputs too).
  record.focusable = (style & WS_TABSTOP) != 0;
  record.enabled =
      walk->by_ear ? !(heard.states & STATE_SYSTEM_UNAVAILABLE) : IsWindowEnabled(child);
  record.text = Utf8(TextOf(child));
  inspection::PrintControl(record);
  if (window_class == "SysListView32")
    PrintCells(child, record.name);
  walk->names[child] = record.name;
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

int Look(bool by_ear) {
  HWND window = MainWindow();
  if (window == nullptr)
    return 1;
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  inspection::PrintWindow(Utf8(TextOf(window)), origin.x, origin.y, client.right, client.bottom,
                          GetDpiForWindow(window));
  Walk walk{window, by_ear, {}, {}};
  EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(&walk));

  MessageSearch search{window};
  EnumWindows(FindMessage, reinterpret_cast<LPARAM>(&search));
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
  HWND focus = thread.hwndFocus;
  const auto focused = walk.names.find(focus);
  if (search.message != nullptr && focus != nullptr &&
      (focus == search.message || IsChild(search.message, focus))) {
    inspection::PrintFocus("message", 0, 0);
  } else if (focused != walk.names.end()) {
    DWORD start = 0;
    DWORD end = 0;
    if (ClassOf(focus) == "Edit")
      SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    inspection::PrintFocus(focused->second, static_cast<long>(start), static_cast<long>(end));
  } else {
    inspection::PrintFocus("none", 0, 0);
  }
  if (search.message != nullptr) {
    // A message box's text is its static control 0xFFFF; a question's, its
    // task dialog's longest line.
    HWND text = GetDlgItem(search.message, 0xFFFF);
    std::wstring words = text != nullptr ? TextOf(text) : L"";
    if (text == nullptr) {
      EnumChildWindows(
          search.message,
          [](HWND child, LPARAM found) {
            std::wstring line = TextOf(child);
            auto* longest = reinterpret_cast<std::wstring*>(found);
            if (ClassOf(child) == "Static" && line.size() > longest->size())
              *longest = std::move(line);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&words));
    }
    inspection::PrintMessage(Utf8(words));
  }
  return 0;
}

// Finds the control `name` names, as a look would.
struct Find {
  HWND window;
  std::string name;
  HWND found = nullptr;
};
BOOL CALLBACK FindControl(HWND child, LPARAM lparam) {
  auto* find = reinterpret_cast<Find*>(lparam);
  const Heard heard = HeardOf(child);
  const std::string kind = KindOf(heard);
  golden::Nth nth;
  if (!kind.empty() && golden::ControlNameFor(heard.name, kind, nth) == find->name) {
    find->found = child;
    return FALSE;
  }
  return TRUE;
}

// The control a look names `name`: the design's by their ids, the rest by
// what a screen reader hears of them, counted in the look's order.
struct Named {
  HWND window;
  std::string name;
  golden::Nth nth;
  HWND found = nullptr;
};
BOOL CALLBACK FindNamed(HWND child, LPARAM lparam) {
  auto* named = reinterpret_cast<Named*>(lparam);
  if (!IsWindowVisible(child))
    return TRUE;
  const std::string kind = KindOf(ClassOf(child), GetWindowLongPtrW(child, GWL_STYLE));
  if (kind.empty())
    return TRUE;
  std::string name = DesignName(child);
  if (name.empty())
    name = golden::ControlNameFor(HeardOf(child).name, kind, named->nth);
  if (name == named->name) {
    named->found = child;
    return FALSE;
  }
  return TRUE;
}

// The accessible object a screen reader gets for `control`, asked across the process.
IAccessible* AccessibleOf(HWND control) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))))
    return nullptr;
  return accessible;
}

int Act(const std::wstring& verb, const std::wstring& name) {
  HWND window = MainWindow();
  if (window == nullptr)
    return 1;
  Named named{window, Utf8(name), {}};
  EnumChildWindows(window, FindNamed, reinterpret_cast<LPARAM>(&named));
  if (named.found == nullptr)
    return 3;
  IAccessible* accessible = AccessibleOf(named.found);
  if (accessible == nullptr)
    return 3;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const HRESULT done = verb == L"do" ? accessible->accDoDefaultAction(self)
                                     : accessible->accSelect(SELFLAG_TAKEFOCUS, self);
  accessible->Release();
  if (SUCCEEDED(done))
    return 0;
  if (verb != L"focus")
    return 3;
  // Where the standard object does not take the focus (wine's), the window
  // system's own way: the focus set from the window's thread's input.
  const DWORD target = GetWindowThreadProcessId(named.found, nullptr);
  const DWORD self_thread = GetCurrentThreadId();
  AttachThreadInput(self_thread, target, TRUE);
  SetFocus(named.found);
  const bool focused = GetFocus() == named.found;
  AttachThreadInput(self_thread, target, FALSE);
  return focused ? 0 : 3;
}

// The open question's buttons: Cancel for no, the other for yes.
int Answer(bool yes) {
  HWND window = MainWindow();
  if (window == nullptr)
    return 1;
  MessageSearch search{window};
  EnumWindows(FindMessage, reinterpret_cast<LPARAM>(&search));
  if (search.message == nullptr)
    return 3;
  struct Choice {
    bool yes;
    HWND button = nullptr;
  } choice{yes};
  EnumChildWindows(
      search.message,
      [](HWND child, LPARAM lparam) {
        auto* wanted = reinterpret_cast<Choice*>(lparam);
        if (ClassOf(child) == "Button" && IsWindowVisible(child) &&
            (TextOf(child) == L"Cancel") != wanted->yes) {
          wanted->button = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&choice));
  if (choice.button == nullptr)
    return 3;
  PostMessageW(choice.button, BM_CLICK, 0, 0);
  return 0;
}

int SetText(const std::wstring& name, const std::wstring& units) {
  HWND window = MainWindow();
  if (window == nullptr)
    return 1;
  Find find{window, Utf8(name)};
  EnumChildWindows(window, FindControl, reinterpret_cast<LPARAM>(&find));
  if (find.found == nullptr) {
    std::fprintf(stderr, "inspect: no control named %s\n", find.name.c_str());
    return 2;
  }
  std::wstring text;
  std::wistringstream hex(units);
  for (unsigned unit = 0; hex >> std::hex >> unit;)
    text.push_back(static_cast<wchar_t>(unit));
  SendMessageW(find.found, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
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
  CoInitialize(nullptr);
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"dpi") {
    std::printf("%u\n", GetDpiForSystem());
    return 0;
  }
  if (command == L"look")
    return Look(false);
  if (command == L"heard")
    return Look(true);
  if (command == L"settext" && argc == 4)
    return SetText(argv[2], argv[3]);
  if (command == L"close")
    return Close();
  if ((command == L"do" || command == L"focus") && argc == 3)
    return Act(command, argv[2]);
  if (command == L"answer" && argc == 3)
    return Answer(std::wstring(argv[2]) == L"yes");
  std::fputs(
      "usage: inspect dpi | look | heard | settext NAME UNITS | close | do NAME | focus NAME |"
      " answer yes|no\n",
      stderr);
  return 2;
}
