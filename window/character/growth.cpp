/*
 * Turns the form's inputs into shown values at a spread of levels and lays them out as a chart.
 * MakeGrowth picks the levels with GrowthLevels, asks ShownAt for each, and records levels with no
 * value as ascending gaps. LayOutGrowth then builds one panel per stat in one or two columns by
 * width. Each panel gets its own scale, ticks, one band outline per gap-free run of levels, the
 * own-level line and the sightings. GrowthSummary gives the chart's words for a screen reader.
 */
#include "window/character/growth.h"

#include <algorithm>
#include <cmath>

#include "window/character/character_wording.h"

namespace kelmora {
namespace {

// A panel's frame, as the page first drew it: room on the left for the value
// ticks and the turned axis words, below for the level ticks and their axis.
constexpr double kPanelHeight = 132;
// The plot is the panel minus these margins: 132 − 20 − 30 = 82 high.
constexpr double kMarginLeft = 64;
constexpr double kMarginRight = 12;
constexpr double kMarginTop = 20;
constexpr double kMarginBottom = 30;

std::string Text(long long n) {
  return std::to_string(n);
}

bool GapBetween(const Growth& growth, int low, int high) {
  // This needs `gaps` sorted. upper_bound finds the first gap above `low`, which must also lie
  // below `high`: with gaps {5}, 4 to 6 is split but 6 to 9 is not.
  const auto gap = std::upper_bound(growth.gaps.begin(), growth.gaps.end(), low);
  return gap != growth.gaps.end() && *gap < high;
}

}  // namespace

std::vector<Int16> GrowthLevels(int first, int last, std::span<const Int16> kept) {
  std::vector<Int16> levels;
  // An empty or reversed span gives no levels. A span that fits gives every level in it.
  const int span = last - first + 1;
  if (span <= 0)
    return levels;
  if (static_cast<std::size_t>(span) <= kMostGrowthLevels) {
    for (int level = first; level <= last; ++level)
      levels.push_back(static_cast<Int16>(level));
    return levels;
  }
  // Evenly spread, the ends included, then the kept ones in the span.
  const std::size_t spread = kMostGrowthLevels - std::min(kept.size(), kMostGrowthLevels / 2);
  for (std::size_t k = 0; k < spread; ++k) {
    // Level k is first + k·(last − first) / (spread − 1), computed in long long. For 1 to 100 with
    // spread 5 this gives 1, 25, 50, 75, 100, so the last step lands on `last`.
    const long long step = static_cast<long long>(k) * (last - first);
    levels.push_back(static_cast<Int16>(first + step / static_cast<long long>(spread - 1)));
  }
  for (const Int16 level : kept) {
    if (level >= first && level <= last)
      levels.push_back(level);
  }
  // Kept levels may repeat spread ones; sorting and unique leave each level once, in ascending
  // order.
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

Growth MakeGrowth(const CalculatorForm& form, std::span<const Int16> kept) {
  Growth growth{ReadInputs(form), kGrowthLastLevel, {}, {}};
  const std::array<StatRange, 4> ranges = CalculateRanges(growth.inputs);
  // The span reaches at least kGrowthLastLevel, and further if the character's own level is
  // higher.
  growth.last_level = std::max<int>(kGrowthLastLevel, growth.inputs.level);
  // The table's levels are the chart's ticks: always among those given.
  std::vector<Int16> marked(kept.begin(), kept.end());
  marked.insert(marked.end(), kTableLevels.begin(), kTableLevels.end());
  marked.push_back(growth.inputs.level);
  for (const Int16 level : GrowthLevels(kGrowthFirstLevel, growth.last_level, marked)) {
    // ShownAt throws where a level shows no value. Because the levels come sorted, gaps are
    // recorded ascending, which GapBetween's search needs.
    try {
      growth.levels.push_back(ShownAt(growth.inputs, ranges, 1, level));
    } catch (const RunTimeError&) {
      growth.gaps.push_back(level);  // no shown value there
    }
  }
  return growth;
}

Answer<Growth> AnswerGrowth(const CalculatorForm& form, std::span<const Int16> kept) {
  return Answering([&] { return MakeGrowth(form, kept); });
}

std::string GrowthSummary(const Growth& growth) {
  std::string summary = "HP, MP, PA and MA shown at each level from " + Text(kGrowthFirstLevel) +
                        " to " + Text(growth.last_level) +
                        ", each stat drawn as a band from its lowest to its highest value";
  if (growth.levels.empty())
    return summary + "; these ranges show no values at those levels.";
  // These are the values at the last level that had a value, which can be below `last_level` if
  // that level was a gap.
  const LevelRow& last = growth.levels.back();
  summary += "; at level " + Text(last.level) + ": ";
  for (std::size_t i = 0; i < last.shown.size(); ++i) {
    summary += (i == 0 ? "" : ", ") + std::string(StatName(kStatKinds[i])) + " " +
               FormatShown(last.shown[i]);
  }
  return summary + ".";
}

GrowthChart LayOutGrowth(const Growth& growth, std::span<const SeenAt> sightings, double width) {
  const CharacterWording& words = kCharacterWording;
  GrowthChart chart;
  chart.summary = GrowthSummary(growth);
  chart.own_level = Text(growth.inputs.level);
  // The width is floored and held at least kChartNarrowest; wide charts get two columns.
  chart.width = std::max(kChartNarrowest, std::floor(width));
  const int columns = chart.width >= kChartTwoColumns ? 2 : 1;
  const double panel_width = chart.width / columns;
  // Rows round up: four stats in two columns give two rows, so the chart is 2·132 + 4 = 268 high.
  const int rows = (static_cast<int>(kStatKinds.size()) + columns - 1) / columns;
  chart.height = rows * kPanelHeight + 4;

  const int first = kGrowthFirstLevel;
  const int last = growth.last_level;
  std::vector<const SeenAt*> marked;
  // Only sightings inside the span are marked.
  for (const SeenAt& seen : sightings) {
    if (seen.level >= first && seen.level <= last)
      marked.push_back(&seen);
  }
  // The level ticks: the Levels table's levels within the span, and its end.
  std::vector<int> ticks;
  for (const Int16 level : kTableLevels) {
    if (level <= last)
      ticks.push_back(level);
  }
  // The span's end always gets a tick, even if the table does not list it.
  if (std::find(ticks.begin(), ticks.end(), last) == ticks.end())
    ticks.push_back(last);

  for (const StatKind stat : kStatKinds) {
    const std::size_t i = StatIndex(stat);
    ChartPanel& panel = chart.panels.emplace_back();
    panel.stat = stat;
    for (const LevelRow& row : growth.levels) {
      panel.levels.push_back(row.level);
      panel.min.push_back(row.shown[i].Min);
      panel.max.push_back(row.shown[i].Max);
    }
    // Panel i sits in column i % columns and row i / columns.
    const double left =
        static_cast<double>(i % static_cast<std::size_t>(columns)) * panel_width + kMarginLeft;
    const double top =
        static_cast<double>(i / static_cast<std::size_t>(columns)) * kPanelHeight + kMarginTop;
    panel.plot = {left, top, panel_width - kMarginLeft - kMarginRight,
                  kPanelHeight - kMarginTop - kMarginBottom};
    const ChartRect& plot = panel.plot;

    // The scale holds the band and the sightings marked on it; 0 alone where neither is.
    std::vector<int> values(panel.min.begin(), panel.min.end());
    values.insert(values.end(), panel.max.begin(), panel.max.end());
    for (const SeenAt* seen : marked)
      values.push_back(seen->values[i]);
    // With no levels and no sightings, 0 stands alone so min_element and max_element have
    // something to read.
    if (values.empty())
      values.push_back(0);
    const int lowest = *std::min_element(values.begin(), values.end());
    const int highest = *std::max_element(values.begin(), values.end());
    // Levels map from `first` at the plot's left edge to `last` at its right. max(1, …) keeps a
    // one-level span from dividing by zero.
    const auto x = [&](int level) {
      return plot.left +
             static_cast<double>(level - first) / std::max(1, last - first) * plot.width;
    };
    // Higher values sit higher on the plot. When all values are equal, max(1, …) puts every point
    // on the plot's bottom edge.
    const auto y = [&](int value) {
      return plot.top + plot.height -
             static_cast<double>(value - lowest) / std::max(1, highest - lowest) * plot.height;
    };

    panel.texts.push_back(
        {ChartTextKind::Title, std::string(StatName(stat)), {left, top - 6}, ChartAnchor::Start});
    // The highest value labels the plot's top and the lowest its bottom, each end-anchored 4 units
    // left of the plot.
    panel.texts.push_back(
        {ChartTextKind::ValueTick, Text(highest), {left - 4, top + 4}, ChartAnchor::End});
    panel.texts.push_back(
        {ChartTextKind::ValueTick, Text(lowest), {left - 4, top + plot.height}, ChartAnchor::End});
    for (const int level : ticks) {
      panel.texts.push_back({ChartTextKind::LevelTick,
                             Text(level),
                             {x(level), top + plot.height + 13},
                             ChartAnchor::Middle});
    }
    panel.texts.push_back({ChartTextKind::LevelAxis,
                           std::string(words.chart_level_axis),
                           {left + plot.width / 2, top + plot.height + 26},
                           ChartAnchor::Middle});
    panel.texts.push_back({ChartTextKind::ValueAxis,
                           std::string(words.chart_value_axis),
                           {left - 42, top + plot.height / 2},
                           ChartAnchor::Middle,
                           true});

    // One outline per run of levels with no gap between them.
    std::size_t start = 0;
    // A run ends at the last level or where a gap lies between neighbours. Its outline goes along
    // the maxima left to right and back along the minima right to left, closing the band. Levels
    // 1, 2, 3 with a gap between 2 and 3 give the outlines {1, 2} and {3}.
    for (std::size_t k = 1; k <= panel.levels.size(); ++k) {
      if (k < panel.levels.size() && !GapBetween(growth, panel.levels[k - 1], panel.levels[k]))
        continue;
      std::vector<ChartPoint>& outline = panel.outlines.emplace_back();
      for (std::size_t j = start; j < k; ++j)
        outline.push_back({x(panel.levels[j]), y(panel.max[j])});
      for (std::size_t j = k; j-- > start;)
        outline.push_back({x(panel.levels[j]), y(panel.min[j])});
      start = k;
    }

    const int own = growth.inputs.level;
    // Every panel gets the own-level line. Only the first panel gets its words, on whichever half
    // of the plot has more room.
    if (own >= first && own <= last) {
      panel.own_level_x = x(own);
      if (i == 0) {
        // Beside the line, on the side with room.
        const bool right = x(own) < left + plot.width / 2;
        panel.texts.push_back({ChartTextKind::OwnLevel,
                               std::string(words.chart_own_level),
                               {right ? x(own) + 4 : x(own) - 4, top + 11},
                               right ? ChartAnchor::Start : ChartAnchor::End});
      }
    }
    // Each sighting becomes a point at its level and value, with both as texts.
    for (const SeenAt* seen : marked) {
      panel.sightings.push_back(
          {{x(seen->level), y(seen->values[i])}, Text(seen->level), Text(seen->values[i])});
    }
  }
  return chart;
}

}  // namespace kelmora
