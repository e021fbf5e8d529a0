// The pane under the Win32 window's design that holds its sections (Levels,
// the character): a child window of fixed height that scrolls its content,
// every control made, placed, named for screen readers and updated as the
// shared layout says, and kept by its identity. The dialog manager walks
// into it (WS_EX_CONTROLPARENT), in reading order.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "window/view/view.h"

namespace kelmora {

class SectionsPane {
 public:
  // The window's fonts at its resolution: plain, and bold for headings.
  struct Fonts {
    HFONT plain;
    HFONT bold;
  };

  // Creates the pane, hidden, as a child of `window`; `pressed` hears of a
  // button pressed. nullptr on failure.
  static SectionsPane* Create(HWND window, std::function<void(const ControlId&)> pressed);

  HWND handle() const { return pane_; }
  // Places the pane and its content at `dpi` in `fonts`.
  void Place(UINT dpi, Fonts fonts);
  void Show(bool open);

  void LayOut(const PaneLayout& layout);
  // One of the pane's controls, or nullptr; and which control a window is.
  HWND Find(const ControlId& id) const;
  std::optional<ControlId> Which(HWND control) const;
  std::string Text(const ControlId& box) const;
  void SetText(const ControlId& control, std::string_view text);
  void ShowRows(const std::vector<ShownRow>& rows);
  void ShowGrowth(const GrowthChart* chart);
  // Whether `control` is a button of the pane, which Enter presses while it has the focus.
  bool IsButton(HWND control) const;
  // Scrolls `control` into view.
  void EnsureVisible(HWND control);

 private:
  SectionsPane(HWND pane, std::function<void(const ControlId&)> pressed);
  static LRESULT CALLBACK Proc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  HWND Create(const SectionControl& control, int id);
  void PlaceControls();
  // Scrolls to `twips` from the top of the content.
  void ScrollTo(int twips);
  int Pixels(int twips) const;

  HWND pane_;
  std::function<void(const ControlId&)> pressed_;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  Fonts fonts_{nullptr, nullptr};
  PaneLayout layout_;
  std::map<std::uint32_t, HWND> controls_;  // by ControlCode
  std::map<int, ControlId> by_id_;
  std::vector<HWND> gone_;  // hidden, to be destroyed once their messages are handled
  int next_id_;
  // Where the content is scrolled to, in twips: the same place whatever the resolution.
  int scroll_ = 0;
  int wheel_ = 0;  // a wheel's or a touchpad's turn not yet scrolled, in WHEEL_DELTA units
  std::optional<GrowthChart> chart_;
};

}  // namespace kelmora
