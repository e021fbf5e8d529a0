// The Levels section below the window's design, as every front end shows it:
// its words, its limits, the names a screen reader says for its controls,
// and, on the desktop, where each control sits. No toolkit here.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/design/control_layout.h"
#include "window/design/fields.h"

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
  std::string_view more_sightings;
  std::string_view more_sightings_note;
  std::string_view sighting;
  std::string_view window_sighting;
  std::string_view level_box;
  std::string_view add_sighting;
  std::string_view remove_sighting;
  std::string_view ranges;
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
    "More sightings",
    "Seen the same character at other levels? Add each sighting's level and shown values; "
    "Calculate! then narrows every stat's initial range to the counts that fit them all.",
    "Sighting",
    "Sighting 1: the window",
    "Level",
    "Add sighting",
    "Remove sighting",
    "ranges",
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

// The names a screen reader says, as the messages name the same places.
std::string RemoveLevelName(std::string_view level);   // "Remove level 45"
std::string RemoveSightingName(std::size_t sighting);  // "Remove sighting 2"
std::string SightingHeading(std::size_t sighting);     // "Sighting 2"; "Sighting 1: the window"
std::string SightingRangesName(std::size_t sighting);  // "Sighting 2 ranges"
std::string NarrowedName(StatKind stat);               // "Narrowed HP"

// The box of a further sighting for a field of the window ("txt_level",
// "txt_hpval", …), named as the page names it: "sightings[2]/txt_hpval".
std::string SightingBox(std::size_t sighting, std::string_view field);
// The window's fields a sighting has a box for, in reading order: the level,
// then the four stat values.
std::vector<const Field*> SightingFields();
// The box a sighting's ranges are shown in: "sightings[2]/ranges" (the
// window's are sighting 1's).
std::string SightingRangesBox(std::size_t sighting);
// The box a stat's narrowed range is shown in: "txt_narrowedhp".
std::string NarrowedBox(StatKind stat);

// --- On the desktop ---------------------------------------------------------
// Below the design's 33 controls, a strip with the section's toggle; when the
// section is open, a pane of fixed height under the strip, its content
// scrolled within it. The window keeps the design's width and grows by the
// strip, and by the pane while it is open.

enum class SectionKind { Toggle, Heading, Note, Label, Table, InputBox, ResultBox, Button };

struct SectionControl {
  std::string name;  // the control's name: "tbl_levels", "sightings[2]/txt_level", …
  SectionKind kind;
  std::string caption;  // what a label or button shows
  std::string spoken;   // what a screen reader says
  int left, top, width,
      height;  // twips: the toggle in the client area, the rest in the pane's content
  int max_length = kNoLengthLimit;
  bool shown = true;    // hidden while it has nothing to show
  bool enabled = true;  // an add button, off at its limit
};

inline constexpr int kStripTop = kClientHeightTwips;
inline constexpr int kStripHeight = 480;
inline constexpr int kPaneTop = kStripTop + kStripHeight;
inline constexpr int kPaneHeight = 4050;
// The width of the pane's content: the client area's, less a margin for the
// pane's scroll bar.
inline constexpr int kPaneContentWidth = 5760;

// The client area's height, with the section open or not.
constexpr int ClientHeightTwips(bool open) {
  return open ? kPaneTop + kPaneHeight : kPaneTop;
}

// The section's toggle, in the strip.
SectionControl LevelsToggle();

// The pane's controls in reading order (the order of the Tab ring after the
// design's 22 stops and the toggle), for the levels the player added (as the
// core wrote them) and the number of further sightings; and the height of
// the content they make.
struct PaneLayout {
  std::vector<SectionControl> controls;
  int content_height;
};
PaneLayout LayOutLevelsPane(std::span<const std::string> added_levels, std::size_t sightings);

}  // namespace kelmora
