// The Levels pane's behaviour, the same in every desktop front end: what each
// click and each Calculate does to the section, and what the pane shows for
// it (the controls laid out, the table, the narrowing, where the focus goes,
// a failure). A front end implements LevelsView in its own controls and
// passes its events on.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "window/command/calculator_form.h"
#include "window/command/failure.h"
#include "window/levels/levels_section.h"
#include "window/levels/levels_session.h"

namespace kelmora {

// One row of the table: its five cells, and whether it is the player's own
// level (shown in bold).
struct ShownRow {
  std::array<std::string, 5> cells;
  bool own = false;
};

class LevelsView {
 public:
  virtual ~LevelsView() = default;
  // The whole text of one of the pane's boxes, by name.
  virtual std::string Text(const std::string& box) const = 0;
  // A box's or a label's new text; a box shows its start.
  virtual void SetText(const std::string& control, const std::string& text) = 0;
  // The pane's controls as `layout` has them: made or moved, shown or
  // hidden, enabled or not; those it no longer has go.
  virtual void LayOut(const PaneLayout& layout) = 0;
  // The table's rows, in order.
  virtual void ShowRows(const std::vector<ShownRow>& rows) = 0;
  // The focus to a control, scrolled into view.
  virtual void Focus(const std::string& control) = 0;
  virtual void ShowFailure(const Failure& failure) = 0;
};

class LevelsPresenter {
 public:
  // `view` outlives the presenter.
  explicit LevelsPresenter(LevelsView& view) : view_(view) {}

  // The pane's first layout, once the view can take it.
  void Start() { LayOut(); }

  // A button of the pane pressed, by name.
  void Clicked(std::string_view button);
  // Enter in one of the pane's boxes: in the box for a new level, it adds it.
  void Entered(std::string_view box);
  // After a successful Calculate on the window's 13 input texts: the table
  // and the narrowing for them, until the next one.
  void Calculated(const MemoryForm& inputs);

  const LevelsSession& session() const { return session_; }

 private:
  void LayOut();
  void ShowTable();
  void ShowNarrowing();
  void AddLevel();
  void RemoveLevel(std::size_t index);
  void AddSighting();
  void RemoveSighting(std::size_t sighting);
  std::vector<Sighting> TypedSightings() const;

  LevelsView& view_;
  LevelsSession session_;
  bool narrowed_ = false;  // once, the note before the first narrowing goes
};

}  // namespace kelmora
