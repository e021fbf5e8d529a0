#include "win32/kelmora_window.h"

#include <commctrl.h>
#include <oleacc.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "win32/accessible.h"
#include "win32/edit_form.h"
#include "win32/levels_pane.h"
#include "win32/win32_text.h"
#include "win32/window_class.h"
#include "window/command/answers.h"
#include "window/design/design.h"
#include "window/design/fields.h"
#include "window/levels/levels_section.h"

namespace kelmora {
namespace {

constexpr wchar_t kClassName[] = L"Kelmora";
constexpr int kFirstControlId = 1000;
constexpr int kToggleId = 1900;  // the Levels section's controls follow from 2000
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = 0;
// Posted for the button's access key: Calculate, as a click on the button.
constexpr UINT kPressCalculate = WM_APP + 1;

// The design's face at `points` (quarter points), at `dpi`: a point is 20 twips.
HFONT DesignFont(double points, bool bold, UINT dpi) {
  const int height = TwipsToPixels(static_cast<int>(points * 20 + 0.5), static_cast<int>(dpi));
  return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, Wide(kDesignFace).c_str());
}

// The window's two fonts at one size: the design's face, plain and bold.
struct Fonts {
  HFONT plain = nullptr;
  HFONT bold = nullptr;

  Fonts(double points, UINT dpi)
      : plain(DesignFont(points, false, dpi)), bold(DesignFont(points, true, dpi)) {}
  Fonts(Fonts&& other) noexcept
      : plain(std::exchange(other.plain, nullptr)), bold(std::exchange(other.bold, nullptr)) {}
  Fonts& operator=(Fonts&& other) noexcept {
    std::swap(plain, other.plain);
    std::swap(bold, other.bold);
    return *this;
  }
  ~Fonts() {
    for (HFONT font : {plain, bold}) {
      if (font != nullptr)
        DeleteObject(font);
    }
  }
  HFONT For(const Control& control) const { return control.bold ? bold : plain; }
};

struct PlacedControl {
  const Control* control;
  HWND handle;
};

// Everything the window owns, kept with it (GWLP_USERDATA) from WM_NCCREATE
// to WM_NCDESTROY.
struct WindowState {
  HWND window = nullptr;
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  std::vector<PlacedControl> controls;  // in creation order
  EditForm form;
  HWND calculate = nullptr;
  HWND last_focus = nullptr;
  std::optional<Fonts> fonts;
  HWND levels_toggle = nullptr;
  // Made when the section first opens (most starts never open it); owned by its window.
  LevelsPane* levels = nullptr;
  bool levels_open = false;
  std::optional<MemoryForm> calculated;  // the inputs of the last successful Calculate
  HICON big_icon = nullptr;
  HICON small_icon = nullptr;

  ~WindowState() {
    for (HICON icon : {big_icon, small_icon}) {
      if (icon != nullptr)
        DestroyIcon(icon);
    }
  }
};

WindowState* StateOf(HWND window) {
  return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

std::wstring CaptionText(const Control& control) {
  return Wide(CaptionOf(control, KELMORA_VERSION, "Win32"));
}

// Whether every caption drawn in `fonts` stays inside its box at `dpi`.
bool CaptionsFit(const Fonts& fonts, UINT dpi) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, fonts.plain);
  bool fits = true;
  for (const Control& control : kControls) {
    if (!HasCaption(control))
      continue;
    SelectObject(dc, fonts.For(control));
    const int width = TwipsToPixels(control.width, static_cast<int>(dpi));
    const int height = TwipsToPixels(control.height, static_cast<int>(dpi));
    const std::wstring text = CaptionText(control);
    RECT needed{0, 0, width, height};
    const UINT flags = DT_CALCRECT | DT_LEFT | DT_TOP |
                       (control.wraps ? DT_WORDBREAK : DT_SINGLELINE) |
                       (control.kind == ControlKind::Button ? 0 : DT_NOPREFIX);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, flags);
    if (needed.right > width || needed.bottom > height) {
      fits = false;
      break;
    }
  }
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return fits;
}

// The fonts at `dpi`: the design's size, made smaller only where a stand-in
// face is too wide for some caption.
Fonts FittedFonts(UINT dpi) {
  const double points =
      LargestFittingPointSize([&](double size) { return CaptionsFit(Fonts(size, dpi), dpi); });
  return Fonts(points, dpi);
}

