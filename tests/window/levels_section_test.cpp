// The Levels section every front end shows, from the shared place: its words,
// spoken names and limits against the tests' own table, and its desktop
// layout for every number of added levels and sightings it allows: below the
// design, in reading order, nothing overlapping, everything inside the pane,
// a conflict's words given the lines they need.
#include "window/levels/levels_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/golden.h"

namespace kelmora {
namespace {

// Shared golden table; at throws on a missing key.
const std::map<std::string, std::string> kLevels = golden::LoadLevels();

// Shorthand that throws std::out_of_range when the key is missing.
std::string Golden(const std::string& key) {
  return kLevels.at(key);
}

// Returns "5", "6" and so on, one per count, and none for 0. The texts are distinct so each remove
// button's caption can be matched to its own level.
std::vector<std::string> AddedLevels(std::size_t count) {
  std::vector<std::string> levels;
  for (std::size_t i = 0; i < count; ++i)
    levels.push_back(std::to_string(5 + i));
  return levels;
}

// Matches on ControlName(c.id) and returns null when the name is absent, so callers can assert
// absence, for example of the remove button after the last added level.
const SectionControl* Named(const PaneLayout& layout, const std::string& name) {
  const auto it = std::find_if(layout.controls.begin(), layout.controls.end(),
                               [&](const SectionControl& c) { return ControlName(c.id) == name; });
  return it == layout.controls.end() ? nullptr : &*it;
}

TEST(LevelsSectionTest, WordsAndLimitsAreTheGoldenOnes) {
  // The limits are tied to the golden table, so changing a constant without changing the table
  // fails here.
  EXPECT_EQ(kMaxAddedLevels, std::stoul(Golden("most added levels")));
  EXPECT_EQ(kMaxSightings, std::stoul(Golden("most sightings")));
  // The level box length is the first golden "sighting box limits" item, which is also the add
  // box's limit checked below.
  EXPECT_EQ(kLevelBoxLength, std::stoi(golden::Items(Golden("sighting box limits")).front()));
  EXPECT_EQ(Toggles().front().caption, Golden("toggle"));
  EXPECT_EQ(RemoveLevelName("45"), golden::Filled(Golden("remove level"), {{"level", "45"}}));
  // The messages are checked against the literals "16" and "8", not the constants. Changing
  // kMaxAddedLevels or kMaxSightings therefore also requires changing these two lines.
  EXPECT_EQ(LevelsFullMessage(), golden::Filled(Golden("levels full"), {{"most", "16"}}));
  EXPECT_EQ(SightingsFullMessage(), golden::Filled(Golden("sightings full"), {{"most", "8"}}));
  // User sightings are numbered from 2 to 1 + kMaxSightings. Each one needs a spoken remove name,
  // a heading, and a range name for every stat.
  for (std::size_t n = 2; n <= 1 + kMaxSightings; ++n) {
    const std::map<std::string, std::string> number = {{"n", std::to_string(n)}};
    EXPECT_EQ(RemoveSightingName(n), golden::Filled(Golden("remove sighting spoken"), number));
    EXPECT_EQ(SightingHeading(n), golden::Filled(Golden("sighting heading"), number));
    for (const StatKind stat : kStatKinds) {
      EXPECT_EQ(SightingRangeName(n, stat),
                golden::Filled(Golden("sighting range"),
                               {{"n", std::to_string(n)}, {"stat", std::string(StatName(stat))}}));
    }
  }
  // Sighting 1 is the window's own and takes its own fixed heading, not the numbered template.
  EXPECT_EQ(SightingHeading(1), Golden("window sighting"));
  const std::vector<std::string> narrowed = golden::Items(Golden("narrowed boxes"));
  // The golden narrowed names are indexed by StatIndex, so that list must keep the stat order.
  for (const StatKind stat : kStatKinds)
    EXPECT_EQ(NarrowedName(stat), narrowed.at(StatIndex(stat)));
}

TEST(LevelsSectionTest, TheDesktopWindowGrowsBelowTheDesignByTheStripAndThePane) {
  // Each toggle sits in the strip between the design's client bottom and kPaneTop, and within the
  // client width.
  for (const SectionControl& toggle : Toggles()) {
    EXPECT_GE(toggle.top, kClientHeightTwips);
    EXPECT_LE(toggle.top + toggle.height, kPaneTop);
    EXPECT_LE(toggle.left + toggle.width, kClientWidthTwips);
  }
  // The client height is kPaneTop with false and grows by exactly kPaneHeight with true.
  EXPECT_EQ(ClientHeightTwips(false), kPaneTop);
  EXPECT_EQ(ClientHeightTwips(true), kPaneTop + kPaneHeight);
  EXPECT_LT(kPaneContentWidth, kClientWidthTwips);
}

struct LayoutCase {
  // Number of added levels; the layout's remove buttons are numbered 1 to this count.
  std::size_t levels;
  // Number of further sightings beyond the window's. Sightings 2 to 1 + this count have boxes, and
  // sighting 2 + this count must have none.
  std::size_t sightings;
  // One flag per stat, indexed by StatIndex. A true flag asks for room for that stat's conflict
  // words.
  std::array<bool, 4> conflicts;
};

// Every layout the section can take, by added levels, further sightings and conflicts.
class PaneLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(PaneLayoutTest, HasEveryControlOnceInReadingOrderWithoutOverlap) {
  const auto [levels, sightings, conflicts] = GetParam();
  const std::vector<std::string> added = AddedLevels(levels);
  // The last field, 300, comes back below as the chart's height times 15.
  const PaneLayout layout = LayOutLevels({added, sightings, conflicts, 300});

