// The Levels section below the window's design, as every front end shows it:
// its words, its limits, the names a screen reader says for its controls,
// and its controls in reading order, placed for the desktop. No toolkit here.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/design/fields.h"
#include "window/view/layout.h"

namespace kelmora {

struct LevelsWording {
  std::string_view levels;  // the section's heading, and its toggle on the desktop
  std::string_view at_other_levels;
  std::string_view at_other_levels_note;
  std::string_view level_column;
  std::string_view own_level_mark;
  std::string_view new_level_label;
  std::string_view add_level;
  std::string_view remove_level;
  std::string_view levels_full;  // {most}: the most levels the table takes
  std::string_view more_sightings;
  std::string_view more_sightings_note;
  std::string_view sighting;
  std::string_view window_sighting;
  std::string_view level_box;
  std::string_view add_sighting;
  std::string_view remove_sighting;
  std::string_view sightings_full;  // {most}
  std::string_view range;
  std::string_view narrowed;
  std::string_view narrowed_note;
  std::string_view narrowed_stat;
  std::string_view table_for;
};

inline constexpr LevelsWording kLevelsWording = {
    "Levels",
    "At other levels",
    "Press Calculate! to see the shown values these ranges give at other levels.",
    "Level",
    "your level",
    "Level to add",
    "Add level",
    "Remove level",
    "The table holds {most} levels of your own already: remove one to add another.",
    "More sightings",
    "Seen the same character at other levels? Add each sighting's level and shown values; "
    "Calculate! then narrows every stat's initial range to the counts that fit them all.",
    "Sighting",
    "Sighting 1: the window",
    "Level",
    "Add sighting",
    "Remove sighting",
    "The section holds {most} sightings besides the window's already: remove one to add "
    "another.",
    "range",
    "Narrowed initial ranges",
    "Press Calculate! to narrow the ranges.",
    "Narrowed",
    "Shown values for ",
};

// How much the section takes: levels a player adds to the table, and
// sightings besides the window's own (sighting 1).
inline constexpr std::size_t kMaxAddedLevels = 16;
inline constexpr std::size_t kMaxSightings = 8;
// A level box takes as many characters as txt_level.
inline constexpr int kLevelBoxLength = 3;

// The words of a full section: "The table holds 16 levels of your own …".
std::string LevelsFullMessage();
std::string SightingsFullMessage();

// The names a screen reader says, as the messages name the same places.
std::string RemoveLevelName(std::string_view level);   // "Remove level 45"
std::string RemoveSightingName(std::size_t sighting);  // "Remove sighting 2"
std::string SightingHeading(std::size_t sighting);     // "Sighting 2"; "Sighting 1: the window"
std::string SightingRangeName(std::size_t sighting, StatKind stat);  // "Sighting 2 HP range"
std::string NarrowedName(StatKind stat);                             // "Narrowed HP"

// The button that removes the nth added level (from 1), `level` as the core wrote it.
SectionControl RemoveLevelButton(std::size_t n, std::string_view level);

// The window's fields a sighting has a box for, in reading order: the level,
// then the four stat values.
std::array<const Field*, 5> SightingFields();
// The most characters a sighting's box for `field` takes.
int SightingBoxLength(const Field& field);

// What the section shows, as far as its layout depends on it.
struct LevelsShown {
  std::span<const std::string> added_levels;  // as the core wrote them
  std::size_t sightings = 0;                  // besides the window's
  // Where a stat's narrowed box says why the sightings disagree: its words
  // wrap over several lines.
  std::array<bool, 4> conflicts{};
  double chart_height = 0;  // the growth chart's, in device-independent pixels; 0 for none
};

// The section's controls in reading order (after the desktop's toggles),
// and the height of the content they make, at the top of the pane. Every
// front end shows the same controls.
PaneLayout LayOutLevels(const LevelsShown& shown);

}  // namespace kelmora
