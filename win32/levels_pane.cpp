/*
 * Hosts the Levels section as a scrolling child window whose controls the levels presenter drives
 * through the LevelsView overrides. Create registers the pane class, ties the object to the window
 * through GWLP_USERDATA and starts the presenter; from then on the window owns the object and
 * deletes it on WM_NCDESTROY. LayOut matches the presenter's layout to existing controls by name,
 * creates the new ones with fresh ids and retires the rest through a posted message. PlaceControls
 * turns the layout's twips into pixels at the current resolution, less the scroll offset, and sets
 * the scroll bar; scrolling works by moving every control.
 */
#include "win32/levels_pane.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <variant>

#include "win32/accessible.h"
#include "win32/win32_text.h"
#include "win32/window_class.h"
#include "window/command/answers.h"

namespace kelmora {
namespace {

constexpr wchar_t kPaneClass[] = L"KelmoraLevels";
// Ids only grow, so a retired control's id is never handed to a new one.
constexpr int kFirstPaneId = 2000;
constexpr int kLineScroll = 20;  // pixels at 96 dpi, for the scroll bar's arrows and the wheel
// Posted to destroy the controls a new layout no longer has.
constexpr UINT kDestroyGone = WM_APP + 10;

// Headings, labels and notes fall to the default and are announced as static text.
long RoleOf(SectionKind kind) {
  switch (kind) {
    case SectionKind::Table:
      return ROLE_SYSTEM_TABLE;
    case SectionKind::InputBox:
    case SectionKind::ResultBox:
      return ROLE_SYSTEM_TEXT;
    case SectionKind::Toggle:
    case SectionKind::Button:
      return ROLE_SYSTEM_PUSHBUTTON;
    default:
      return ROLE_SYSTEM_STATICTEXT;
  }
}

}  // namespace

// The list-view classes must be registered before a table control can be created.
LevelsPane* LevelsPane::Create(HWND window, std::function<void(const Failure&)> on_failure) {
  const INITCOMMONCONTROLSEX list_view{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&list_view);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClass(instance, kPaneClass, Proc))
    return nullptr;
  // The dialog manager walks into its controls as into the window's own.
  HWND pane =
      CreateWindowExW(WS_EX_CONTROLPARENT, kPaneClass, L"", WS_CHILD | WS_VSCROLL | WS_CLIPCHILDREN,
                      0, 0, 0, 0, window, nullptr, instance, nullptr);
  if (pane == nullptr)
    return nullptr;
  // The pointer is stored before Start, so messages the pane gets while Start runs reach Handle;
  // the window owns the object from here and the caller must not delete it.
  auto* levels = new LevelsPane(pane, std::move(on_failure));
  SetWindowLongPtrW(pane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(levels));
  levels->presenter_.Start();
  return levels;
}

LevelsPane::LevelsPane(HWND pane, std::function<void(const Failure&)> on_failure)
    : pane_(pane), on_failure_(std::move(on_failure)), next_id_(kFirstPaneId) {}

// Messages that arrive before the pointer is stored, such as WM_CREATE, go straight to the default
// procedure.
LRESULT CALLBACK LevelsPane::Proc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* levels = reinterpret_cast<LevelsPane*>(GetWindowLongPtrW(pane, GWLP_USERDATA));
  if (levels == nullptr)
    return DefWindowProcW(pane, message, wparam, lparam);
  // The pointer is cleared before the delete so no later message reaches a freed object.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(pane, GWLP_USERDATA, 0);
    delete levels;
    return DefWindowProcW(pane, message, wparam, lparam);
  }
  return levels->Handle(message, wparam, lparam);
}

