// The Levels section's pane under the window's design, in Win32: a child
// window of fixed height that scrolls its content (the table of shown values
// at other levels, the sightings and the narrowed ranges), every control
// placed by the shared section layout and named for screen readers. The
// dialog manager walks into it (WS_EX_CONTROLPARENT), in reading order.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "window/command/calculator_form.h"
#include "window/command/failure.h"
#include "window/levels/levels_presenter.h"
#include "window/levels/levels_section.h"

namespace kelmora {

class LevelsPane : private LevelsView {
 public:
  // The window's fonts at its resolution: plain, and bold for headings.
  struct Fonts {
    HFONT plain;
    HFONT bold;
  };

  // Creates the pane, hidden, as a child of `window`; `on_failure` shows a
  // failure. nullptr on failure.
  static LevelsPane* Create(HWND window, std::function<void(const Failure&)> on_failure);

  HWND handle() const { return pane_; }
  // Places the pane and its content at `dpi` in `fonts`.
  void Place(UINT dpi, Fonts fonts);
  void Show(bool open);

  // After a successful Calculate on the window's 13 input texts: the table
  // and the narrowing for them, until the next one.
  void Calculated(const MemoryForm& inputs) { presenter_.Calculated(inputs); }

  // A box of the pane by its name, or nullptr.
  HWND Box(const std::string& name) const;
  // The id of the button Enter presses while `focus` has the focus, or 0.
  int DefaultButton(HWND focus) const;
  // Scrolls `control` into view.
  void EnsureVisible(HWND control);

 private:
  explicit LevelsPane(HWND pane, std::function<void(const Failure&)> on_failure);
  static LRESULT CALLBACK Proc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  std::string Text(const std::string& box) const override;
  void SetText(const std::string& control, const std::string& text) override;
  void LayOut(const PaneLayout& layout) override;
  void ShowRows(const std::vector<ShownRow>& rows) override;
  void Focus(const std::string& control) override;
  void ShowFailure(const Failure& failure) override { on_failure_(failure); }

  HWND Create(const SectionControl& control, int id);
  void PlaceControls();
  void ScrollTo(int position);
  HWND Control(const std::string& name) const;

  HWND pane_;
  std::function<void(const Failure&)> on_failure_;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  Fonts fonts_{nullptr, nullptr};
  PaneLayout layout_;
  std::map<std::string, HWND> controls_;
  std::map<int, std::string> names_by_id_;
  std::vector<HWND> gone_;  // hidden, to be destroyed once their messages are handled
  int next_id_;
  int scroll_ = 0;  // pixels
  LevelsPresenter presenter_{*this};
};

}  // namespace kelmora
