/*
 * Keeps a scrolling child window of Win32 controls in step with a PaneLayout. LayOut reuses each
 * control whose ControlCode it already holds, creates the rest with fresh dialog ids, names them
 * for screen readers, hides those no longer laid out and destroys them only through a posted
 * message, then restacks them in layout order and calls PlaceControls. Positions are kept in twips
 * and turned into pixels at dpi_, less the scroll offset scroll_, so Place must supply the
 * resolution and fonts before sizes are right. Handle maps a dialog id back to its ControlId
 * through by_id_ to report clicks and to scroll focused controls into view. The object belongs to
 * its window and is deleted at WM_NCDESTROY.
 */
#include "win32/sections_pane.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "win32/accessible.h"
#include "win32/growth_chart.h"
#include "win32/win32_text.h"
#include "win32/window_class.h"
#include "window/levels/levels_section.h"

namespace kelmora {
namespace {

constexpr wchar_t kPaneClass[] = L"KelmoraSections";
// Dialog ids start here and only count up through next_id_, so a control made by a later layout
// never takes the id of one still waiting in gone_.
constexpr int kFirstPaneId = 2000;
constexpr int kLineScroll =
    300;  // twips (20 pixels at 96 dpi): a scroll bar's arrow, a wheel's line
// Posted to destroy the controls a new layout no longer has.
constexpr UINT kDestroyGone = WM_APP + 10;

// The role given with each accessible name; headings, labels, notes and statuses fall to the
// default and are heard as static text.
long RoleOf(SectionKind kind) {
  switch (kind) {
    case SectionKind::Table:
      // The list view's rows say they are list items: it is heard as their list.
      return ROLE_SYSTEM_LIST;
    case SectionKind::Chart:
      return ROLE_SYSTEM_GRAPHIC;
    case SectionKind::InputBox:
    case SectionKind::ResultBox:
    case SectionKind::ResultText:
      return ROLE_SYSTEM_TEXT;
    case SectionKind::Toggle:
    case SectionKind::Button:
      return ROLE_SYSTEM_PUSHBUTTON;
    case SectionKind::Alert:
      return ROLE_SYSTEM_ALERT;
    default:
      return ROLE_SYSTEM_STATICTEXT;
  }
}

// A multi-line box asks the dialog manager for every key, Tab included, and
// would hold the focus for good: read-only, it needs only its arrows.
constexpr UINT_PTR kLeavesOnTabId = 0x54414B;  // "TAB"
// Strips the want-all-keys and want-Tab bits from the edit's own dialog code, so Tab moves on
// while the arrows still reach the box. At WM_NCDESTROY it removes its own subclass before passing
// the message on.
LRESULT CALLBACK LeavesOnTab(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                             DWORD_PTR) {
  if (message == WM_GETDLGCODE)
    return DefSubclassProc(box, message, wparam, lparam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
  if (message == WM_NCDESTROY)
    RemoveWindowSubclass(box, LeavesOnTab, kLeavesOnTabId);
  return DefSubclassProc(box, message, wparam, lparam);
}

// The class name is read into 32 characters, which is enough for the "Button" and "Edit"
// comparisons made against it.
std::wstring ClassOf(HWND control) {
  wchar_t name[32] = {};
  GetClassNameW(control, name, 32);
  return name;
}

}  // namespace

// The list view classes are initialised here, before LayOut can create a Table. The pane is made
// with no WS_VISIBLE and no size; Place and Show give it both. The returned object is owned by the
// window, and Proc deletes it, so the caller must never delete it.
SectionsPane* SectionsPane::Create(HWND window, std::function<void(const ControlId&)> pressed) {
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
  // Until the pointer is stored, the messages sent during CreateWindowExW find no user data and go
  // to DefWindowProcW.
  auto* sections = new SectionsPane(pane, std::move(pressed));
  SetWindowLongPtrW(pane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(sections));
  return sections;
}

SectionsPane::SectionsPane(HWND pane, std::function<void(const ControlId&)> pressed)
    : pane_(pane), pressed_(std::move(pressed)), next_id_(kFirstPaneId) {}

LRESULT CALLBACK SectionsPane::Proc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* sections = reinterpret_cast<SectionsPane*>(GetWindowLongPtrW(pane, GWLP_USERDATA));
  if (sections == nullptr)
    return DefWindowProcW(pane, message, wparam, lparam);
  // The pointer is cleared before the delete, so any message that arrives afterwards falls through
  // to DefWindowProcW instead of reaching a deleted object.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(pane, GWLP_USERDATA, 0);
    delete sections;
    return DefWindowProcW(pane, message, wparam, lparam);
  }
  return sections->Handle(message, wparam, lparam);
}

