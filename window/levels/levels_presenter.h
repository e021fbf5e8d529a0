// The Levels section's behaviour, the same on every front end: what each
// click, each Enter and each Calculate does to the section, and what it then
// shows (the controls laid out, the table, the narrowing, the growth chart,
// where the focus goes, a failure). The window's presenter hands it the
// events; it shows everything through the pane.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "window/character/growth.h"
#include "window/levels/levels.h"
#include "window/levels/levels_session.h"
#include "window/view/pane.h"

namespace kelmora {

class LevelsPresenter {
 public:
  // `pane` outlives the presenter.
  explicit LevelsPresenter(Pane& pane);

  // After a successful Calculate on the window's 13 input texts: the table,
  // the narrowing and the growth for them, until the next one.
  void Calculated(const MemoryForm& inputs);

  // A button of the section pressed, or Enter in one of its boxes.
  void Pressed(const ControlId& control);
  void Entered(const ControlId& box);
  // The chart's frame is now `width` device-independent pixels wide.
  void ChartResized(double width);

  // What the section holds of the character: the levels added (as the core
  // wrote them) and every further sighting as typed.
  const std::vector<std::string>& AddedLevels() const { return session_.added_levels(); }
  std::vector<Sighting> TypedSightings() const;
  // A character's levels and sightings, as a link carries them: what the
  // section showed for the sightings before goes.
  void Fill(const std::vector<std::string>& levels, const std::vector<Sighting>& sightings);

  const LevelsSession& session() const { return session_; }

 private:
  void LayOut();
  void ShowTable();
  void ShowNarrowing();
  void ShowGrowth();
  void ClearNarrowing();
  void AddLevel();
  void RemoveLevel(std::size_t n);
  void AddSighting();
  void RemoveSighting(std::size_t n);
  void SetTyped(std::size_t n, const Sighting& sighting);

  Pane& pane_;
  LevelsSession session_;
  bool narrowed_ = false;  // once narrowed, the note before the first narrowing goes
  std::array<bool, 4> conflicts_{};
  std::optional<Growth> growth_;
  std::vector<SeenAt> seen_;  // the last narrowing's further sightings, marked on the chart
  double chart_width_;
};

// A failure's message, then the keyboard to its box to fix, the text selected.
void ShowFailure(Pane& pane, const Failure& failure);

}  // namespace kelmora
