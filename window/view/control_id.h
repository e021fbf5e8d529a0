// Which control, as a value: every control a presenter speaks of, the
// design's boxes and button, the Levels section's and the character's. A
// front end keeps its controls by these; a name is written from one for a
// toolkit's object name, a page's element id or a test, and never read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "window/command/places.h"
#include "window/design/fields.h"

namespace kelmora {

enum class ControlRole : std::uint8_t {
  // The design's.
  Box,  // one of the window's 21 boxes: `field`
  Calculate,
  // The desktop's toggles under the design.
  LevelsToggle,
  CharacterToggle,
  // The Levels section.
  AtLevelsHeading,
  LevelsFor,  // what the table is for: a note before the first Calculate
  LevelsTable,
  Growth,  // the chart and its summary
  NewLevelLabel,
  NewLevel,  // the box a level to add is typed in
  AddLevel,
  RemoveLevel,  // `n`: the nth added level, from 1
  SightingsHeading,
  SightingsNote,
  SightingColumn,   // `field`: a column heading over the sightings' boxes
  SightingHeading,  // `n`: the sighting, from 1 (the window's)
  SightingBox,      // `n` from 2, `field`: the window's level or a stat value
  RemoveSighting,   // `n` from 2
  SightingRange,    // `n` from 1, `stat`: the sighting's range of initial counts
  RangeLabel,       // `n` from 1, `stat`: the stat's name beside it
  AddSighting,
  NarrowedHeading,
  NarrowedNote,
  NarrowedLabel,  // `stat`
  Narrowed,       // `stat`: its narrowed range, or why the sightings disagree
  // The character.
  CharacterHeading,
  CopyLink,
  LinkStatus,
  LinkLabel,
  LinkBox,
  LinkNote,
  OpenLink,
  LinkProblem,  // why a link could not be opened
  NameLabel,
  CharacterName,
  Keep,
  KeepStatus,
  KeptHeading,
  NoneKept,
  KeptName,    // `n`: the nth kept character, from 1
  OpenKept,    // `n`
  DeleteKept,  // `n`
};

struct ControlId {
  ControlRole role;
  std::uint16_t n = 0;
  const Field* field = nullptr;
  StatKind stat = StatKind::HP;

  bool operator==(const ControlId&) const = default;
};

constexpr ControlId Id(ControlRole role) {
  return {role};
}
constexpr ControlId Numbered(ControlRole role, std::size_t n) {
  return {role, static_cast<std::uint16_t>(n)};
}
constexpr ControlId OfField(ControlRole role, const Field& field, std::size_t n = 0) {
  return {role, static_cast<std::uint16_t>(n), &field};
}
constexpr ControlId OfStat(ControlRole role, StatKind stat, std::size_t n = 0) {
  return {role, static_cast<std::uint16_t>(n), nullptr, stat};
}
constexpr ControlId BoxOf(const Field& field) {
  return OfField(ControlRole::Box, field);
}

// The control of a box a failure sends the player to (places.h): a box of
// the window or of a sighting, or the box for a new level.
ControlId ControlOfBox(const Place& box);

// The control's name: "txt_hpval", "btn_removelevel[3]", "sightings[2]/txt_level",
// "sightings[2]/txt_hprange", "txt_narrowedhp", "btn_openkept[1]", …
std::string ControlName(const ControlId& control);

// A control as one number and back, for a page's events: the number a front
// end was given for it, read back as the same control; none for any other.
std::uint32_t ControlCode(const ControlId& control);
std::optional<ControlId> ControlFromCode(std::uint32_t code);

}  // namespace kelmora
