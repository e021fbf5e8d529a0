// Test support: a front end made of nothing but memory, for the window's
// presenter. Its view keeps what it is told (every control's text by name,
// the layout, the rows, the chart, the focus, the messages), and its services
// answer as a test sets them up: a clipboard that takes or refuses, a store
// that holds a text, refuses, or is changed behind the presenter's back, an
// address bar. A test acts as a player through it: typing, pressing, Enter,
// closing a message, answering a question.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "window/view/window_presenter.h"

namespace kelmora {

class RecordingView : public View, public Clipboard, public KeptStore, public LinkAddress {
 public:
  RecordingView() {
    for (const Field& field : kFields)
      texts[std::string(field.name)] = field.default_text;
  }

  // --- View ---
  std::string Text(const ControlId& box) const override {
    const auto found = texts.find(ControlName(box));
    return found == texts.end() ? std::string() : found->second;
  }
  void SetText(const ControlId& control, std::string_view text) override {
    texts[ControlName(control)] = std::string(text);
  }
  void LayOut(const PaneLayout& given) override {
    layout = given;
    ++layouts;
  }
  void ShowSections(bool levels, bool character) override { sections = {levels, character}; }
  void ShowRows(const std::vector<ShownRow>& given) override { rows = given; }
  void ShowGrowth(const GrowthChart* given) override {
    chart = given != nullptr ? std::optional(*given) : std::nullopt;
  }
  void Focus(const ControlId& control, bool select_all) override {
    focus = ControlName(control);
    selected = select_all;
  }
  void ShowMessage(std::string_view text) override {
    message = std::string(text);
    messages.push_back(*message);
    question = false;
  }
  void Ask(std::string_view text, std::string_view answer) override {
    message = std::string(text);
    messages.push_back(*message);
    question = true;
    answer_words = std::string(answer);
  }
  void CloseMessage() override { message.reset(); }

  // --- Clipboard: takes a text, or refuses it ---
  void Copy(std::string_view text) override {
    if (clipboard_takes)
      clipboard = std::string(text);
    presenter().Copied(clipboard_takes);
  }

  // --- KeptStore: a text in memory ---
  std::string Where() const override { return "the test's store"; }
  Stored Read() override {
    if (store_refuses)
      return {Stored::State::Refused, {}};
    return stored ? Stored{Stored::State::Text, *stored} : Stored{};
  }
  bool Change(const std::function<std::optional<std::string>(const Stored&)>& change) override {
    if (store_refuses)
      return false;
    if (before_change) {
      before_change();  // another program, writing between the presenter's reading and its own
      before_change = nullptr;
    }
    if (const auto text = change(Read()))
      stored = *text;
    return true;
  }
  std::optional<std::string> SetAside(std::string_view tag) override {
    if (!stored || aside_refused)
      return std::nullopt;
    aside[std::string(tag)] = *stored;
    stored.reset();
    return "aside " + std::string(tag);
  }
  double Now() override { return now += 1000; }

  // --- LinkAddress ---
  std::string LinkTo(std::string_view fragment) override {
    return "https://example.test/kelmora/#" + std::string(fragment);
  }
  void Show(std::optional<std::string_view> fragment) override {
    address = fragment ? std::optional(std::string(*fragment)) : std::nullopt;
  }

  // --- The player ---
  WindowPresenter& presenter() {
    if (!presenter_)
      throw std::logic_error("no presenter");
    return *presenter_;
  }
  void Start(FrontEnd front_end, std::string_view link = {}) {
    presenter_.emplace(front_end, *this, Services{*this, *this, *this});
    presenter_->Start(link);
  }
  // The control the layout or the design names so; throws for none.
  ControlId Named(const std::string& name) const;
  const SectionControl& Control(const std::string& name) const;
  bool Has(const std::string& name) const;
  void Type(const std::string& box, const std::string& text) { texts[box] = text; }
  void Press(const std::string& name) { presenter().Pressed(Named(name)); }
  void Enter(const std::string& box) { presenter().Entered(Named(box)); }
  void CloseTheMessage() {
    message.reset();
    presenter().MessageClosed();
  }
  void Answer(bool yes) {
    message.reset();
    presenter().Answered(yes);
  }
  std::vector<std::string> Results() const;

  std::map<std::string, std::string> texts;
  PaneLayout layout;
  int layouts = 0;
  std::optional<std::pair<bool, bool>> sections;
  std::vector<ShownRow> rows;
  std::optional<GrowthChart> chart;
  std::string focus;
  bool selected = false;
  std::optional<std::string> message;
  std::vector<std::string> messages;
  bool question = false;
  std::string answer_words;
  bool clipboard_takes = true;
  std::optional<std::string> clipboard;
  bool store_refuses = false;
  bool aside_refused = false;
  std::optional<std::string> stored;
  std::function<void()> before_change;
  std::map<std::string, std::string> aside;
  double now = 1.7e12;
  std::optional<std::string> address;

 private:
  std::optional<WindowPresenter> presenter_;
};

inline ControlId RecordingView::Named(const std::string& name) const {
  for (const SectionControl& c : layout.controls) {
    if (ControlName(c.id) == name)
      return c.id;
  }
  for (const ShownRow& row : rows) {
    if (row.remove && ControlName(row.remove->id) == name)
      return row.remove->id;
  }
  if (const Field* field = FindField(name))
    return BoxOf(*field);
  for (const ControlRole role :
       {ControlRole::Calculate, ControlRole::LevelsToggle, ControlRole::CharacterToggle}) {
    if (ControlName(Id(role)) == name)
      return Id(role);
  }
  throw std::out_of_range("no control named " + name);
}

inline const SectionControl& RecordingView::Control(const std::string& name) const {
  for (const SectionControl& c : layout.controls) {
    if (ControlName(c.id) == name)
      return c;
  }
  throw std::out_of_range("not laid out: " + name);
}

inline bool RecordingView::Has(const std::string& name) const {
  for (const SectionControl& c : layout.controls) {
    if (ControlName(c.id) == name)
      return true;
  }
  return false;
}

inline std::vector<std::string> RecordingView::Results() const {
  std::vector<std::string> results;
  for (const Field& field : kFields) {
    if (!IsInput(field.role))
      results.push_back(texts.at(std::string(field.name)));
  }
  return results;
}

}  // namespace kelmora
