// The growth's levels and its chart as every front end draws it: every level
// of a short span, at most as many as a chart can show of a long one with its
// ends and the levels asked for; each band an outline per run of levels with
// no gap, inside its plot, the window's level and each sighting marked where
// they lie; the words placed, and the panels side by side from a width on.
#include "window/character/growth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/named_field.h"

namespace kelmora {
namespace {

struct SpanCase {
  const char* name;
  int last;
  std::vector<Int16> kept;
};

class GrowthLevelsTest : public testing::TestWithParam<SpanCase> {};

TEST_P(GrowthLevelsTest, EveryLevelOfAShortSpanAndAtMostTheMostOfALongOne) {
  const SpanCase& c = GetParam();
  const std::vector<Int16> levels = GrowthLevels(1, c.last, c.kept);
  ASSERT_FALSE(levels.empty());
  EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
  EXPECT_EQ(std::adjacent_find(levels.begin(), levels.end()), levels.end());
  EXPECT_EQ(levels.front(), 1);
  EXPECT_EQ(levels.back(), c.last);
  if (c.last <= static_cast<int>(kMostGrowthLevels)) {
    EXPECT_EQ(levels.size(), static_cast<std::size_t>(c.last)) << "every level";
  } else {
    EXPECT_LE(levels.size(), kMostGrowthLevels);
  }
  for (const Int16 level : c.kept) {
    if (level >= 1 && level <= c.last) {
      EXPECT_TRUE(std::binary_search(levels.begin(), levels.end(), level)) << level;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spans, GrowthLevelsTest,
    testing::Values(SpanCase{"Ninetynine", 99, {}}, SpanCase{"TheMostExactly", 256, {3}},
                    SpanCase{"OneMore", 257, {200, 201}},
                    SpanCase{"ThreeDigits", 999, {45, 120, 998, 1000}},
                    SpanCase{"TheLevelBoxsMost", 30000, {1, 10, 20, 99, 12345, 29999}},
                    SpanCase{"TheTop", 32767, {32766}}),
    [](const testing::TestParamInfo<SpanCase>& test) { return std::string(test.param.name); });

MemoryForm Window(const std::vector<std::pair<std::string, std::string>>& edits) {
  MemoryForm form;
  for (const auto& [name, text] : edits)
    form.setText(NamedField(name), text);
  return form;
}

void ExpectInside(const ChartPoint& point, const ChartRect& plot) {
  EXPECT_GE(point.x, plot.left - 1e-9);
  EXPECT_LE(point.x, plot.left + plot.width + 1e-9);
  EXPECT_GE(point.y, plot.top - 1e-9);
  EXPECT_LE(point.y, plot.top + plot.height + 1e-9);
}

TEST(GrowthChartTest, BandsLieInTheirPlotsAndTheMarksWhereTheyBelong) {
  const Growth growth = MakeGrowth(Window({{"txt_level", "60"}}));
  const std::vector<SeenAt> seen = {{50, {264, 95, 52, 530}}, {200, {1, 1, 1, 1}}};
  const GrowthChart chart = LayOutGrowth(growth, seen, 800);
  EXPECT_EQ(chart.width, 800);
  ASSERT_EQ(chart.panels.size(), 4u);
  EXPECT_EQ(chart.panels[0].plot.top, chart.panels[1].plot.top) << "two to a row";
  EXPECT_LT(chart.panels[1].plot.top, chart.panels[2].plot.top);
  for (const ChartPanel& panel : chart.panels) {
    SCOPED_TRACE(std::string(StatName(panel.stat)));
    ASSERT_EQ(panel.outlines.size(), 1u) << "no gap in the defaults' growth";
    EXPECT_EQ(panel.outlines[0].size(), 2 * panel.levels.size());
    for (const ChartPoint& point : panel.outlines[0])
      ExpectInside(point, panel.plot);
    ASSERT_TRUE(panel.own_level_x);
    EXPECT_NEAR(*panel.own_level_x, panel.plot.left + (60.0 - 1) / (99 - 1) * panel.plot.width,
                1e-9);
    ASSERT_EQ(panel.sightings.size(), 1u) << "the sighting past the span is not marked";
    EXPECT_EQ(panel.sightings[0].level, "50");
    EXPECT_EQ(panel.sightings[0].value, std::to_string(seen[0].values[StatIndex(panel.stat)]));
    ExpectInside(panel.sightings[0].at, panel.plot);
    const auto title = std::find_if(panel.texts.begin(), panel.texts.end(), [](const ChartText& t) {
      return t.kind == ChartTextKind::Title;
    });
    ASSERT_NE(title, panel.texts.end());
    EXPECT_EQ(title->text, StatName(panel.stat));
  }
  const auto own =
      std::count_if(chart.panels[0].texts.begin(), chart.panels[0].texts.end(),
                    [](const ChartText& t) { return t.kind == ChartTextKind::OwnLevel; });
  EXPECT_EQ(own, 1);
}

TEST(GrowthChartTest, ANarrowFrameTakesOnePanelToARowAndNoLessThanTheNarrowest) {
  const Growth growth = MakeGrowth(MemoryForm());
  const GrowthChart narrow = LayOutGrowth(growth, {}, 100);
  EXPECT_EQ(narrow.width, kChartNarrowest);
  EXPECT_LT(narrow.panels[0].plot.top, narrow.panels[1].plot.top);
  EXPECT_GT(narrow.height, LayOutGrowth(growth, {}, kChartTwoColumns).height);
}

// A high HP at level 1 is more than the high levels can show: the bands end
// where the gap begins.
TEST(GrowthChartTest, TheBandsEndWhereTheLevelsShowNothing) {
  const Growth growth = MakeGrowth(Window({{"txt_hpval", "3000"}, {"txt_level", "1"}}));
  ASSERT_FALSE(growth.gaps.empty());
  ASSERT_FALSE(growth.levels.empty());
  EXPECT_EQ(growth.levels.front().level, 1);
  EXPECT_EQ(growth.gaps.front(), growth.levels.back().level + 1);
  EXPECT_EQ(growth.gaps.back(), 99);
  const GrowthChart chart = LayOutGrowth(growth, {}, 600);
  for (const ChartPanel& panel : chart.panels) {
    ASSERT_EQ(panel.outlines.size(), 1u);
    EXPECT_EQ(panel.outlines[0].size(), 2 * growth.levels.size());
  }
}

}  // namespace
}  // namespace kelmora