  std::set<std::string> names;
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const SectionControl& c = layout.controls[i];
    SCOPED_TRACE(ControlName(c.id));
    // insert returns false for a name already seen, which catches a control laid out twice.
    EXPECT_TRUE(names.insert(ControlName(c.id)).second) << "twice";
    EXPECT_GE(c.left, 0);
    EXPECT_LE(c.left + c.width, kPaneContentWidth);
    EXPECT_GE(c.top, 0);
    EXPECT_LE(c.top + c.height, layout.content_height);
    // Each control is compared with every earlier one. Two boxes are apart when one lies wholly to
    // one side of the other; touching edges count as apart. For reading order, say d has top 0 and
    // height 300: c counts as lower once its top is past 150. Otherwise c must start above 300 and
    // at or right of d's right edge.
    for (std::size_t j = 0; j < i; ++j) {
      const SectionControl& d = layout.controls[j];
      const bool apart = c.left >= d.left + d.width || d.left >= c.left + c.width ||
                         c.top >= d.top + d.height || d.top >= c.top + c.height;
      EXPECT_TRUE(apart) << "overlaps " << ControlName(d.id);
      // Reading order: a later control starts lower, or on the same line further right.
      EXPECT_TRUE(c.top > d.top + d.height / 2 ||
                  (c.top < d.top + d.height && c.left >= d.left + d.width))
          << "read before " << ControlName(d.id);
    }
  }

  // The table, the chart, the box for a level and the buttons, with their spoken names.
  EXPECT_EQ(Named(layout, "tbl_levels")->spoken, Golden("table"));
  // The 300 passed in comes back multiplied by 15.
  EXPECT_EQ(Named(layout, "img_growth")->height, 300 * 15);
  // Looked up by its golden name and asserted present before any field is read.
  const SectionControl* entry = Named(layout, Golden("level to add box"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->spoken, Golden("level to add"));
  EXPECT_EQ(entry->max_length, std::stoi(golden::Items(Golden("sighting box limits")).front()));
  EXPECT_EQ(Named(layout, "btn_addlevel")->caption, Golden("add level"));
  EXPECT_EQ(Named(layout, "btn_addsighting")->caption, Golden("add sighting"));
  // Remove buttons are numbered from 1 in the order the levels were added, and each caption names
  // its own level.
  for (std::size_t i = 0; i < levels; ++i) {
    const SectionControl* remove = Named(layout, "btn_removelevel[" + std::to_string(i + 1) + "]");
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->caption, golden::Filled(Golden("remove level"), {{"level", added[i]}}));
  }
  // The number one past the last added level must have no button.
  EXPECT_EQ(Named(layout, "btn_removelevel[" + std::to_string(levels + 1) + "]"), nullptr);