// dpi_ stays at the default 96 until Place sets it.
int SectionsPane::Pixels(int twips) const {
  return TwipsToPixels(twips, static_cast<int>(dpi_));
}

LRESULT SectionsPane::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      // Ids erased by LayOut are no longer found here, so a control that is hidden and waiting to
      // go reports nothing.
      const auto found = by_id_.find(LOWORD(wparam));
      if (found == by_id_.end())
        break;
      const WORD code = HIWORD(wparam);
      // BN_SETFOCUS arrives only because buttons are created with BS_NOTIFY; edits report focus
      // this way, and the list view reports it through WM_NOTIFY.
      if (code == BN_CLICKED)
        pressed_(found->second);
      else if (code == EN_SETFOCUS || code == BN_SETFOCUS)
        EnsureVisible(reinterpret_cast<HWND>(lparam));
      return 0;
    }
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lparam);
      if (notice->code == NM_SETFOCUS)
        EnsureVisible(notice->hwndFrom);
      return 0;
    }
    case WM_VSCROLL: {
      // The page and every position here are in twips, the same unit as scroll_.
      const int page = kPaneHeight;
      int position = scroll_;
      switch (LOWORD(wparam)) {
        case SB_LINEUP:
          position -= kLineScroll;
          break;
        case SB_LINEDOWN:
          position += kLineScroll;
          break;
        case SB_PAGEUP:
          position -= page;
          break;
        case SB_PAGEDOWN:
          position += page;
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          SCROLLINFO info{};
          info.cbSize = sizeof info;
          info.fMask = SIF_TRACKPOS;
          GetScrollInfo(pane_, SB_VERT, &info);
          // The scroll bar is set in pixels by PlaceControls, so the thumb position is turned back
          // into twips; for example, 30 pixels at 144 dpi become 300 twips.
          position = MulDiv(info.nTrackPos, kTwipsPerInch, static_cast<int>(dpi_));
          break;
        }
        case SB_TOP:
          position = 0;
          break;
        case SB_BOTTOM:
          // Content height overshoots the last position; ScrollTo clamps it to content height less
          // the pane height.
          position = layout_.content_height;
          break;
        default:
          break;
      }
      ScrollTo(position);
      return 0;
    }
    // Posted by LayOut. By the time it is handled, the click that caused the new layout has
    // returned, so destroying the old controls here cannot pull a window out from under its own
    // handler.
    case kDestroyGone:
      for (HWND control : gone_)
        DestroyWindow(control);
      gone_.clear();
      return 0;
    case WM_MOUSEWHEEL: {
      // A touchpad turns in steps smaller than a notch: they add up.
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      // One page a notch: the pane height counted in line steps.
      if (lines == WHEEL_PAGESCROLL)
        lines = static_cast<UINT>(kPaneHeight / kLineScroll);
      // Example at 3 lines: one 120 notch gives 3·300 = 900 twips and leaves 0. A touchpad step of
      // 40 gives 300 twips and leaves 0. A step of 1 gives 7 twips and keeps 1 for the next turn.
      // A positive delta scrolls toward the top.
      wheel_ += GET_WHEEL_DELTA_WPARAM(wparam);
      const int twips = wheel_ * static_cast<int>(lines) * kLineScroll / WHEEL_DELTA;
      wheel_ -= twips * WHEEL_DELTA / (static_cast<int>(lines) * kLineScroll);
      ScrollTo(scroll_ - twips);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(pane_, message, wparam, lparam);
}

