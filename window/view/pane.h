// The sections under the design as the view shows them, remembered: each
// section's layout, the texts and the table the presenters gave, which are
// open, and a message waiting to be closed. A desktop view makes its pane
// when a section first opens (most starts never open one); it is then shown
// all of it at once. Whatever the presenters ask to show or focus lies in an
// open section: the section opens first.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/view/view.h"

namespace kelmora {

enum class Section { Levels, Character };

class Pane {
 public:
  // `view` outlives the pane. A page's sections are open from the start.
  Pane(View& view, FrontEnd front_end);

  FrontEnd front_end() const { return front_end_; }
  View& view() { return view_; }

  // A section's controls, laid out from the top of its own part of the pane.
  void LayOut(Section section, PaneLayout layout);
  const PaneLayout& Layout(Section section) const;
  // A control's text, remembered; and what it was last given.
  void SetText(const ControlId& control, std::string_view text);
  std::string Shown(const ControlId& control) const;
  // A box's text: as the view has it once the pane is made, else as it was given.
  std::string Text(const ControlId& box) const;
  void ShowRows(std::vector<ShownRow> rows);
  void ShowGrowth(std::optional<GrowthChart> chart);

  bool IsOpen(Section section) const { return open_[Index(section)]; }
  void Open(Section section, bool open);
  // The section holding `control`, if it is one of theirs.
  std::optional<Section> SectionOf(const ControlId& control) const;
  // The keyboard to a control, its section opened first.
  void Focus(const ControlId& control, bool select_all = false);

  // A message, then the keyboard to `then_focus` (its text selected); a
  // question, then `answered` with the player's answer. While either is open
  // the presenters take no other event (Busy).
  void Tell(std::string_view message, std::optional<ControlId> then_focus = std::nullopt);
  void Ask(std::string_view question, std::string_view answer, std::function<void(bool)> answered);
  bool Busy() const { return busy_; }
  void MessageClosed();
  void Answered(bool yes);
  // Closed unanswered, as when a link opens over it.
  void Dismiss();

 private:
  static std::size_t Index(Section section) { return static_cast<std::size_t>(section); }
  bool Made() const { return made_; }
  // The view shown everything, once, when a section first opens.
  void Make();
  void PushLayout();

  View& view_;
  FrontEnd front_end_;
  bool made_ = false;
  std::array<bool, 2> open_{};
  std::array<PaneLayout, 2> layouts_;
  std::map<std::uint32_t, std::string> texts_;  // by ControlCode
  std::vector<ShownRow> rows_;
  std::optional<GrowthChart> chart_;
  bool busy_ = false;
  std::optional<ControlId> after_message_;
  std::function<void(bool)> answered_;
};

}  // namespace kelmora
