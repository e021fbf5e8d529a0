// The Levels commands' whole answers, as plain values a front end only
// renders: ranges and shown values with their wording, or the failure with
// its message, place and box to fix. Each front end shows these; none words
// or computes its own.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/command/answers.h"
#include "window/levels/levels.h"

namespace kelmora {

// The ranges shown at one level: each stat's [min, max] and its wording
// ("487 … 499", or "487" where both ends agree).
struct LevelShown {
  std::string level;
  PerStat<MinMax> shown;
  PerStat<std::string> display;
};
struct ProjectionAnswer {
  RangeTexts ranges;
  std::vector<LevelShown> levels;
};
// Project(): the form's ranges shown at each level text in order.
Answer<ProjectionAnswer> AnswerProject(const CalculatorForm& form,
                                       std::span<const std::string> level_texts);

// The Levels table: what it is for ("Shown values for HP 487, C-value 8, …"),
// and a row per level, with its shown values or, where the ranges show
// nothing at that level, why.
struct TableRowAnswer {
  std::string level;
  std::string heading;  // the level as the row's first cell shows it: "99 your level"
  bool own = false;     // the window's level
  bool extra = false;   // a level the player added
  std::optional<PerStat<MinMax>> shown;
  std::optional<PerStat<std::string>> display;
  std::optional<Failure> error;
};
struct LevelTableAnswer {
  std::string caption;
  RangeTexts ranges;
  std::vector<TableRowAnswer> rows;
};
Answer<LevelTableAnswer> AnswerLevelTable(const CalculatorForm& form,
                                          std::span<const std::string> extra);

// Every sighting (the window's first) with its ranges, and per stat the
// narrowed range or the two sightings that disagree, in words.
struct SightingAnswer {
  std::string level;
  PerStat<std::string> values;
  Int16 level_number = 0;  // the same, as numbers
  PerStat<Int16> value_numbers{};
  PerStat<MinMax> ranges;
  PerStat<std::string> display;  // "621423 … 622700"
};
struct NarrowedAnswer {
  std::optional<MinMax> range;
  std::optional<std::string> display;
  std::optional<std::array<std::size_t, 2>> conflict;  // the two sightings, from 1
  std::optional<std::string> message;                  // why they disagree
};
struct NarrowingAnswer {
  RangeTexts ranges;
  std::vector<SightingAnswer> sightings;
  PerStat<NarrowedAnswer> narrowed;
};
Answer<NarrowingAnswer> AnswerNarrow(const CalculatorForm& form,
                                     std::span<const Sighting> sightings);

// A level typed to add to the Levels table, read as txt_level is: its text as
// the table shows it.
struct LevelAnswer {
  std::string level;
};
Answer<LevelAnswer> AnswerReadLevel(std::string_view text);

}  // namespace kelmora