// Each kind maps to a standard control class and style; the id passed in becomes the control's
// dialog id, which is how WM_COMMAND identifies it.
HWND SectionsPane::Create(const SectionControl& c, int id) {
  if (c.kind == SectionKind::Chart)
    return CreateGrowthChart(pane_, id);
  const wchar_t* window_class = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD ex_style = 0;
  switch (c.kind) {
    case SectionKind::Heading:
    case SectionKind::Label:
      // Headings and labels stay on one line, while notes, statuses and alerts wrap within their
      // width.
      style |= SS_NOPREFIX | SS_LEFTNOWORDWRAP;
      break;
    case SectionKind::Note:
    case SectionKind::Status:
    case SectionKind::Alert:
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
    case SectionKind::ResultText:
      window_class = L"EDIT";
      ex_style = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
      break;
    case SectionKind::Toggle:
    case SectionKind::Button:
      window_class = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
      break;
    case SectionKind::Chart:
      break;
  }
  HWND control = CreateWindowExW(ex_style, window_class, Wide(c.caption).c_str(), style, 0, 0, 0, 0,
                                 pane_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr)
    return nullptr;
  if (c.kind == SectionKind::ResultText)
    SetWindowSubclass(control, LeavesOnTab, kLeavesOnTabId, 0);
  // The limit is counted in characters and is set on whichever control the layout gives a limit.
  if (c.max_length != kNoLengthLimit)
    SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(c.max_length), 0);
  if (c.kind == SectionKind::Table) {
    SendMessageW(control, LVM_SETEXTENDEDLISTVIEWSTYLE,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    // One column for the level, then one per stat in kStatKinds order; the first is left-aligned
    // and the stat columns right-aligned. PlaceControls sizes columns 1 to 4 as the stat columns.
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
  return control;
}

// controls_ still holds the previous layout while the loop runs. Every control found again is
// erased from it, so what is left afterwards is exactly the set that is no longer laid out. A
// control that fails to create is skipped and is missing from kept.
void SectionsPane::LayOut(const PaneLayout& layout) {
  layout_ = layout;
  std::map<std::uint32_t, HWND> kept;
  for (const SectionControl& c : layout_.controls) {
    const std::uint32_t code = ControlCode(c.id);
    HWND control = Find(c.id);
    if (control == nullptr) {
      const int id = next_id_++;
      control = Create(c, id);
      if (control == nullptr)
        continue;
      by_id_.insert_or_assign(id, c.id);
      // A new chart is shown at once with the last chart given to ShowGrowth, so a chart that
      // appears later still shows the current data.
      if (c.kind == SectionKind::Chart)
        ShowGrowthChart(control, chart_ ? &*chart_ : nullptr, dpi_);
    } else {
      controls_.erase(code);
      // A button's caption follows its place (a remove button's level).
      if (c.kind == SectionKind::Button)
        kelmora::SetText(control, c.caption);
    }
    // Heard by its own name; a line by what it shows, as that changes.
    if (c.kind != SectionKind::Chart) {
      // The name heard is chosen in this order: the layout's spoken text if it has one, else the
      // words the control shows now, else its caption.
      const std::string heard = !c.spoken.empty()    ? c.spoken
                                : ShowsWords(c.kind) ? TextOf(control)
                                                     : c.caption;
      SetAccessibleName(control, Wide(heard), RoleOf(c.kind));
    }
    // SW_SHOWNA shows the control without activating it, so laying out never moves the focus.
    ShowWindow(control, c.shown ? SW_SHOWNA : SW_HIDE);
    EnableWindow(control, c.enabled);
    kept[code] = control;
  }
  // A control no longer laid out may be the button whose click is being
  // handled: it goes once the click is through.
  for (auto& [code, control] : controls_) {
    // Erasing the dialog id here means a late WM_COMMAND from the hidden control, and any Which on
    // it, finds nothing.
    by_id_.erase(GetDlgCtrlID(control));
    ShowWindow(control, SW_HIDE);
    gone_.push_back(control);
  }
  // The message is posted only when something was dropped, and one message destroys the whole
  // batch.
  if (!controls_.empty())
    PostMessageW(pane_, kDestroyGone, 0, 0);
  controls_ = std::move(kept);
  // The dialog manager tabs in the order of the controls' z-order: the
  // layout's reading order.
  HWND previous = HWND_TOP;
  // Each control is inserted just after the one before it, starting at the top, so the z-order,
  // and with it the tab order, follows the layout's list.
  for (const SectionControl& c : layout_.controls) {
    if (HWND control = Find(c.id)) {
      SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      previous = control;
    }
  }
  PlaceControls();
}

// Only controls of the current layout are found; those waiting in gone_ are not.
HWND SectionsPane::Find(const ControlId& id) const {
  const auto found = controls_.find(ControlCode(id));
  return found == controls_.end() ? nullptr : found->second;
}

// The parent check keeps a window from elsewhere whose dialog id happens to match from being taken
// for one of the pane's controls.
std::optional<ControlId> SectionsPane::Which(HWND control) const {
  if (control == nullptr || GetParent(control) != pane_)
    return std::nullopt;
  const auto found = by_id_.find(GetDlgCtrlID(control));
  return found == by_id_.end() ? std::nullopt : std::optional(found->second);
}

// Toggles and buttons are both created with the BUTTON class, so either one counts here.
bool SectionsPane::IsButton(HWND control) const {
  return Which(control) && ClassOf(control) == L"Button";
}

// The chart is shown again so it can redraw at the new resolution, and PlaceControls re-applies
// sizes and fonts.
void SectionsPane::Place(UINT dpi, Fonts fonts) {
  dpi_ = dpi;
  fonts_ = fonts;
  MoveWindow(pane_, 0, Pixels(kPaneTop), Pixels(kClientWidthTwips), Pixels(kPaneHeight), TRUE);
  if (HWND chart = Find(Id(ControlRole::Growth)))
    ShowGrowthChart(chart, chart_ ? &*chart_ : nullptr, dpi_);
  PlaceControls();
}

// scroll_ is clamped first because a new layout may be shorter than before: if the content is 6000
// twips and the pane 4500, scroll_ is kept within 0 to 1500. The scroll bar then takes pixel
// values: a range of 0 to content−1 and a page of the pane's height.
void SectionsPane::PlaceControls() {
  const int content = Pixels(layout_.content_height);
  const int page = Pixels(kPaneHeight);
  scroll_ = std::clamp(scroll_, 0, std::max(0, layout_.content_height - kPaneHeight));
  const int offset = Pixels(scroll_);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = content - 1;
  info.nPage = static_cast<UINT>(page);
  info.nPos = offset;
  SetScrollInfo(pane_, SB_VERT, &info, TRUE);
  // If the batch cannot be begun, or a deferral fails, the remaining moves are skipped, while
  // fonts and column widths are still applied.
  HDWP batch = BeginDeferWindowPos(static_cast<int>(layout_.controls.size()));
  for (const SectionControl& c : layout_.controls) {
    HWND control = Find(c.id);
    if (control == nullptr)
      continue;
    if (batch != nullptr) {
      batch = DeferWindowPos(batch, control, nullptr, Pixels(c.left), Pixels(c.top) - offset,
                             Pixels(c.width), Pixels(c.height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (fonts_.plain != nullptr && c.kind != SectionKind::Chart) {
      const HFONT font = c.kind == SectionKind::Heading ? fonts_.bold : fonts_.plain;
      // The fonts are set without redrawing; the single InvalidateRect at the end repaints
      // everything once.
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    if (c.kind == SectionKind::Table) {
      // The level's column takes what the four stats leave.
      const int width = Pixels(c.width) - GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_) - 4;
      const int stat = width * 17 / 100;
      SendMessageW(control, LVM_SETCOLUMNWIDTH, 0, width - 4 * stat);
      for (int column = 1; column <= 4; ++column)
        SendMessageW(control, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), stat);
    }
  }
  if (batch != nullptr)
    EndDeferWindowPos(batch);
  InvalidateRect(pane_, nullptr, TRUE);
}

// Returning when nothing changes spares a full re-placement on every arrow press at either end.
void SectionsPane::ScrollTo(int twips) {
  const int most = std::max(0, layout_.content_height - kPaneHeight);
  twips = std::clamp(twips, 0, most);
  if (twips == scroll_)
    return;
  scroll_ = twips;
  PlaceControls();
}

// A control above the view is brought to the top edge; one below is brought up until its bottom
// meets the pane's bottom. Windows that are not the pane's laid-out controls are ignored.
void SectionsPane::EnsureVisible(HWND control) {
  const auto which = Which(control);
  if (!which)
    return;
  const SectionControl* c = kelmora::Find(layout_, *which);
  if (c == nullptr)
    return;
  if (c->top < scroll_)
    ScrollTo(c->top);
  else if (c->top + c->height > scroll_ + kPaneHeight)
    ScrollTo(c->top + c->height - kPaneHeight);
}

void SectionsPane::Show(bool open) {
  ShowWindow(pane_, open ? SW_SHOW : SW_HIDE);
}

std::string SectionsPane::Text(const ControlId& box) const {
  HWND control = Find(box);
  return control != nullptr ? TextOf(control) : std::string();
}

// Does nothing for an id that is not in the current layout.
void SectionsPane::SetText(const ControlId& id, std::string_view text) {
  HWND control = Find(id);
  if (control == nullptr)
    return;
  std::wstring wide = Wide(text);
  if (ClassOf(control) == L"Edit" && (GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE)) {
    // A multi-line box breaks its lines at CR LF.
    for (std::size_t at = wide.find(L'\n'); at != std::wstring::npos; at = wide.find(L'\n', at + 2))
      wide.insert(at, 1, L'\r');
  }
  SetWindowTextW(control, wide.c_str());
  const SectionControl* c = kelmora::Find(layout_, id);
  // Only controls that show words take their text as their accessible name. A non-empty alert also
  // raises EVENT_SYSTEM_ALERT, so it is announced.
  if (c != nullptr && ShowsWords(c->kind)) {
    SetAccessibleName(control, Wide(text), RoleOf(c->kind));
    if (c->kind == SectionKind::Alert && !text.empty())
      NotifyWinEvent(EVENT_SYSTEM_ALERT, control, OBJID_CLIENT, CHILDID_SELF);
  }
}

// Redraw is switched off while every row is deleted and rebuilt: the first cell becomes the item,
// and the others become subitems by column. When the list has no selection mark, the first row
// gets the focus state, so arrowing into the table starts on a row.
void SectionsPane::ShowRows(const std::vector<ShownRow>& rows) {
  HWND table = Find(Id(ControlRole::LevelsTable));
  if (table == nullptr)
    return;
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
  if (SendMessageW(table, LVM_GETSELECTIONMARK, 0, 0) < 0 && !rows.empty()) {
    LVITEMW first{};
    first.stateMask = LVIS_FOCUSED;
    first.state = LVIS_FOCUSED;
    SendMessageW(table, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
  }
}

// The chart is copied into chart_ so that a chart created later by LayOut, or shown again by
// Place, gets the same data; the caller's pointer is used only for this one call.
void SectionsPane::ShowGrowth(const GrowthChart* chart) {
  if (chart != nullptr)
    chart_ = *chart;
  else
    chart_.reset();
  if (HWND control = Find(Id(ControlRole::Growth)))
    ShowGrowthChart(control, chart, dpi_);
}

}  // namespace kelmora
