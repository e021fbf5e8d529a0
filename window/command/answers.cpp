#include "window/command/answers.h"

#include <algorithm>
#include <utility>

#include "window/command/placed.h"
#include "window/command/places.h"

namespace kelmora {
namespace {

std::string Text(long long n) {
  return std::to_string(n);
}

template <typename Range>
MinMax Ends(const Range& range) {
  return {Text(range.Min), Text(range.Max)};
}

RangeTexts RangeEnds(const std::array<StatRange, 4>& ranges) {
  RangeTexts texts;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    texts[2 * i] = FormatInt32(ranges[i].Min);
    texts[2 * i + 1] = FormatInt32(ranges[i].Max);
  }
  return texts;
}

void Show(const LevelRow& row, PerStat<MinMax>& shown, PerStat<std::string>& display) {
  for (std::size_t i = 0; i < row.shown.size(); ++i) {
    shown[i] = Ends(row.shown[i]);
    display[i] = FormatShown(row.shown[i]);
  }
}

// The form, keeping what the command writes into it, in writing order.
class WritesKept : public CalculatorForm {
 public:
  explicit WritesKept(CalculatorForm& form) : form_(form) {}
  std::string text(std::string_view field) const override { return form_.text(field); }
  void setText(std::string_view field, std::string text) override {
    written_.push_back(text);
    form_.setText(field, std::move(text));
  }
  const std::vector<std::string>& written() const { return written_; }

 private:
  CalculatorForm& form_;
  std::vector<std::string> written_;
};

}  // namespace

Answer<RangeTexts> AnswerCalculate(CalculatorForm& form) {
  return Answering([&] {
    WritesKept kept(form);
    btn_calc_Click(kept);
    RangeTexts written;
    std::copy_n(kept.written().begin(), std::min(written.size(), kept.written().size()),
                written.begin());
    return written;
  });
}

Answer<ProjectionAnswer> AnswerProject(const CalculatorForm& form,
                                       std::span<const std::string> level_texts) {
  return Answering([&] {
    const Projection projection = Project(form, level_texts);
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
      shown.heading =
          row.own ? shown.level + " " + std::string(kLevelsWording.own_level_mark) : shown.level;
      shown.own = row.own;
      shown.extra = row.extra;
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
    NarrowingAnswer answer{RangeEnds(narrowing.sightings.front().ranges), {}, {}};
    for (const SightingRanges& sighting : narrowing.sightings) {
      SightingAnswer& shown = answer.sightings.emplace_back();
      shown.level = Text(sighting.level);
      for (std::size_t i = 0; i < sighting.values.size(); ++i) {
        shown.values[i] = Text(sighting.values[i]);
        shown.ranges[i] = Ends(sighting.ranges[i]);
        shown.display[i] = FormatRange(sighting.ranges[i]);
        shown.summary +=
            (i == 0 ? "" : "; ") + std::string(StatName(kStatKinds[i])) + " " + shown.display[i];
      }
    }
    for (const StatKind stat : kStatKinds) {
      const Narrowed& narrowed = narrowing.stats[StatIndex(stat)];
      NarrowedAnswer& shown = answer.narrowed[StatIndex(stat)];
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
  return Answering(
      [&] { return LevelAnswer{Text(At(LevelTextPlace(1), [&] { return ParseInt16(text); }))}; });
}

Answer<GrowthAnswer> AnswerGrowth(const CalculatorForm& form) {
  return Answering([&] {
    const Growth growth = MakeGrowth(form);
    GrowthAnswer answer;
    answer.own_level = growth.inputs.level;
    answer.first_level = kGrowthFirstLevel;
    answer.last_level = growth.last_level;
    for (const LevelRow& row : growth.levels) {
      answer.levels.push_back(row.level);
      for (std::size_t i = 0; i < row.shown.size(); ++i) {
        answer.min[i].push_back(row.shown[i].Min);
        answer.max[i].push_back(row.shown[i].Max);
      }
    }
    answer.summary = "HP, MP, PA and MA shown at each level from " + Text(kGrowthFirstLevel) +
                     " to " + Text(growth.last_level) +
                     ", each stat drawn as a band from its lowest to its highest value";
    if (growth.levels.empty()) {
      answer.summary += "; these ranges show no values at those levels.";
    } else {
      const LevelRow& last = growth.levels.back();
      answer.summary += "; at level " + Text(last.level) + ": ";
      for (std::size_t i = 0; i < last.shown.size(); ++i) {
        answer.summary += (i == 0 ? "" : ", ") + std::string(StatName(kStatKinds[i])) + " " +
                          FormatShown(last.shown[i]);
      }
      answer.summary += ".";
    }
    return answer;
  });
}

}  // namespace kelmora
