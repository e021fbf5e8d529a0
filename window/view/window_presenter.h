// The window's behaviour, once for every front end: Calculate and its
// message, the sections under the design and their toggles, and every event
// of the Levels section and of the character, passed to their presenters. A
// front end implements View and the services (view.h) in its own controls and
// hands each event to this; it decides nothing itself.
#pragma once

#include <string_view>

#include "window/character/character_presenter.h"
#include "window/levels/levels_presenter.h"
#include "window/view/pane.h"
#include "window/view/view.h"

namespace kelmora {

class WindowPresenter {
 public:
  // `view` and the services outlive the presenter.
  WindowPresenter(FrontEnd front_end, View& view, Services services);

  // The sections laid out and the kept characters listed; then the
  // character `link` carries, where one is given (a program's argument, a
  // page's address).
  void Start(std::string_view link = {});

  // What the player does: a button pressed (Calculate by its access key
  // too), Enter in a box, a box's text changed and left.
  void Pressed(const ControlId& control);
  void Entered(const ControlId& box);
  void Edited();
  // A link opened from outside the window (a page's address changing).
  void OpenLink(std::string_view link);
  // What the view and the services answer.
  void MessageClosed();
  void Answered(bool yes);
  void Copied(bool ok);
  void KeptChanged();
  void ChartResized(double width);

  const Pane& pane() const { return pane_; }
  const LevelsPresenter& levels() const { return levels_; }
  const CharacterPresenter& character() const { return character_; }

 private:
  void Calculate();
  Character Current() const;
  void Fill(const Character& character);

  View& view_;
  Pane pane_;
  LevelsPresenter levels_;
  CharacterPresenter character_;
};

}  // namespace kelmora