LRESULT LevelsPane::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      // Ids of retired controls are already erased, so a late notice from one falls through to the
      // default procedure.
      const auto found = names_by_id_.find(LOWORD(wparam));
      if (found == names_by_id_.end())
        break;
      const WORD code = HIWORD(wparam);
      if (code == BN_CLICKED)
        presenter_.Clicked(found->second);
      else if (code == EN_SETFOCUS || code == BN_SETFOCUS)
        EnsureVisible(reinterpret_cast<HWND>(lparam));
      return 0;
    }
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lparam);
      // The table is a list view, which reports focus through WM_NOTIFY rather than WM_COMMAND.
      if (notice->code == NM_SETFOCUS)
        EnsureVisible(notice->hwndFrom);
      return 0;
    }
    case WM_VSCROLL: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_ALL;
      GetScrollInfo(pane_, SB_VERT, &info);
      // The line step scales with resolution: 20 px at 96 dpi, 30 px at 144 dpi.
      const int line = MulDiv(kLineScroll, static_cast<int>(dpi_), 96);
      int position = info.nPos;
      switch (LOWORD(wparam)) {
        case SB_LINEUP:
          position -= line;
          break;
        case SB_LINEDOWN:
          position += line;
          break;
        case SB_PAGEUP:
          position -= static_cast<int>(info.nPage);
          break;
        case SB_PAGEDOWN:
          position += static_cast<int>(info.nPage);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          position = info.nTrackPos;
          break;
        case SB_TOP:
          position = info.nMin;
          break;
        case SB_BOTTOM:
          // nMax is past the last position; ScrollTo clamps it down to the real bottom.
          position = info.nMax;
          break;
        default:
          break;
      }
      ScrollTo(position);
      return 0;
    }
    case kDestroyGone:
      for (HWND control : gone_)
        DestroyWindow(control);
      gone_.clear();
      return 0;
    case WM_MOUSEWHEEL: {
      // Each notch moves three lines; a notch up gives a positive delta and lowers the offset, by
      // 60 px at 96 dpi.
      const int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
      ScrollTo(scroll_ - notches * 3 * MulDiv(kLineScroll, static_cast<int>(dpi_), 96));
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(pane_, message, wparam, lparam);
}

