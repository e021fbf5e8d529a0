/*
 * Routes each event from the front end to the Levels or character presenter through one Pane, and
 * drops button presses and Enter while the pane is busy. Calculate reads the design's boxes
 * through ViewForm. It shows a failure through the pane, or else passes the inputs on to the
 * Levels section. The character presenter gets two callbacks: Current gathers a Character from the
 * boxes and the Levels section, and Fill writes one back and recalculates.
 */
#include "window/view/window_presenter.h"

#include <variant>

#include "window/command/answers.h"

namespace kelmora {
namespace {

// The form whose fields are the view's boxes of the design.
class ViewForm : public CalculatorForm {
 public:
  explicit ViewForm(View& view) : view_(view) {}
  std::string text(const Field& field) const override { return view_.Text(BoxOf(field)); }
  void setText(const Field& field, std::string text) override { view_.SetText(BoxOf(field), text); }

 private:
  View& view_;
};

// Buttons of these roles go to the Levels presenter; any other button not handled by the switch
// goes to the character presenter.
bool InLevels(ControlRole role) {
  return role == ControlRole::AddLevel || role == ControlRole::RemoveLevel ||
         role == ControlRole::AddSighting || role == ControlRole::RemoveSighting;
}

}  // namespace

// Members are built in declaration order, so pane_ exists before levels_ and character_ take it.
// The lambdas run only later, once the presenter is whole.
WindowPresenter::WindowPresenter(FrontEnd front_end, View& view, Services services)
    : view_(view),
      pane_(view, front_end),
      levels_(pane_),
      character_(
          pane_, services, [this] { return Current(); },
          [this](const Character& character) { Fill(character); }) {}

void WindowPresenter::Start(std::string_view link) {
  character_.Start();
  if (!link.empty())
    OpenLink(link);
}

Character WindowPresenter::Current() const {
  Character character;
  const auto inputs = InputFields();
  // Inputs are matched by index to InputFields' order; Fill relies on the same order.
  for (std::size_t i = 0; i < inputs.size(); ++i)
    character.inputs[i] = view_.Text(BoxOf(*inputs[i]));
  character.levels = levels_.AddedLevels();
  character.sightings = levels_.TypedSightings();
  return character;
}

void WindowPresenter::Fill(const Character& character) {
  const auto inputs = InputFields();
  for (std::size_t i = 0; i < inputs.size(); ++i)
    view_.SetText(BoxOf(*inputs[i]), character.inputs[i]);
  levels_.Fill(character.levels, character.sightings);
  Calculate();
}

void WindowPresenter::Calculate() {
  ViewForm form(view_);
  const Answer<RangeTexts> answer = AnswerCalculate(form);
  character_.Calculated();
  character_.ShowAddress();
  // The character presenter is told and the address refreshed even on failure. A failure skips the
  // Levels update, so Levels keeps the inputs of the last successful Calculate.
  if (const auto* failure = std::get_if<Failure>(&answer)) {
    ShowFailure(pane_, *failure);
    return;
  }
  // The Levels section follows the inputs of this Calculate until the next.
  levels_.Calculated(InputsOf(form));
}

void WindowPresenter::Pressed(const ControlId& control) {
  if (pane_.Busy())
    return;
  switch (control.role) {
    case ControlRole::Calculate:
      Calculate();
      return;
    case ControlRole::LevelsToggle:
      pane_.Open(Section::Levels, !pane_.IsOpen(Section::Levels));
      return;
    case ControlRole::CharacterToggle:
      // The list is refreshed before the section opens or closes.
      character_.ShowList();
      pane_.Open(Section::Character, !pane_.IsOpen(Section::Character));
      return;
    default:
      break;
  }
  if (InLevels(control.role)) {
    levels_.Pressed(control);
    // Levels edits change what Current gathers, so the shown address is refreshed after each one.
    character_.ShowAddress();
  } else {
    character_.Pressed(control);
  }
}

void WindowPresenter::Entered(const ControlId& box) {
  if (pane_.Busy())
    return;
  if (box.role == ControlRole::NewLevel) {
    levels_.Entered(box);
    character_.ShowAddress();
  } else {
    character_.Entered(box);
  }
}

void WindowPresenter::Edited() {
  // Only the address follows an edit; nothing is recalculated.
  character_.ShowAddress();
}

void WindowPresenter::OpenLink(std::string_view link) {
  character_.OpenLink(link);
}

void WindowPresenter::MessageClosed() {
  pane_.MessageClosed();
}

void WindowPresenter::Answered(bool yes) {
  pane_.Answered(yes);
}

void WindowPresenter::Copied(bool ok) {
  character_.Copied(ok);
}

void WindowPresenter::KeptChanged() {
  character_.KeptChanged();
}

void WindowPresenter::ChartResized(double width) {
  levels_.ChartResized(width);
}

}  // namespace kelmora