  // Each sighting's boxes, by the names the messages give their places, and
  // its ranges, a stat to a line.
  const std::vector<std::string> box_names = golden::Items(Golden("sighting box names"));
  const std::vector<std::string> spoken = golden::Items(Golden("sighting boxes"));
  const std::vector<std::string> limits = golden::Items(Golden("sighting box limits"));
  const std::vector<std::string> range_names = golden::Items(Golden("sighting range names"));
  // n covers the window's sighting 1, the further sightings, and one extra number that must have
  // nothing. For example, with 2 further sightings, 1 to 3 have ranges, 2 and 3 have boxes, and 4
  // has neither.
  for (std::size_t n = 1; n <= 2 + sightings; ++n) {
    const std::map<std::string, std::string> number = {{"n", std::to_string(n)}};
    for (std::size_t stat = 0; stat < range_names.size(); ++stat) {
      const SectionControl* range = Named(layout, golden::Filled(range_names[stat], number));
      if (n == 2 + sightings) {
        EXPECT_EQ(range, nullptr);
        continue;
      }
      ASSERT_NE(range, nullptr);
      EXPECT_EQ(range->kind, SectionKind::ResultBox);
      // Every range box must be at least three quarters of the section width.
      EXPECT_GE(range->width, kSectionWidth * 3 / 4) << "room for any range";
    }
    // Sighting 1 has ranges but no boxes of its own here; its values come from the window.
    if (n == 1)
      continue;
    for (std::size_t i = 0; i < box_names.size(); ++i) {
      const SectionControl* box = Named(layout, golden::Filled(box_names[i], number));
      if (n == 2 + sightings) {
        EXPECT_EQ(box, nullptr) << "one sighting too many";
        continue;
      }
      ASSERT_NE(box, nullptr) << golden::Filled(box_names[i], number);
      EXPECT_EQ(box->spoken, golden::Filled(spoken[i], number));
      EXPECT_EQ(box->max_length, std::stoi(limits[i]));
      EXPECT_EQ(box->kind, SectionKind::InputBox);
    }
  }
  const std::vector<std::string> narrowed = golden::Items(Golden("narrowed boxes"));
  for (const StatKind stat : kStatKinds) {
    const SectionControl* box =
        Named(layout, golden::Items(Golden("narrowed box names")).at(StatIndex(stat)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->spoken, narrowed[StatIndex(stat)]);
    EXPECT_EQ(box->kind, SectionKind::ResultText);
    // A conflict's words wrap over the lines the longest of them needs.
    const bool conflict = conflicts[StatIndex(stat)];
    // 1400 is the dividing height: a stat flagged as a conflict gets a box at least that tall, and
    // every other stat gets a shorter one.
    EXPECT_EQ(box->height >= 1400, conflict) << "height " << box->height;
  }
}

// Covers no additions, small counts, and both limits at once, with several conflict patterns.
INSTANTIATE_TEST_SUITE_P(
    Counts, PaneLayoutTest,
    testing::Values(LayoutCase{0, 0, {}}, LayoutCase{1, 1, {false, true, false, false}},
                    LayoutCase{4, 2, {true, true, true, true}}, LayoutCase{5, 3, {}},
                    LayoutCase{kMaxAddedLevels, kMaxSightings, {false, false, true, false}}),
    [](const testing::TestParamInfo<LayoutCase>& test) {
      // The flags become digits in StatIndex order. For example, {1, 1, {false, true, false,
      // false}} is named Levels1Sightings1Conflicts0100, which is unique and a valid identifier.
      std::string conflicts;
      for (const bool c : test.param.conflicts)
        conflicts += c ? "1" : "0";
      return "Levels" + std::to_string(test.param.levels) + "Sightings" +
             std::to_string(test.param.sightings) + "Conflicts" + conflicts;
    });

}  // namespace
}  // namespace kelmora
