// Every command's whole answer, as plain values a front end only renders:
// the texts to show (numbers written as the boxes write them, ranges and
// shown values with their wording), or the failure with its message, place
// and box to fix. Each front end shows these; none words or computes its own.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/command/calculator_form.h"
#include "window/command/failure.h"
#include "window/levels/levels.h"
#include "window/levels/levels_section.h"

namespace kelmora {

template <typename T>
using PerStat = std::array<T, 4>;  // HP, MP, PA, MA
using MinMax = std::array<std::string, 2>;
// The 8 range ends in the order of the result fields: txt_hplo, txt_hphi, … txt_mahi.
using RangeTexts = std::array<std::string, 8>;

// The Calculate command on `form` (which it writes on success): the 8 texts written.
Answer<RangeTexts> AnswerCalculate(CalculatorForm& form);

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
  PerStat<MinMax> ranges;
  PerStat<std::string> display;  // "621423 … 622700"
  std::string summary;           // "HP 621423 … 622700; MP 134912 … 138538; …"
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

// The growth chart: each stat's shown values at every level it spans, as
// numbers to draw, and in one sentence what it shows (the chart's text
// alternative beside the Levels table).
struct GrowthAnswer {
  std::string summary;  // "HP, MP, PA and MA from level 1 to 99: …"
  int own_level = 0;
  int first_level = 0;  // the span the chart draws
  int last_level = 0;
  std::vector<int> levels;  // ascending, gaps where a level shows nothing
  PerStat<std::vector<int>> min;
  PerStat<std::vector<int>> max;
};
Answer<GrowthAnswer> AnswerGrowth(const CalculatorForm& form);

// A level typed to add to the Levels table, read as txt_level is: its text as
// the table shows it.
struct LevelAnswer {
  std::string level;
};
Answer<LevelAnswer> AnswerReadLevel(std::string_view text);

}  // namespace kelmora
