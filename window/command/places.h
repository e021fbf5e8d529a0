// Where an error arose, and the box a player fixes it in, as values. Besides
// the window's own 21 fields, a place can be a level to show in the Levels
// table (the nth, from 1), a range end shown at such a level, or a box of a
// further sighting of the character (the window's boxes are sighting 1). An
// error carries its place from the step that raised it (RunTimeError::where)
// to the one boundary that turns it into what a front end shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "calc/checked.h"
#include "window/design/fields.h"

namespace kelmora {

struct Place {
  const Field* field = nullptr;           // a field of the window's table
  std::optional<std::size_t> level_text;  // the nth level to show, from 1
  std::optional<Int16> level;             // the level a range end was shown at
  std::optional<std::size_t> sighting;    // the nth sighting, from 2

  bool empty() const noexcept { return field == nullptr && !level_text && !sighting; }
  bool operator==(const Place&) const = default;
};

inline Place FieldPlace(const Field& field) {
  return Place{&field, {}, {}, {}};
}
inline Place LevelTextPlace(std::size_t n) {
  return Place{nullptr, n, {}, {}};
}
inline Place SightingPlace(std::size_t sighting, const Field& field) {
  return Place{&field, {}, {}, sighting};
}
inline Place LevelPlace(std::size_t n, Int16 level, const Field& field) {
  return Place{&field, n, level, {}};
}

// The box a level to show is typed in: where every level text is fixed.
inline Place NewLevelBox() {
  return LevelTextPlace(1);
}

// The place an error carries (empty when it names none), and stamping one on it.
Place PlaceOf(const RunTimeError& error);
void SetPlace(RunTimeError& error, const Place& place);

// A place's name for programs and tests, written and never read back:
// "txt_hpc", "levels[2]", "levels[2]@50/txt_hplo", "sightings[3]/txt_level".
std::string PlaceName(const Place& place);

// What a player calls the place: "HP C-value", "Level to show",
// "HP minimum at level 50", "Sighting 3 level". Empty when unknown.
std::string PlaceLabel(const Place& place);

// The box to fix after a failure at `place` whose step calls for `role` (a
// failed reading calls for the box read): a box of the window, of the
// sighting (its level and stat values), or NewLevelBox() for a level to show.
std::optional<Place> BoxToFix(const Place& place, FieldRole role);

}  // namespace kelmora
