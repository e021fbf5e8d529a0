#include "win32/kelmora_window.h"

#include <commctrl.h>
#include <oleacc.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win32/accessible.h"
#include "win32/kept_file.h"
#include "win32/sections_pane.h"
#include "win32/win32_text.h"
#include "win32/window_class.h"
#include "window/design/design.h"
#include "window/design/fields.h"
#include "window/view/site_address.h"
#include "window/view/window_presenter.h"

namespace kelmora {
namespace {

constexpr wchar_t kClassName[] = L"Kelmora";
constexpr int kFirstControlId = 1000;
constexpr int kFirstToggleId = 1900;  // the sections' controls follow from 2000
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = 0;
// Posted for the button's access key: Calculate, as a click on the button.
constexpr UINT kPressCalculate = WM_APP + 1;
// Posted once the window is shown: the link the program was given.
constexpr UINT kOpenLink = WM_APP + 2;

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

// The window's outer size for its client area at `dpi`: the design's, and
// the strip under it, and the pane when a section is open.
SIZE WindowSize(UINT dpi, bool open) {
  RECT rect{0, 0, TwipsToPixels(kClientWidthTwips, static_cast<int>(dpi)),
            TwipsToPixels(ClientHeightTwips(open), static_cast<int>(dpi))};
  AdjustWindowRectExForDpi(&rect, kStyle, FALSE, kExStyle, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// TaskDialogIndirect, where the common controls that have it are loaded (a
// program with our manifest); none elsewhere.
using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
TaskDialogFunction FindTaskDialog() {
  HMODULE common = GetModuleHandleW(L"comctl32.dll");
  return common == nullptr ? nullptr
                           : reinterpret_cast<TaskDialogFunction>(reinterpret_cast<void (*)()>(
                                 GetProcAddress(common, "TaskDialogIndirect")));
}

// Everything the window owns, kept with it (GWLP_USERDATA) from WM_NCCREATE
// to WM_NCDESTROY: its controls, and the view and services the presenter drives.
class WindowState final : private View, private Clipboard {
 public:
  WindowState(HWND window, std::wstring link, std::wstring kept_file)
      : window_(window),
        kept_(kept_file.empty() ? KeptFile::DefaultPath() : std::move(kept_file)),
        link_(std::move(link)) {}
  ~WindowState() {
    for (HICON icon : {big_icon_, small_icon_}) {
      if (icon != nullptr)
        DestroyIcon(icon);
    }
  }

  bool Create(const CREATESTRUCTW& create);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void FocusFirst() { SetFocus(last_focus_); }

 private:
  // View
  std::string Text(const ControlId& box) const override;
  void SetText(const ControlId& control, std::string_view text) override;
  void LayOut(const PaneLayout& layout) override;
  void ShowSections(bool levels, bool character) override;
  void ShowRows(const std::vector<ShownRow>& rows) override;
  void ShowGrowth(const GrowthChart* chart) override;
  void Focus(const ControlId& control, bool select_all) override;
  void ShowMessage(std::string_view message) override;
  void Ask(std::string_view question, std::string_view answer) override;
  void CloseMessage() override;
  // Clipboard
  void Copy(std::string_view text) override;
  bool CreateControls();
  void LayOutDesign();
  void LoadIcons(HINSTANCE instance);
  HWND Handle(const ControlId& id) const;
  // Which control of the window `control` is.
  std::optional<ControlId> Which(HWND control) const;
  SectionsPane::Fonts PaneFonts() const { return {fonts_->plain, fonts_->bold}; }

  HWND window_;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::vector<PlacedControl> controls_;       // in creation order
  std::array<HWND, kFields.size()> boxes_{};  // by the field's place in the table
  HWND calculate_ = nullptr;
  std::array<HWND, 2> toggles_{};  // Levels, the character
  SectionsPane* pane_ = nullptr;   // made when a section first opens
  bool open_ = false;
  HWND last_focus_ = nullptr;
  std::optional<Fonts> fonts_;
  HICON big_icon_ = nullptr;
  HICON small_icon_ = nullptr;
  bool message_open_ = false;
  bool message_dismissed_ = false;
  KeptFile kept_;
  SiteAddress site_;
  std::wstring link_;
  std::unique_ptr<WindowPresenter> presenter_;
};

WindowState* StateOf(HWND window) {
  return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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

// Creates the design's controls in creation order: the window system tabs
// through them in that order, and each caption precedes the box it names.
// Then the strip's toggles, the stops after the design's.
bool WindowState::CreateControls() {
  for (const Control* control : CreationOrder()) {
    const int id = kFirstControlId + static_cast<int>(control - kControls.data());
    HWND handle = CreateControl(*control, window_, id);
    if (handle == nullptr)
      return false;
    controls_.push_back({control, handle});
    if (const Field* field = FindField(control->name))
      boxes_[FieldIndex(*field)] = handle;
    if (control->kind == ControlKind::Button)
      calculate_ = handle;
  }
  last_focus_ = boxes_[FieldIndex(*FindField(FirstFocus().name))];
  // What a screen reader says for each box and the button: the Qt window's
  // and the page's names, not the caption before a box.
  for (const PlacedControl& placed : controls_) {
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
  const std::vector<SectionControl> toggles = Toggles();
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    toggles_[i] = CreateWindowExW(
        0, L"BUTTON", Wide(toggles[i].caption).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstToggleId + static_cast<int>(i))),
        GetModuleHandleW(nullptr), nullptr);
    if (toggles_[i] == nullptr)
      return false;
    SetAccessibleName(toggles_[i], Wide(toggles[i].caption), ROLE_SYSTEM_PUSHBUTTON);
  }
  return true;
}

// Places every control at the window's resolution, in fonts made for it.
// The controls take the new fonts before the old ones are deleted.
void WindowState::LayOutDesign() {
  Fonts fonts = FittedFonts(dpi_);
  const int dpi = static_cast<int>(dpi_);
  const std::vector<SectionControl> toggles = Toggles();
  // All moved at once, and drawn once at the end: each move and each font
  // drawn on its own would cost a trip to the window system apiece.
  HDWP batch = BeginDeferWindowPos(static_cast<int>(controls_.size() + toggles.size()));
  const auto place = [&](HWND handle, int left, int top, int width, int height, HFONT font) {
    if (batch != nullptr) {
      batch =
          DeferWindowPos(batch, handle, nullptr, TwipsToPixels(left, dpi), TwipsToPixels(top, dpi),
                         TwipsToPixels(width, dpi), TwipsToPixels(height, dpi),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  };
  for (const PlacedControl& placed : controls_) {
    const Control& c = *placed.control;
    place(placed.handle, c.left, c.top, c.width, c.height, fonts.For(c));
  }
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    const SectionControl& t = toggles[i];
    place(toggles_[i], t.left, t.top, t.width, t.height, fonts.plain);
  }
  if (batch == nullptr || !EndDeferWindowPos(batch)) {
    // The batch failed: one at a time.
    for (const PlacedControl& placed : controls_) {
      const Control& c = *placed.control;
      MoveWindow(placed.handle, TwipsToPixels(c.left, dpi), TwipsToPixels(c.top, dpi),
                 TwipsToPixels(c.width, dpi), TwipsToPixels(c.height, dpi), FALSE);
    }
    for (std::size_t i = 0; i < toggles.size(); ++i) {
      const SectionControl& t = toggles[i];
      MoveWindow(toggles_[i], TwipsToPixels(t.left, dpi), TwipsToPixels(t.top, dpi),
                 TwipsToPixels(t.width, dpi), TwipsToPixels(t.height, dpi), FALSE);
    }
  }
  if (pane_ != nullptr)
    pane_->Place(dpi_, {fonts.plain, fonts.bold});
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  fonts_ = std::move(fonts);  // the old ones go with `fonts`
}

void WindowState::LoadIcons(HINSTANCE instance) {
  const auto load = [&](int metric) {
    const int side = GetSystemMetricsForDpi(metric, dpi_);
    return static_cast<HICON>(
        LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
  };
  // The window takes the new icons before the old ones are destroyed.
  const HICON old_big = std::exchange(big_icon_, load(SM_CXICON));
  const HICON old_small = std::exchange(small_icon_, load(SM_CXSMICON));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
  for (HICON icon : {old_big, old_small}) {
    if (icon != nullptr)
      DestroyIcon(icon);
  }
}

bool WindowState::Create(const CREATESTRUCTW& create) {
  dpi_ = GetDpiForWindow(window_);
  if (!CreateControls())
    return false;
  LayOutDesign();
  LoadIcons(create.hInstance);
  presenter_ =
      std::make_unique<WindowPresenter>(FrontEnd::Desktop, static_cast<View&>(*this),
                                        Services{static_cast<Clipboard&>(*this), kept_, site_});
  presenter_->Start();
  return true;
}

HWND WindowState::Handle(const ControlId& id) const {
  switch (id.role) {
    case ControlRole::Box:
      return boxes_[FieldIndex(*id.field)];
    case ControlRole::Calculate:
      return calculate_;
    case ControlRole::LevelsToggle:
      return toggles_[0];
    case ControlRole::CharacterToggle:
      return toggles_[1];
    default:
      return pane_ != nullptr ? pane_->Find(id) : nullptr;
  }
}

std::optional<ControlId> WindowState::Which(HWND control) const {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (boxes_[i] == control)
      return BoxOf(kFields[i]);
  }
  return pane_ != nullptr ? pane_->Which(control) : std::nullopt;
}

std::string WindowState::Text(const ControlId& box) const {
  HWND handle = Handle(box);
  return handle != nullptr ? TextOf(handle) : std::string();
}

void WindowState::SetText(const ControlId& control, std::string_view text) {
  if (control.role == ControlRole::Box)
    kelmora::SetText(boxes_[FieldIndex(*control.field)], text);
  else if (pane_ != nullptr)
    pane_->SetText(control, text);
}

void WindowState::LayOut(const PaneLayout& layout) {
  // The pane is made when a section first opens: most starts never open one.
  if (pane_ == nullptr) {
    pane_ = SectionsPane::Create(window_, [this](const ControlId& id) { presenter_->Pressed(id); });
    if (pane_ == nullptr)
      return;
    pane_->Place(dpi_, PaneFonts());
  }
  pane_->LayOut(layout);
}

void WindowState::ShowSections(bool levels, bool character) {
  SendMessageW(toggles_[0], BM_SETCHECK, levels ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(toggles_[1], BM_SETCHECK, character ? BST_CHECKED : BST_UNCHECKED, 0);
  open_ = levels || character;
  if (pane_ != nullptr)
    pane_->Show(open_);
  // The design's part stays where it is; the window grows or shrinks below it.
  const SIZE size = WindowSize(dpi_, open_);
  SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowState::ShowRows(const std::vector<ShownRow>& rows) {
  if (pane_ != nullptr)
    pane_->ShowRows(rows);
}

void WindowState::ShowGrowth(const GrowthChart* chart) {
  if (pane_ != nullptr)
    pane_->ShowGrowth(chart);
}

void WindowState::Focus(const ControlId& control, bool select_all) {
  HWND target = Handle(control);
  if (target == nullptr)
    return;
  if (pane_ != nullptr)
    pane_->EnsureVisible(target);
  SetFocus(target);
  if (select_all)
    SendMessageW(target, EM_SETSEL, 0, -1);
}

void WindowState::ShowMessage(std::string_view message) {
  const std::wstring text = Wide(message);
  const std::wstring caption = Wide(kWindowCaption);
  // Owned and modal: the keyboard stays with the message until it is closed.
  message_open_ = true;
  message_dismissed_ = false;
  MessageBoxW(window_, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
  message_open_ = false;
  if (!std::exchange(message_dismissed_, false))
    presenter_->MessageClosed();
}

void WindowState::Ask(std::string_view question, std::string_view answer) {
  const std::wstring text = Wide(question);
  const std::wstring caption = Wide(kWindowCaption);
  const std::wstring yes = Wide(answer);
  message_open_ = true;
  message_dismissed_ = false;
  int pressed = IDCANCEL;
  if (const TaskDialogFunction task_dialog = FindTaskDialog()) {
    const TASKDIALOG_BUTTON buttons[] = {{IDOK, yes.c_str()}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = window_;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.pszWindowTitle = caption.c_str();
    config.pszContent = text.c_str();
    config.cButtons = 1;
    config.pButtons = buttons;
    // Cancel first: a question never does its deed by a stray Enter.
    config.nDefaultButton = IDCANCEL;
    if (FAILED(task_dialog(&config, &pressed, nullptr, nullptr)))
      pressed = IDCANCEL;
  } else {
    pressed = MessageBoxW(window_, text.c_str(), caption.c_str(),
                          MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
  }
  message_open_ = false;
  if (!std::exchange(message_dismissed_, false))
    presenter_->Answered(pressed == IDOK);
}

void WindowState::CloseMessage() {
  if (!message_open_)
    return;
  message_dismissed_ = true;
  if (HWND popup = GetWindow(window_, GW_ENABLEDPOPUP))
    PostMessageW(popup, WM_COMMAND, IDCANCEL, 0);
}

void WindowState::Copy(std::string_view text) {
  const std::wstring wide = Wide(text);
  bool copied = false;
  if (OpenClipboard(window_)) {
    if (EmptyClipboard()) {
      const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
      if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
          std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, static_cast<wchar_t*>(target));
          GlobalUnlock(memory);
          copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (!copied)
          GlobalFree(memory);
      }
    }
    CloseClipboard();
  }
  presenter_->Copied(copied);
}

LRESULT WindowState::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wparam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      LayOutDesign();
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      LoadIcons(GetModuleHandleW(nullptr));
      return 0;
    }
    case DM_GETDEFID: {
      // Enter presses a button while it has the focus, as Space does; in a
      // box it is the box's Enter (IDOK below).
      HWND focus = GetFocus();
      const bool button = focus == calculate_ || focus == toggles_[0] || focus == toggles_[1] ||
                          (pane_ != nullptr && pane_->IsButton(focus));
      return button ? MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID) : 0;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id == IDOK) {
        if (const auto box = Which(GetFocus()))
          presenter_->Entered(*box);
        return 0;
      }
      if (HIWORD(wparam) != BN_CLICKED)
        return 0;
      if (id == GetDlgCtrlID(calculate_))
        presenter_->Pressed(Id(ControlRole::Calculate));
      else if (id == kFirstToggleId)
        presenter_->Pressed(Id(ControlRole::LevelsToggle));
      else if (id == kFirstToggleId + 1)
        presenter_->Pressed(Id(ControlRole::CharacterToggle));
      else if (pane_ != nullptr)  // Enter on a section's button: the window hears of it
        SendMessageW(pane_->handle(), WM_COMMAND, wparam, lparam);
      return 0;
    }
    case kPressCalculate:
      presenter_->Pressed(Id(ControlRole::Calculate));
      return 0;
    case kOpenLink:
      if (!link_.empty())
        presenter_->OpenLink(Narrow(std::exchange(link_, std::wstring())));
      return 0;
    case WM_ACTIVATE:
      // The focus leaves with the window and comes back to where it was.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus))
          last_focus_ = focus;
      } else {
        if (last_focus_ != nullptr)
          SetFocus(last_focus_);
        // Another program may have kept or deleted characters meanwhile.
        if (!message_open_)
          presenter_->KeptChanged();
      }
      return 0;
    case WM_SETFOCUS:
      if (last_focus_ != nullptr)
        SetFocus(last_focus_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

struct Creation {
  std::wstring link;
  std::wstring kept_file;
};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    const auto* creation = static_cast<const Creation*>(create->lpCreateParams);
    auto* state = new WindowState(window, creation->link, creation->kept_file);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return DefWindowProcW(window, message, wparam, lparam);
  }
  WindowState* state = StateOf(window);
  if (state == nullptr)
    return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_CREATE)
    return state->Create(*reinterpret_cast<const CREATESTRUCTW*>(lparam)) ? 0 : -1;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete state;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return state->Handle(message, wparam, lparam);
}

}  // namespace

HWND CreateKelmoraWindow(HINSTANCE instance, std::wstring link, std::wstring kept_file) {
  const INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);

  if (!RegisterWindowClass(instance, kClassName, WindowProc))
    return nullptr;

  // Made at its final size for the screen it opens on (the primary one, where
  // the system places a new window), so it is never seen at another.
  const std::wstring caption = Wide(kWindowCaption);
  const UINT dpi = GetDpiForSystem();
  const SIZE size = WindowSize(dpi, false);
  Creation creation{std::move(link), std::move(kept_file)};
  HWND window =
      CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      size.cx, size.cy, nullptr, nullptr, instance, &creation);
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
    state->FocusFirst();
  PostMessageW(window, kOpenLink, 0, 0);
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
  EndAccessibility();
  return got < 0 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace kelmora
