// What the Levels section holds between a front end's events, and what each
// event does to it: the levels a player added, the further sightings, the
// inputs of the last Calculate, and the answers and texts a front end shows
// for them. A front end keeps one, renders it, and writes no rule of its own.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/command/answers.h"
#include "window/levels/levels_section.h"

namespace kelmora {

class LevelsSession {
 public:
  const std::vector<std::string>& added_levels() const { return added_levels_; }
  std::size_t sightings() const { return sightings_; }  // besides the window's
  bool CanAddLevel() const { return added_levels_.size() < kMaxAddedLevels; }
  bool CanAddSighting() const { return sightings_ < kMaxSightings; }
  // The desktop layout of the pane for what the section holds.
  PaneLayout Layout() const { return LayOutLevelsPane(added_levels_, sightings_); }

  // A level typed to add, read as txt_level is: added (unless the table has
  // it already, or the section is full), or the failure to show.
  std::optional<Failure> AddLevel(std::string_view text);
  // The nth added level (from 0) leaves the table.
  void RemoveLevel(std::size_t index);
  // One more sighting, unless the section is full; its number (from 2), or none.
  std::optional<std::size_t> AddSighting();
  // Sighting n (from 2) goes; the ones after it move up one with what was
  // typed in them: `typed` is every further sighting's texts, in order, and
  // comes back without sighting n.
  std::vector<Sighting> RemoveSighting(std::size_t sighting, std::vector<Sighting> typed);
  // Every further sighting's texts, read by `text_of(box name)` from the
  // boxes the pane shows for them.
  template <typename TextOf>
  std::vector<Sighting> TypedSightings(TextOf&& text_of) const {
    const std::vector<const Field*> fields = SightingFields();
    std::vector<Sighting> typed;
    for (std::size_t n = 2; n < 2 + sightings_; ++n) {
      Sighting& sighting = typed.emplace_back();
      sighting.level = text_of(SightingBox(n, fields[0]->name));
      for (std::size_t i = 0; i < sighting.values.size(); ++i)
        sighting.values[i] = text_of(SightingBox(n, fields[i + 1]->name));
    }
    return typed;
  }

  // After a successful Calculate: the section follows its 13 input texts
  // until the next one.
  void Calculated(const MemoryForm& inputs) { inputs_ = inputs; }
  bool calculated() const { return inputs_.has_value(); }
  // The table and the narrowing for the last Calculate (none before one).
  std::optional<Answer<LevelTableAnswer>> Table() const;
  std::optional<Answer<NarrowingAnswer>> Narrowing(const std::vector<Sighting>& typed) const;

 private:
  std::vector<std::string> added_levels_;  // as the core wrote them
  std::size_t sightings_ = 0;
  std::optional<MemoryForm> inputs_;
};

// A table row's five cells: the level as its heading shows it, then each
// stat's shown values; a row whose ranges show nothing at its level says why
// in its first stat's cell.
std::array<std::string, 5> RowCells(const TableRowAnswer& row);
// What a stat's narrowed box holds: its range, or why the sightings disagree.
std::string NarrowedText(const NarrowedAnswer& narrowed);

}  // namespace kelmora
