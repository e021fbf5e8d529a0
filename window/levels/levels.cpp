/*
 * Turns a Calculate's inputs into shown values at other levels, a sorted Levels table, and ranges
 * narrowed over several sightings, then words them. Project and MakeLevelTable read the form and
 * every level text before CalculateRanges runs, then convert each range end through ShownAt, which
 * says ShownValue's error again, placed at the level's row and result field. Narrow reads every
 * sighting box first, gives the window's sighting the Calculate ranges and each further one
 * per-stat ranges from the window's C-values and multipliers, then intersects them stat by stat.
 */
#include "window/levels/levels.h"

#include <algorithm>

#include "calc/shown_value.h"
#include "window/command/placed.h"
#include "window/command/places.h"

namespace kelmora {
namespace {

constexpr std::string_view kEllipsis = " \xE2\x80\xA6 ";  // " … "

Int16 ReadLevelOrValue(const std::string& text, const Place& place) {
  return At(place, [&] { return ParseInt16(text); });
}

// Texts are numbered from 1 so that the nth text's parse failure is placed at LevelTextPlace(n).
std::vector<Int16> ReadLevels(std::span<const std::string> texts) {
  std::vector<Int16> levels;
  for (std::size_t n = 1; n <= texts.size(); ++n)
    levels.push_back(ReadLevelOrValue(texts[n - 1], LevelTextPlace(n)));
  return levels;
}

}  // namespace

LevelRow ShownAt(const CalculatorInputs& inputs, const std::array<StatRange, 4>& ranges,
                 std::size_t n, Int16 level) {
  LevelRow row{level, {}};
  for (const StatKind stat : kStatKinds) {
    const std::size_t i = StatIndex(stat);
    const StatInputs& in = inputs.stats[i];
    // Converts one count at `level`; a RunTimeError is said again with the place of row n, this
    // level and the stat's Minimum or Maximum result field, along with the facts behind the value.
    const auto shown = [&](FieldRole end, Int32 count) {
      try {
        return ShownValue(count, in.StatC, in.StatM, level);
      } catch (const RunTimeError& error) {
        ThrowSaid(error, LevelPlace(n, level, FieldOf(stat, end)),
                  StatFacts{in.StatVal, in.StatC, inputs.percents[i], level, count});
      }
    };
    row.shown[i].Min = shown(FieldRole::Minimum, ranges[i].Min);
    row.shown[i].Max = shown(FieldRole::Maximum, ranges[i].Max);
  }
  return row;
}

Projection Project(const CalculatorForm& form, std::span<const std::string> level_texts) {
  // Inputs are read before the level texts, and both before any range is computed, so input-box
  // failures come ahead of level-text failures, and both ahead of calculation errors.
  Projection projection{ReadInputs(form), {}, {}};
  const std::vector<Int16> levels = ReadLevels(level_texts);
  projection.ranges = CalculateRanges(projection.inputs);
  for (std::size_t n = 1; n <= levels.size(); ++n)
    projection.levels.push_back(ShownAt(projection.inputs, projection.ranges, n, levels[n - 1]));
  return projection;
}

LevelTable MakeLevelTable(const CalculatorForm& form, std::span<const std::string> extra) {
  LevelTable table{ReadInputs(form), {}, {}};
  const std::vector<Int16> extra_levels = ReadLevels(extra);
  table.ranges = CalculateRanges(table.inputs);

  // Example: own level 55 and extra texts "99" and "5" give 1, 5, 10, 20, 30, 40, 50, 55, 60, 70,
  // 80, 90, 99; 99 appears once, yet it is flagged extra, because own and extra are matched by
  // value.
  std::vector<Int16> levels(kTableLevels.begin(), kTableLevels.end());
  levels.push_back(table.inputs.level);
  levels.insert(levels.end(), extra_levels.begin(), extra_levels.end());
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  // Here n counts rows of the merged list, not extra texts, so a row's error names its row
  // position.
  for (std::size_t n = 1; n <= levels.size(); ++n) {
    const Int16 level = levels[n - 1];
    TableRow row{};
    row.level = level;
    row.own = level == table.inputs.level;
    row.extra = std::find(extra_levels.begin(), extra_levels.end(), level) != extra_levels.end();
    // A level whose range ends have no shown value keeps its row, with the error and an empty
    // shown, so one level does not stop the rest of the table.
    try {
      row.shown = ShownAt(table.inputs, table.ranges, n, level);
    } catch (const RunTimeError& error) {
      row.error = error;
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

Narrowing Narrow(const CalculatorForm& form, std::span<const Sighting> more) {
  const CalculatorInputs inputs = ReadInputs(form);
  // Every box read before anything is computed, as the Calculate command does.
  std::vector<SightingRanges> sightings(1 + more.size());
  for (std::size_t n = 2; n <= sightings.size(); ++n) {
    const Sighting& typed = more[n - 2];
    // Further sightings are numbered from 2, the window's being 1, so each box's failure names the
    // sighting as the page numbers it.
    sightings[n - 1].level = ReadLevelOrValue(typed.level, SightingPlace(n, LevelField()));
    for (const StatKind stat : kStatKinds) {
      sightings[n - 1].values[StatIndex(stat)] = ReadLevelOrValue(
          typed.values[StatIndex(stat)], SightingPlace(n, FieldOf(stat, FieldRole::StatValue)));
    }
  }

  sightings[0].level = inputs.level;
  for (const StatKind stat : kStatKinds)
    sightings[0].values[StatIndex(stat)] = inputs.stats[StatIndex(stat)].StatVal;
  sightings[0].ranges = CalculateRanges(inputs);
  for (std::size_t n = 2; n <= sightings.size(); ++n) {
    SightingRanges& sighting = sightings[n - 1];
    for (const StatKind stat : kStatKinds) {
      const std::size_t i = StatIndex(stat);
      // A copy of the window's stat inputs with only the shown value replaced; the C-value and
      // multiplier stay the window's.
      StatInputs in = inputs.stats[i];
      in.StatVal = sighting.values[i];
      sighting.ranges[i] = StatRangeAt(in, inputs.percents[i], sighting.level,
                                       SightingPlace(n, FieldOf(stat, FieldRole::Minimum)),
                                       SightingPlace(n, FieldOf(stat, FieldRole::Maximum)));
    }
  }

  Narrowing narrowing{std::move(sightings), {}};
  for (const StatKind stat : kStatKinds) {
    const std::size_t i = StatIndex(stat);
    // The latest start and the earliest end: when they cross, those two
    // sightings alone already disagree.
    std::size_t latest_start = 0;
    std::size_t earliest_end = 0;
    // Strict comparisons keep the earlier sighting on ties. Example: ranges [10, 20], [15, 30] and
    // [5, 12] give latest_start 1 (15) and earliest_end 2 (12); since 15 > 12, sightings 2 and 3
    // are reported. A single sighting whose Min exceeds its Max can be both at once, giving first
    // == second.
    for (std::size_t n = 1; n < narrowing.sightings.size(); ++n) {
      if (narrowing.sightings[n].ranges[i].Min > narrowing.sightings[latest_start].ranges[i].Min)
        latest_start = n;
      if (narrowing.sightings[n].ranges[i].Max < narrowing.sightings[earliest_end].ranges[i].Max)
        earliest_end = n;
    }
    const Int32 low = narrowing.sightings[latest_start].ranges[i].Min;
    const Int32 high = narrowing.sightings[earliest_end].ranges[i].Max;
    Narrowed& narrowed = narrowing.stats[i];
    if (low <= high) {
      narrowed.range = StatRange{low, high};
    } else {
      narrowed.first = std::min(latest_start, earliest_end) + 1;
      narrowed.second = std::max(latest_start, earliest_end) + 1;
    }
  }
  return narrowing;
}

std::string FormatRange(const StatRange& range) {
  return FormatInt32(range.Min) + std::string(kEllipsis) + FormatInt32(range.Max);
}

// Unlike FormatRange, equal ends collapse: {487, 487} gives "487", and {487, 499} gives "487 …
// 499".
std::string FormatShown(const ShownRange& shown) {
  std::string text = std::to_string(shown.Min);
  if (shown.Max != shown.Min)
    text += std::string(kEllipsis) + std::to_string(shown.Max);
  return text;
}

// Each stat becomes "name value, C-value c, p %", joined by "; ", with "; level L" last; the empty
// check keeps the separator off the first stat.
std::string DescribeInputs(const CalculatorInputs& inputs) {
  std::string text;
  for (const StatKind stat : kStatKinds) {
    const std::size_t i = StatIndex(stat);
    text += std::string(text.empty() ? "" : "; ") + std::string(StatName(stat)) + " " +
            std::to_string(inputs.stats[i].StatVal) + ", C-value " +
            std::to_string(inputs.stats[i].StatC) + ", " + FormatFloat32(inputs.percents[i]) + " %";
  }
  return text + "; level " + std::to_string(inputs.level);
}

std::string DescribeConflict(const Narrowing& narrowing, StatKind stat) {
  const Narrowed& narrowed = narrowing.stats[StatIndex(stat)];
  if (narrowed.range)
    return {};
  const auto seen = [&](std::size_t n) {
    const SightingRanges& sighting = narrowing.sightings[n - 1];
    return std::string(StatName(stat)) + " " + std::to_string(sighting.values[StatIndex(stat)]) +
           " at level " + std::to_string(sighting.level);
  };
  // The same sighting twice means its own range holds no count, so only that sighting is named.
  if (narrowed.first == narrowed.second) {
    return "No count of stat points shows " + seen(narrowed.first) + " (sighting " +
           std::to_string(narrowed.first) + ") with this C-value and multiplier.";
  }
  const auto needs = [&](std::size_t n) {
    return seen(n) + " needs " + FormatRange(narrowing.sightings[n - 1].ranges[StatIndex(stat)]) +
           " stat points";
  };
  return "The sightings " + std::to_string(narrowed.first) + " and " +
         std::to_string(narrowed.second) + " disagree on " + std::string(StatName(stat)) + ": " +
         needs(narrowed.first) + ", " + needs(narrowed.second) +
         ". These sightings do not fit one C-value and multiplier.";
}

}  // namespace kelmora
