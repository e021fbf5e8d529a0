// What the Levels section holds between a front end's events, and what each
// event does to it: the levels a player added, how many further sightings
// there are, and the inputs of the last Calculate the section follows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "window/command/calculator_form.h"
#include "window/command/failure.h"
#include "window/levels/levels_section.h"

namespace kelmora {

class LevelsSession {
 public:
  const std::vector<std::string>& added_levels() const { return added_levels_; }
  std::size_t sightings() const { return sightings_; }  // besides the window's
  bool LevelsFull() const { return added_levels_.size() >= kMaxAddedLevels; }
  bool SightingsFull() const { return sightings_ >= kMaxSightings; }

  enum class Added { New, AlreadyThere };
  // A level typed to add, read as a level to show: added, or in the table
  // already; or the failure to show, a full table's among them (its box to
  // fix the box the level was typed in).
  std::variant<Added, Failure> AddLevel(std::string_view text);
  // The nth added level (from 1) leaves the table; false for none such.
  bool RemoveLevel(std::size_t n);
  // One more sighting: its number (from 2), or none when the section is full.
  std::optional<std::size_t> AddSighting();
  // Sighting n (from 2) goes; false for none such.
  bool RemoveSighting(std::size_t n);
  // A character's levels (as the core wrote them) and number of sightings,
  // up to what the section takes.
  void Replace(const std::vector<std::string>& levels, std::size_t sightings);

  // After a successful Calculate: the section follows its 13 input texts
  // until the next one.
  void Calculated(const MemoryForm& inputs) { inputs_ = inputs; }
  const std::optional<MemoryForm>& inputs() const { return inputs_; }

 private:
  std::vector<std::string> added_levels_;
  std::size_t sightings_ = 0;
  std::optional<MemoryForm> inputs_;
};

}  // namespace kelmora
