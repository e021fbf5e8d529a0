// A character's growth: each stat's range of shown values from level 1 on,
// as numbers (every one computed by the rules, none interpolated), and the
// chart every front end draws of them: its bands, marks, ticks and words
// placed once here, in device-independent pixels, and only drawn by a page
// (SVG), the Qt window (QPainter) or the Win32 window (GDI).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "window/command/failure.h"
#include "window/levels/levels.h"

namespace kelmora {

// The levels a growth spans: 1 to 99, or to the window's level where that is higher.
inline constexpr Int16 kGrowthFirstLevel = 1;
inline constexpr Int16 kGrowthLastLevel = 99;
// The most levels a growth computes. A longer span is given at levels spread
// evenly across it, always with its ends and the levels it is asked to keep:
// no chart has the room to show more, and each level costs the same.
inline constexpr std::size_t kMostGrowthLevels = 256;

// Each stat's range shown at the levels of the span (every level, or as
// kMostGrowthLevels says), ascending. A level at which some range end has no
// shown value is left out: the chart has a gap there, as the Levels table
// has an error row. The Levels table's levels, the window's own and `kept`
// (added levels, the sightings') are given wherever they lie in the span.
struct Growth {
  CalculatorInputs inputs;
  int last_level = kGrowthLastLevel;  // the span's end
  std::vector<LevelRow> levels;
  std::vector<Int16> gaps;  // the levels computed that show nothing, ascending
};
Growth MakeGrowth(const CalculatorForm& form, std::span<const Int16> kept = {});

// The levels of a span from `first` to `last` a growth computes: all of them,
// or kMostGrowthLevels spread evenly with the ends and the `kept` ones in it.
std::vector<Int16> GrowthLevels(int first, int last, std::span<const Int16> kept);

// --- The chart --------------------------------------------------------------

struct ChartPoint {
  double x = 0;
  double y = 0;
  bool operator==(const ChartPoint&) const = default;
};
struct ChartRect {
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ChartRect&) const = default;
};

enum class ChartTextKind { Title, LevelTick, ValueTick, LevelAxis, ValueAxis, OwnLevel };
enum class ChartAnchor { Start, Middle, End };

// A word or number placed: x at its anchor, y at its baseline (a value
// tick's y is its middle; a vertical one is turned a quarter left about its point).
struct ChartText {
  ChartTextKind kind;
  std::string text;
  ChartPoint at;
  ChartAnchor anchor = ChartAnchor::Start;
  bool vertical = false;
};

// A sighting marked on a panel: its level and the value it saw.
struct ChartMark {
  ChartPoint at;
  std::string level;
  std::string value;
};

struct ChartPanel {
  StatKind stat;
  ChartRect plot;
  std::vector<ChartText> texts;
  // The band, one closed outline per run of levels without a gap: along the
  // maxima, back along the minima.
  std::vector<std::vector<ChartPoint>> outlines;
  std::optional<double> own_level_x;  // the window's level, a line across the plot
  std::vector<ChartMark> sightings;
  // The numbers drawn, for tools and tests: levels and each end.
  std::vector<int> levels, min, max;
};

struct GrowthChart {
  double width = 0, height = 0;
  double mark_radius = 4;          // a sighting's mark
  std::string own_level;           // the window's level
  std::vector<ChartPanel> panels;  // HP, MP, PA, MA
  std::string summary;             // the chart in one sentence, its text alternative
};

// The text size every word of the chart is placed for, in device-independent pixels.
inline constexpr double kChartFontPixels = 12;
// The narrowest a chart is laid out: narrower frames scroll.
inline constexpr double kChartNarrowest = 240;
// From this width on, two panels to a row.
inline constexpr double kChartTwoColumns = 520;

// A further sighting as the chart marks it: its level and four shown values.
struct SeenAt {
  Int16 level;
  std::array<Int16, 4> values;
};

// The chart of `growth` in a frame `width` wide, the sightings within its
// span marked, each panel on a scale that holds its band and its marks.
GrowthChart LayOutGrowth(const Growth& growth, std::span<const SeenAt> sightings, double width);

// The growth of the form's inputs, or the failure of its Calculate.
Answer<Growth> AnswerGrowth(const CalculatorForm& form, std::span<const Int16> kept = {});

// What the chart shows in one sentence: "HP, MP, PA and MA shown at each level
// from 1 to 99, each stat drawn as a band …; at level 99: HP 487, …".
std::string GrowthSummary(const Growth& growth);

}  // namespace kelmora
