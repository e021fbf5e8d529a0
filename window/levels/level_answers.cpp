/*
 * Runs the levels computations (Project, MakeLevelTable, Narrow, and reading a level text) and
 * turns their numbers into text for a front end to show. Each Answer function does its work in a
 * lambda handed to Answering. Text writes an integer in decimal, Ends writes a range's Min and Max
 * as a pair of texts, and Show fills one level row's per-stat ends and display strings.
 */
#include "window/levels/level_answers.h"

#include <utility>

#include "window/command/placed.h"
#include "window/levels/levels_section.h"

namespace kelmora {
namespace {

std::string Text(long long n) {
  return std::to_string(n);
}

template <typename Range>
MinMax Ends(const Range& range) {
  return {Text(range.Min), Text(range.Max)};
}

// Position i of row.shown fills position i of both outputs, so each stat stays at the same index
// in all three.
void Show(const LevelRow& row, PerStat<MinMax>& shown, PerStat<std::string>& display) {
  for (std::size_t i = 0; i < row.shown.size(); ++i) {
    shown[i] = Ends(row.shown[i]);
    display[i] = FormatShown(row.shown[i]);
  }
}

}  // namespace

Answer<ProjectionAnswer> AnswerProject(const CalculatorForm& form,
                                       std::span<const std::string> level_texts) {
  return Answering([&] {
    const Projection projection = Project(form, level_texts);
    // The answer's ranges come from the projection; levels starts empty and gets one entry per
    // projected row.
    ProjectionAnswer answer{RangeEnds(projection.ranges), {}};
    for (const LevelRow& row : projection.levels) {
      LevelShown& shown = answer.levels.emplace_back();
      shown.level = Text(row.level);
      Show(row, shown.shown, shown.display);
    }
    return answer;
  });
}

Answer<LevelTableAnswer> AnswerLevelTable(const CalculatorForm& form,
                                          std::span<const std::string> extra) {
  return Answering([&] {
    const LevelTable table = MakeLevelTable(form, extra);
    LevelTableAnswer answer{std::string(kLevelsWording.table_for) + DescribeInputs(table.inputs),
                            RangeEnds(table.ranges),
                            {}};
    for (const TableRow& row : table.rows) {
      TableRowAnswer& shown = answer.rows.emplace_back();
      shown.level = Text(row.level);
      // The form's own level has its number followed by a space and the own-level mark; any other
      // level is headed by its number alone.
      shown.heading =
          row.own ? shown.level + " " + std::string(kLevelsWording.own_level_mark) : shown.level;
      shown.own = row.own;
      shown.extra = row.extra;
      // A row has either shown values or an error. The shown side fills both the ends and the
      // display strings; otherwise only the error is set and those stay empty.
      if (row.shown) {
        Show(*row.shown, shown.shown.emplace(), shown.display.emplace());
      } else {
        shown.error = FailureOf(*row.error);
      }
    }
    return answer;
  });
}

Answer<NarrowingAnswer> AnswerNarrow(const CalculatorForm& form,
                                     std::span<const Sighting> sightings) {
  return Answering([&] {
    const Narrowing narrowing = Narrow(form, sightings);
    // The answer's ranges are the first sighting's, which needs Narrow to return at least one
    // sighting.
    NarrowingAnswer answer{RangeEnds(narrowing.sightings.front().ranges), {}, {}};
    for (const SightingRanges& sighting : narrowing.sightings) {
      SightingAnswer& shown = answer.sightings.emplace_back();
      shown.level = Text(sighting.level);
      shown.level_number = sighting.level;
      shown.value_numbers = sighting.values;
      for (std::size_t i = 0; i < sighting.values.size(); ++i) {
        shown.values[i] = Text(sighting.values[i]);
        shown.ranges[i] = Ends(sighting.ranges[i]);
        shown.display[i] = FormatRange(sighting.ranges[i]);
      }
    }
    for (const StatKind stat : kStatKinds) {
      const Narrowed& narrowed = narrowing.stats[StatIndex(stat)];
      NarrowedAnswer& shown = answer.narrowed[StatIndex(stat)];
      // Each stat either narrows to one range or reports a conflict between the sightings numbered
      // first and second, with words from DescribeConflict.
      if (narrowed.range) {
        shown.range = Ends(*narrowed.range);
        shown.display = FormatRange(*narrowed.range);
      } else {
        shown.conflict = {narrowed.first, narrowed.second};
        shown.message = DescribeConflict(narrowing, stat);
      }
    }
    return answer;
  });
}

Answer<LevelAnswer> AnswerReadLevel(std::string_view text) {
  // The level is read as an Int16, with the place set to LevelTextPlace(1), the same box
  // NewLevelBox names.
  return Answering(
      [&] { return LevelAnswer{Text(At(LevelTextPlace(1), [&] { return ParseInt16(text); }))}; });
}

}  // namespace kelmora