// Made at zero size; PlaceControls sets the real position. SS_NOPREFIX keeps an ampersand in a
// caption literal.
HWND LevelsPane::Create(const SectionControl& c, int id) {
  const wchar_t* window_class = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD ex_style = 0;
  switch (c.kind) {
    case SectionKind::Heading:
    case SectionKind::Label:
      style |= SS_NOPREFIX | SS_LEFTNOWORDWRAP;
      break;
    case SectionKind::Note:
      style |= SS_NOPREFIX | SS_LEFT;
      break;
    case SectionKind::Table:
      window_class = WC_LISTVIEWW;
      ex_style = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
      break;
    case SectionKind::InputBox:
    case SectionKind::ResultBox:
      window_class = L"EDIT";
      ex_style = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | ES_AUTOHSCROLL | (c.kind == SectionKind::ResultBox ? ES_READONLY : 0);
      break;
    case SectionKind::Toggle:
    case SectionKind::Button:
      window_class = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
      break;
  }
  HWND control = CreateWindowExW(ex_style, window_class, Wide(c.caption).c_str(), style, 0, 0, 0, 0,
                                 pane_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr)
    return nullptr;
  if (c.max_length != kNoLengthLimit)
    SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(c.max_length), 0);
  // One left-aligned column for the level, then one right-aligned column per stat.
  if (c.kind == SectionKind::Table) {
    SendMessageW(control, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    std::vector<std::string> headers = {std::string(kLevelsWording.level_column)};
    for (const StatKind stat : kStatKinds)
      headers.emplace_back(StatName(stat));
    for (std::size_t i = 0; i < headers.size(); ++i) {
      std::wstring text = Wide(headers[i]);
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_FMT;
      column.fmt = i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
      column.pszText = text.data();
      column.iSubItem = static_cast<int>(i);
      SendMessageW(control, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
  }
  SetAccessibleName(control, Wide(c.spoken), RoleOf(c.kind));
  return control;
}

// Controls are matched by name; each one found is taken out of controls_, so what is left there
// after the loop is exactly what the new layout dropped.
void LevelsPane::LayOut(const PaneLayout& layout) {
  layout_ = layout;
  std::map<std::string, HWND> kept;
  for (const SectionControl& c : layout_.controls) {
    HWND control = Control(c.name);
    if (control == nullptr) {
      const int id = next_id_++;
      control = Create(c, id);
      // A control that fails to be created gets no id mapping and is left out of the layout.
      if (control == nullptr)
        continue;
      names_by_id_[id] = c.name;
    } else {
      controls_.erase(c.name);
      // A remove button's level follows its place among the added levels.
      if (c.kind == SectionKind::Button) {
        kelmora::SetText(control, c.caption);
        SetAccessibleName(control, Wide(c.spoken), RoleOf(c.kind));
      }
    }
    // SW_SHOWNA shows without activating, so laying out never moves activation.
    ShowWindow(control, c.shown ? SW_SHOWNA : SW_HIDE);
    EnableWindow(control, c.enabled);
    kept[c.name] = control;
  }
  // A control no longer laid out may be the button whose click is being
  // handled: it goes once the click is through.
  for (auto& [name, control] : controls_) {
    // Unmapped and hidden now so further clicks are ignored; destroyed when kDestroyGone arrives.
    names_by_id_.erase(GetDlgCtrlID(control));
    ShowWindow(control, SW_HIDE);
    gone_.push_back(control);
  }
  if (!controls_.empty())
    PostMessageW(pane_, kDestroyGone, 0, 0);
  controls_ = std::move(kept);
  // The dialog manager tabs in the order of the controls' z-order: the
  // layout's reading order.
  HWND previous = HWND_TOP;
  // Each control is put after the previous one, starting at the top, so z-order follows the
  // layout's order.
  for (const SectionControl& c : layout_.controls) {
    HWND control = Control(c.name);
    SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
  }
  PlaceControls();
}

HWND LevelsPane::Control(const std::string& name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

HWND LevelsPane::Box(const std::string& name) const {
  HWND control = Control(name);
  wchar_t window_class[16] = {};
  if (control != nullptr)
    GetClassNameW(control, window_class, 16);
  // GetClassNameW reports an EDIT control's class as "Edit", so only input and result boxes are
  // returned.
  return std::wstring(window_class) == L"Edit" ? control : nullptr;
}

void LevelsPane::Place(UINT dpi, Fonts fonts) {
  dpi_ = dpi;
  fonts_ = fonts;
  const int d = static_cast<int>(dpi);
  // The pane's place and size are fixed twips, converted at `dpi`.
  MoveWindow(pane_, 0, TwipsToPixels(kPaneTop, d), TwipsToPixels(kClientWidthTwips, d),
             TwipsToPixels(kPaneHeight, d), TRUE);
  PlaceControls();
}

void LevelsPane::PlaceControls() {
  const int d = static_cast<int>(dpi_);
  const int content = TwipsToPixels(layout_.content_height, d);
  const int page = TwipsToPixels(kPaneHeight, d);
  // The largest offset is content less page: 900 px of content in a 600 px page scrolls 0 to 300,
  // and nMax 899 with nPage 600 gives the bar that same range.
  scroll_ = std::clamp(scroll_, 0, std::max(0, content - page));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = content - 1;
  info.nPage = static_cast<UINT>(page);
  info.nPos = scroll_;
  SetScrollInfo(pane_, SB_VERT, &info, TRUE);
  for (const SectionControl& c : layout_.controls) {
    HWND control = Control(c.name);
    if (control == nullptr)
      continue;
    MoveWindow(control, TwipsToPixels(c.left, d), TwipsToPixels(c.top, d) - scroll_,
               TwipsToPixels(c.width, d), TwipsToPixels(c.height, d), TRUE);
    // Fonts stay null until Place is called; only headings get the bold font.
    if (fonts_.plain != nullptr) {
      const HFONT font = c.kind == SectionKind::Heading ? fonts_.bold : fonts_.plain;
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (c.kind == SectionKind::Table) {
      // The level's column takes what the four stats leave.
      const int width = TwipsToPixels(c.width, d) - GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_) - 4;
      const int stat = width * 17 / 100;
      SendMessageW(control, LVM_SETCOLUMNWIDTH, 0, width - 4 * stat);
      for (int column = 1; column <= 4; ++column)
        SendMessageW(control, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), stat);
    }
  }
  // Erases the pane's background where controls have moved away.
  InvalidateRect(pane_, nullptr, TRUE);
}

void LevelsPane::ScrollTo(int position) {
  const int d = static_cast<int>(dpi_);
  const int most =
      std::max(0, TwipsToPixels(layout_.content_height, d) - TwipsToPixels(kPaneHeight, d));
  // Clamped to the same range PlaceControls keeps; an unchanged offset moves nothing.
  position = std::clamp(position, 0, most);
  if (position == scroll_)
    return;
  scroll_ = position;
  PlaceControls();
}

void LevelsPane::EnsureVisible(HWND control) {
  // Only direct children of the pane scroll it.
  if (control == nullptr || GetParent(control) != pane_)
    return;
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, pane_, reinterpret_cast<POINT*>(&rect), 2);
  const int page = TwipsToPixels(kPaneHeight, static_cast<int>(dpi_));
  // The rect is in pane pixels: a top at -30 scrolls up 30; a bottom at 650 in a 600 px page
  // scrolls down 50.
  if (rect.top < 0)
    ScrollTo(scroll_ + rect.top);
  else if (rect.bottom > page)
    ScrollTo(scroll_ + static_cast<int>(rect.bottom) - page);
}

void LevelsPane::Show(bool open) {
  ShowWindow(pane_, open ? SW_SHOW : SW_HIDE);
}

int LevelsPane::DefaultButton(HWND focus) const {
  if (focus == nullptr || GetParent(focus) != pane_)
    return 0;
  // Enter in the new-level box presses the add-level button; on any button it presses that button;
  // elsewhere it falls to the window.
  if (focus == Control(std::string(kNewLevelBox)))
    return GetDlgCtrlID(Control("btn_addlevel"));
  wchar_t window_class[16] = {};
  GetClassNameW(focus, window_class, 16);
  return std::wstring(window_class) == L"Button" ? GetDlgCtrlID(focus) : 0;
}

std::string LevelsPane::Text(const std::string& box) const {
  return TextOf(Control(box));
}

void LevelsPane::SetText(const std::string& control, const std::string& text) {
  kelmora::SetText(Control(control), text);
}

void LevelsPane::ShowRows(const std::vector<ShownRow>& rows) {
  HWND table = Control("tbl_levels");
  // Redraw is off while the rows are rebuilt, then one repaint covers them all.
  SendMessageW(table, WM_SETREDRAW, FALSE, 0);
  SendMessageW(table, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::wstring heading = Wide(rows[r].cells[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(r);
    item.pszText = heading.data();
    SendMessageW(table, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (std::size_t column = 1; column < rows[r].cells.size(); ++column) {
      std::wstring text = Wide(rows[r].cells[column]);
      LVITEMW cell{};
      cell.iSubItem = static_cast<int>(column);
      cell.pszText = text.data();
      SendMessageW(table, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&cell));
    }
  }
  SendMessageW(table, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(table, nullptr, TRUE);
  // When the list reports no selection mark, row 0 is given the focus state so keyboard users land
  // on a current row.
  if (SendMessageW(table, LVM_GETSELECTIONMARK, 0, 0) < 0 && !rows.empty()) {
    LVITEMW first{};
    first.stateMask = LVIS_FOCUSED;
    first.state = LVIS_FOCUSED;
    SendMessageW(table, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
  }
}

void LevelsPane::Focus(const std::string& control) {
  HWND target = Control(control);
  // The scroll follows the focus, so the control is in view even if it was scrolled off.
  SetFocus(target);
  EnsureVisible(target);
}

}  // namespace kelmora