// Places every control at the window's resolution, in fonts made for it.
// The controls take the new fonts before the old ones are deleted.
void LayOut(WindowState& state) {
  Fonts fonts = FittedFonts(state.dpi);
  const int dpi = static_cast<int>(state.dpi);
  // All moved at once, and drawn once at the end: each move and each font
  // drawn on its own would cost a trip to the window system apiece.
  const SectionControl toggle = LevelsToggle();
  HDWP batch = BeginDeferWindowPos(static_cast<int>(state.controls.size()) + 1);
  const auto place = [&](HWND handle, int left, int top, int width, int height, HFONT font) {
    if (batch != nullptr) {
      batch =
          DeferWindowPos(batch, handle, nullptr, TwipsToPixels(left, dpi), TwipsToPixels(top, dpi),
                         TwipsToPixels(width, dpi), TwipsToPixels(height, dpi),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  };
  for (const PlacedControl& placed : state.controls) {
    const Control& c = *placed.control;
    place(placed.handle, c.left, c.top, c.width, c.height, fonts.For(c));
  }
  place(state.levels_toggle, toggle.left, toggle.top, toggle.width, toggle.height, fonts.plain);
  if (batch == nullptr || !EndDeferWindowPos(batch)) {
    // The batch failed: one at a time.
    for (const PlacedControl& placed : state.controls) {
      const Control& c = *placed.control;
      MoveWindow(placed.handle, TwipsToPixels(c.left, dpi), TwipsToPixels(c.top, dpi),
                 TwipsToPixels(c.width, dpi), TwipsToPixels(c.height, dpi), FALSE);
    }
    MoveWindow(state.levels_toggle, TwipsToPixels(toggle.left, dpi), TwipsToPixels(toggle.top, dpi),
               TwipsToPixels(toggle.width, dpi), TwipsToPixels(toggle.height, dpi), FALSE);
  }
  if (state.levels != nullptr)
    state.levels->Place(state.dpi, {fonts.plain, fonts.bold});
  RedrawWindow(state.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  state.fonts = std::move(fonts);  // the old ones go with `fonts`
}

// The window's outer size for its client area at `dpi`: the design's, and
// the Levels section's strip, and its pane when open.
SIZE WindowSize(UINT dpi, bool levels_open) {
  RECT rect{0, 0, TwipsToPixels(kClientWidthTwips, static_cast<int>(dpi)),
            TwipsToPixels(ClientHeightTwips(levels_open), static_cast<int>(dpi))};
  AdjustWindowRectExForDpi(&rect, kStyle, FALSE, kExStyle, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Opens or closes the Levels section: the design's part stays where it is,
// the window grows or shrinks below it.
void ShowFailure(WindowState& state, const Failure& failure);

void OpenLevels(WindowState& state, bool open) {
  if (open && state.levels == nullptr) {
    state.levels = LevelsPane::Create(
        state.window, [&state](const Failure& failure) { ShowFailure(state, failure); });
    if (state.levels == nullptr)
      open = false;
    else {
      state.levels->Place(state.dpi, {state.fonts->plain, state.fonts->bold});
      if (state.calculated)
        state.levels->Calculated(*state.calculated);
    }
  }
  state.levels_open = open;
  SendMessageW(state.levels_toggle, BM_SETCHECK, open ? BST_CHECKED : BST_UNCHECKED, 0);
  if (state.levels != nullptr)
    state.levels->Show(open);
  const SIZE size = WindowSize(state.dpi, open);
  SetWindowPos(state.window, nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LoadIcons(WindowState& state, HINSTANCE instance) {
  const auto load = [&](int metric) {
    const int side = GetSystemMetricsForDpi(metric, state.dpi);
    return static_cast<HICON>(
        LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
  };
  // The window takes the new icons before the old ones are destroyed.
  const HICON old_big = std::exchange(state.big_icon, load(SM_CXICON));
  const HICON old_small = std::exchange(state.small_icon, load(SM_CXSMICON));
  SendMessageW(state.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state.big_icon));
  SendMessageW(state.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state.small_icon));
  for (HICON icon : {old_big, old_small}) {
    if (icon != nullptr)
      DestroyIcon(icon);
  }
}

HWND CreateControl(const Control& control, HWND parent, int id) {
  const wchar_t* window_class = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD ex_style = 0;
  std::wstring text = CaptionText(control);
  switch (control.kind) {
    case ControlKind::GroupBox:
      window_class = L"BUTTON";
      style |= BS_GROUPBOX;
      break;
    case ControlKind::Label:
      style |= SS_NOPREFIX | (control.wraps ? SS_LEFT : SS_LEFTNOWORDWRAP);
      break;
    case ControlKind::InputBox:
    case ControlKind::ResultBox:
      window_class = L"EDIT";
      ex_style = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      if (control.kind == ControlKind::ResultBox)
        style |= ES_READONLY;
      text = Wide(FindField(control.name)->default_text);
      break;
    case ControlKind::Button:
      // Not a default button: Enter in a box does not press it.
      window_class = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
  }
  HWND handle = CreateWindowExW(ex_style, window_class, text.c_str(), style, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
  if (handle != nullptr && control.max_length != kNoLengthLimit)
    SendMessageW(handle, EM_SETLIMITTEXT, static_cast<WPARAM>(control.max_length), 0);
  return handle;
}

void ShowFailure(WindowState& state, const Failure& failure);

// Creates the design's controls in creation order: the window system tabs
// through them in that order, and each caption precedes the box it names.
bool CreateControls(WindowState& state) {
  for (const Control* control : CreationOrder()) {
    const int id = kFirstControlId + static_cast<int>(control - kControls.data());
    HWND handle = CreateControl(*control, state.window, id);
    if (handle == nullptr)
      return false;
    state.controls.push_back({control, handle});
    if (control->kind == ControlKind::InputBox || control->kind == ControlKind::ResultBox)
      state.form.bind(control->name, handle);
    if (control->kind == ControlKind::Button)
      state.calculate = handle;
  }
  state.last_focus = state.form.box(FirstFocus().name);
  // What a screen reader says for each box and the button: the Qt window's
  // and the page's names, not the caption before a box.
  for (const PlacedControl& placed : state.controls) {
    const Control& c = *placed.control;
    if (const Field* field = FindField(c.name))
      SetAccessibleName(placed.handle, Wide(field->label), ROLE_SYSTEM_TEXT);
    else if (c.kind == ControlKind::Button)
      SetAccessibleName(placed.handle, Wide(FindAccessKey(c.text)->shown), ROLE_SYSTEM_PUSHBUTTON);
    else  // a caption: its words, as a label or the frame around the inputs
      SetAccessibleName(
          placed.handle, CaptionText(c),
          c.kind == ControlKind::GroupBox ? ROLE_SYSTEM_GROUPING : ROLE_SYSTEM_STATICTEXT);
  }

  // The Levels section: its toggle, the first stop after the design's, then its pane.
  const SectionControl toggle = LevelsToggle();
  state.levels_toggle = CreateWindowExW(
      0, L"BUTTON", Wide(toggle.caption).c_str(),
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, 0, 0, 0, state.window,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToggleId)), GetModuleHandleW(nullptr), nullptr);
  if (state.levels_toggle == nullptr)
    return false;
  SetAccessibleName(state.levels_toggle, Wide(toggle.spoken), ROLE_SYSTEM_PUSHBUTTON);
  return true;
}

void ShowFailure(WindowState& state, const Failure& failure) {
  const std::wstring text = Wide(failure.message);
  const std::wstring caption = Wide(kWindowCaption);
  // Owned and modal: the keyboard stays with the message until it is closed.
  MessageBoxW(state.window, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
  // Then the box to fix has the focus, its text selected: in the design, or
  // in the Levels section (opened for it).
  HWND box = state.form.box(failure.box_to_fix);
  if (box == nullptr && state.levels != nullptr &&
      (box = state.levels->Box(failure.box_to_fix)) != nullptr) {
    if (!state.levels_open)
      OpenLevels(state, true);
    state.levels->EnsureVisible(box);
  }
  if (box != nullptr) {
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 0, -1);
  }
}

// btn_calc's activation: the Calculate command, and its failure shown, if
// any; after a success, the Levels section for its inputs.
void Calculate(WindowState& state) {
  const Answer<RangeTexts> answer = AnswerCalculate(state.form);
  if (const auto* failure = std::get_if<Failure>(&answer)) {
    ShowFailure(state, *failure);
    return;
  }
  const MemoryForm inputs = InputsOf(state.form);
  state.calculated = inputs;
  if (state.levels != nullptr)
    state.levels->Calculated(inputs);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* state = new WindowState;
    state->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return DefWindowProcW(window, message, wparam, lparam);
  }
  WindowState* state = StateOf(window);
  if (state == nullptr)
    return DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case WM_CREATE:
      state->dpi = GetDpiForWindow(window);
      if (!CreateControls(*state))
        return -1;
      LayOut(*state);
      LoadIcons(*state, reinterpret_cast<const CREATESTRUCTW*>(lparam)->hInstance);
      return 0;
    case WM_DPICHANGED: {
      state->dpi = HIWORD(wparam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      LayOut(*state);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      LoadIcons(*state, GetModuleHandleW(nullptr));
      return 0;
    }
    case DM_GETDEFID: {
      // Enter presses a button while it has the focus, as Space does, and
      // adds a level from its box; in any other box it presses nothing.
      HWND focus = GetFocus();
      int id = 0;
      if (focus == state->calculate || focus == state->levels_toggle)
        id = GetDlgCtrlID(focus);
      else if (state->levels != nullptr)
        id = state->levels->DefaultButton(focus);
      return id == 0 ? 0 : MAKELRESULT(id, DC_HASDEFID);
    }
    case WM_COMMAND:
      if (HIWORD(wparam) != BN_CLICKED)
        return 0;
      if (LOWORD(wparam) == GetDlgCtrlID(state->calculate))
        Calculate(*state);
      else if (LOWORD(wparam) == kToggleId)
        OpenLevels(*state, !state->levels_open);
      else if (state->levels != nullptr)  // Enter on a section's button: the window hears of it
        SendMessageW(state->levels->handle(), WM_COMMAND, wparam, lparam);
      return 0;
    case kPressCalculate:
      Calculate(*state);
      return 0;
    case WM_ACTIVATE:
      // The focus leaves with the window and comes back to where it was.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus))
          state->last_focus = focus;
      } else if (state->last_focus != nullptr) {
        SetFocus(state->last_focus);
      }
      return 0;
    case WM_SETFOCUS:
      if (state->last_focus != nullptr)
        SetFocus(state->last_focus);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      delete state;
      return DefWindowProcW(window, message, wparam, lparam);
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace

HWND CreateKelmoraWindow(HINSTANCE instance) {
  const INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);

  if (!RegisterWindowClass(instance, kClassName, WindowProc))
    return nullptr;

  // Made at its final size for the screen it opens on (the primary one, where
  // the system places a new window), so it is never seen at another.
  const std::wstring caption = Wide(kWindowCaption);
  const UINT dpi = GetDpiForSystem();
  const SIZE size = WindowSize(dpi, false);
  HWND window =
      CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      size.cx, size.cy, nullptr, nullptr, instance, nullptr);
  if (window == nullptr)
    return nullptr;
  if (const UINT opened_at = GetDpiForWindow(window); opened_at != dpi) {
    const SIZE there = WindowSize(opened_at, false);
    SetWindowPos(window, nullptr, 0, 0, there.cx, there.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return window;
}

int RunKelmoraWindow(HWND window, int show) {
  ShowWindow(window, show);
  UpdateWindow(window);
  if (WindowState* state = StateOf(window))
    SetFocus(state->last_focus);
  // The button's access key with Alt presses it from anywhere in the window,
  // and leaves the focus where it was (the dialog manager would move it).
  const AccessKey access_key = CalculateAccessKey();
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if (message.message == WM_SYSCHAR &&
        IsAccessKey(static_cast<char32_t>(message.wParam), access_key) &&
        (message.hwnd == window || IsChild(window, message.hwnd))) {
      if ((message.lParam & (1 << 30)) == 0)  // not a key held down
        PostMessageW(window, kPressCalculate, 0, 0);
      continue;
    }
    // The dialog manager's keyboard: Tab and Shift+Tab.
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return got < 0 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace kelmora
