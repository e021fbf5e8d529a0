/*
 * Remembers what the presenters give the sections: layouts, texts, rows, chart and which sections
 * are open. Until the pane is made, each setter only records; Make then replays all of it, and
 * after that each setter also reaches the view. PushLayout rebuilds the whole layout from both
 * stored parts every time. Tell, Ask, MessageClosed, Answered and Dismiss share busy_, so one
 * message or question is pending at a time and its follow-up runs once.
 */
#include "window/view/pane.h"

#include <algorithm>
#include <utility>

namespace kelmora {

// With made_ set from the start, every setter goes straight to the view and Make never runs.
Pane::Pane(View& view, FrontEnd front_end) : view_(view), front_end_(front_end) {
  if (front_end_ == FrontEnd::Page) {
    // The page's sections are in its document from the start, always open.
    made_ = true;
    open_ = {true, true};
  }
}

void Pane::LayOut(Section section, PaneLayout layout) {
  layouts_[Index(section)] = std::move(layout);
  if (Made())
    PushLayout();
}

const PaneLayout& Pane::Layout(Section section) const {
  return layouts_[Index(section)];
}

void Pane::PushLayout() {
  // The open sections one under the other; a closed one's controls stay, hidden.
  PaneLayout whole;
  // The fixed order puts Levels first, so Character's tops are offset by Levels' height while
  // Levels is open.
  for (const Section section : {Section::Levels, Section::Character}) {
    PaneLayout part = layouts_[Index(section)];
    // A line shows what it was last given, not the words it started with.
    for (SectionControl& control : part.controls) {
      const auto given = texts_.find(ControlCode(control.id));
      if (given != texts_.end() && ShowsWords(control.kind))
        control.caption = given->second;
    }
    if (!IsOpen(section)) {
      for (SectionControl& control : part.controls)
        control.shown = false;
      // The controls stay in the layout, hidden, so the view keeps them. The zero height lets the
      // next part take their place.
      part.content_height = 0;
    }
    Stack(whole, std::move(part));
  }
  view_.LayOut(whole);
}

void Pane::SetText(const ControlId& control, std::string_view text) {
  texts_[ControlCode(control)] = std::string(text);
  if (Made())
    view_.SetText(control, text);
}

std::string Pane::Shown(const ControlId& control) const {
  const auto found = texts_.find(ControlCode(control));
  return found == texts_.end() ? std::string() : found->second;
}

std::string Pane::Text(const ControlId& box) const {
  // Before the pane is made, the view has none of the sections' boxes, so a section's box answers
  // with its remembered text. A design box, which belongs to no section, always reads from the
  // view.
  if (Made() || !SectionOf(box))
    return view_.Text(box);
  return Shown(box);
}

void Pane::ShowRows(std::vector<ShownRow> rows) {
  rows_ = std::move(rows);
  if (Made())
    view_.ShowRows(rows_);
}

void Pane::ShowGrowth(std::optional<GrowthChart> chart) {
  chart_ = std::move(chart);
  if (Made())
    view_.ShowGrowth(chart_ ? &*chart_ : nullptr);
}

void Pane::Make() {
  made_ = true;
  PushLayout();
  for (const auto& [code, text] : texts_) {
    if (const auto control = ControlFromCode(code))
      view_.SetText(*control, text);
  }
  view_.ShowRows(rows_);
  view_.ShowGrowth(chart_ ? &*chart_ : nullptr);
}

void Pane::Open(Section section, bool open) {
  if (IsOpen(section) == open)
    return;
  open_[Index(section)] = open;
  // Closing a section before the pane is made only updates open_. The view hears nothing until a
  // first opening makes it.
  if (!Made()) {
    if (!open)
      return;
    Make();
  } else {
    PushLayout();
  }
  // The view hears of the sections only after the new layout has been pushed.
  view_.ShowSections(open_[Index(Section::Levels)], open_[Index(Section::Character)]);
}

std::optional<Section> Pane::SectionOf(const ControlId& control) const {
  for (const Section section : {Section::Levels, Section::Character}) {
    const PaneLayout& layout = layouts_[Index(section)];
    if (Find(layout, control) != nullptr)
      return section;
  }
  // A remove button lives in its row on a page: the Levels section's all the same.
  if (control.role == ControlRole::RemoveLevel)
    return Section::Levels;
  return std::nullopt;
}

void Pane::Focus(const ControlId& control, bool select_all) {
  if (const auto section = SectionOf(control))
    Open(*section, true);
  view_.Focus(control, select_all);
}

void Pane::Tell(std::string_view message, std::optional<ControlId> then_focus) {
  busy_ = true;
  after_message_ = then_focus;
  // Clearing answered_ marks this as a message, so MessageClosed, not Answered, ends it.
  answered_ = nullptr;
  view_.ShowMessage(message);  // a view may close it before it returns
}

void Pane::Ask(std::string_view question, std::string_view answer,
               std::function<void(bool)> answered) {
  busy_ = true;
  after_message_.reset();
  answered_ = std::move(answered);
  view_.Ask(question, answer);
}

void Pane::MessageClosed() {
  // A close is ignored while a question is pending; only Answered or Dismiss ends a question.
  if (!busy_ || answered_)
    return;
  busy_ = false;
  // Taken out before focusing, so the target is focused at most once.
  const std::optional<ControlId> then = std::exchange(after_message_, std::nullopt);
  if (then)
    Focus(*then, true);
}

void Pane::Answered(bool yes) {
  if (!busy_ || !answered_)
    return;
  busy_ = false;
  // The callback is moved out and busy_ is cleared before it runs, so it can Tell or Ask again
  // without its new state being wiped.
  const std::function<void(bool)> answered = std::exchange(answered_, nullptr);
  answered(yes);
}

// Ends whatever is pending without running its follow-up.
void Pane::Dismiss() {
  if (!busy_)
    return;
  busy_ = false;
  after_message_.reset();
  answered_ = nullptr;
  view_.CloseMessage();
}

}  // namespace kelmora
