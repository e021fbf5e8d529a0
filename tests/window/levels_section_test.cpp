// The Levels section every front end shows, from the shared place: its words,
// spoken names and limits against the tests' own table, and its desktop
// layout for every number of added levels and sightings it allows: below the
// design, in reading order, nothing overlapping, everything inside the pane.
#include "window/levels/levels_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "window/command/answers.h"

namespace kelmora {
namespace {

const std::map<std::string, std::string> kLevels = golden::LoadLevels();

std::string Golden(const std::string& key) {
  return kLevels.at(key);
}

std::vector<std::string> AddedLevels(std::size_t count) {
  std::vector<std::string> levels;
  for (std::size_t i = 0; i < count; ++i)
    levels.push_back(std::to_string(5 + i));
  return levels;
}

const SectionControl* Named(const PaneLayout& layout, const std::string& name) {
  const auto it = std::find_if(layout.controls.begin(), layout.controls.end(),
                               [&](const SectionControl& c) { return c.name == name; });
  return it == layout.controls.end() ? nullptr : &*it;
}

TEST(LevelsSectionTest, WordsAndLimitsAreTheGoldenOnes) {
  EXPECT_EQ(kMaxAddedLevels, std::stoul(Golden("most added levels")));
  EXPECT_EQ(kMaxSightings, std::stoul(Golden("most sightings")));
  EXPECT_EQ(kLevelBoxLength, std::stoi(golden::Items(Golden("sighting box limits")).front()));
  EXPECT_EQ(LevelsToggle().spoken, Golden("toggle"));
  EXPECT_EQ(RemoveLevelName("45"), golden::Filled(Golden("remove level"), {{"level", "45"}}));
  for (std::size_t n = 2; n <= 1 + kMaxSightings; ++n) {
    const std::map<std::string, std::string> number = {{"n", std::to_string(n)}};
    EXPECT_EQ(RemoveSightingName(n), golden::Filled(Golden("remove sighting spoken"), number));
    EXPECT_EQ(SightingHeading(n), golden::Filled(Golden("sighting heading"), number));
    EXPECT_EQ(SightingRangesName(n), golden::Filled(Golden("sighting ranges"), number));
  }
  EXPECT_EQ(SightingHeading(1), Golden("window sighting"));
  const std::vector<std::string> narrowed = golden::Items(Golden("narrowed boxes"));
  for (const StatKind stat : kStatKinds)
    EXPECT_EQ(NarrowedName(stat), narrowed.at(StatIndex(stat)));
}

TEST(LevelsSectionTest, TheDesktopWindowGrowsBelowTheDesignByTheStripAndThePane) {
  const SectionControl toggle = LevelsToggle();
  EXPECT_GE(toggle.top, kClientHeightTwips);
  EXPECT_LE(toggle.top + toggle.height, kPaneTop);
  EXPECT_EQ(ClientHeightTwips(false), kPaneTop);
  EXPECT_EQ(ClientHeightTwips(true), kPaneTop + kPaneHeight);
  EXPECT_LT(kPaneContentWidth, kClientWidthTwips);
}

// Every layout the section can take, by added levels and further sightings.
class PaneLayoutTest : public testing::TestWithParam<std::pair<std::size_t, std::size_t>> {};

TEST_P(PaneLayoutTest, HasEveryControlOnceInReadingOrderWithoutOverlap) {
  const auto [levels, sightings] = GetParam();
  const std::vector<std::string> added = AddedLevels(levels);
  const PaneLayout layout = LayOutLevelsPane(added, sightings);

  std::set<std::string> names;
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const SectionControl& c = layout.controls[i];
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(names.insert(c.name).second) << "twice";
    EXPECT_GE(c.left, 0);
    EXPECT_LE(c.left + c.width, kPaneContentWidth);
    EXPECT_GE(c.top, 0);
    EXPECT_LE(c.top + c.height, layout.content_height);
    for (std::size_t j = 0; j < i; ++j) {
      const SectionControl& d = layout.controls[j];
      const bool apart = c.left >= d.left + d.width || d.left >= c.left + c.width ||
                         c.top >= d.top + d.height || d.top >= c.top + c.height;
      EXPECT_TRUE(apart) << "overlaps " << d.name;
      // Reading order: a later control starts lower, or on the same line further right.
      EXPECT_TRUE(c.top > d.top + d.height / 2 ||
                  (c.top < d.top + d.height && c.left >= d.left + d.width))
          << "read before " << d.name;
    }
  }

  // The table, the box for a level and the buttons, with their spoken names.
  EXPECT_EQ(Named(layout, "tbl_levels")->spoken, Golden("table"));
  const SectionControl* entry = Named(layout, Golden("level to add box"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->spoken, Golden("level to add"));
  EXPECT_EQ(entry->max_length, std::stoi(golden::Items(Golden("sighting box limits")).front()));
  EXPECT_EQ(Named(layout, "btn_addlevel")->caption, Golden("add level"));
  EXPECT_EQ(Named(layout, "btn_addsighting")->caption, Golden("add sighting"));
  for (std::size_t i = 0; i < levels; ++i) {
    const SectionControl* remove = Named(layout, "btn_removelevel[" + std::to_string(i + 1) + "]");
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->spoken, golden::Filled(Golden("remove level"), {{"level", added[i]}}));
  }
  EXPECT_EQ(Named(layout, "btn_removelevel[" + std::to_string(levels + 1) + "]"), nullptr);

  // Each sighting's boxes, by the names the messages give their places.
  const std::vector<std::string> box_names = golden::Items(Golden("sighting box names"));
  const std::vector<std::string> spoken = golden::Items(Golden("sighting boxes"));
  const std::vector<std::string> limits = golden::Items(Golden("sighting box limits"));
  EXPECT_EQ(Named(layout, "sightings[1]/ranges")->spoken,
            golden::Filled(Golden("sighting ranges"), {{"n", "1"}}));
  for (std::size_t n = 2; n <= 2 + sightings; ++n) {
    const std::map<std::string, std::string> number = {{"n", std::to_string(n)}};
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
    const SectionControl* box = Named(layout, NarrowedBox(stat));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->spoken, narrowed[StatIndex(stat)]);
    EXPECT_EQ(box->kind, SectionKind::ResultBox);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PaneLayoutTest,
    testing::Values(std::pair<std::size_t, std::size_t>{0, 0},
                    std::pair<std::size_t, std::size_t>{1, 1},
                    std::pair<std::size_t, std::size_t>{4, 2},
                    std::pair<std::size_t, std::size_t>{5, 3},
                    std::pair<std::size_t, std::size_t>{kMaxAddedLevels, kMaxSightings}),
    [](const testing::TestParamInfo<std::pair<std::size_t, std::size_t>>& test) {
      return "Levels" + std::to_string(test.param.first) + "Sightings" +
             std::to_string(test.param.second);
    });

TEST(LevelsSectionTest, TheOwnLevelsRowAndASightingsRangesAreWordedOnce) {
  MemoryForm form;
  const auto table = AnswerLevelTable(form, {});
  ASSERT_TRUE(std::holds_alternative<LevelTableAnswer>(table));
  for (const TableRowAnswer& row : std::get<LevelTableAnswer>(table).rows) {
    EXPECT_EQ(row.heading,
              row.own ? golden::Filled(Golden("own level"), {{"level", row.level}}) : row.level);
  }
  const auto narrowing = AnswerNarrow(form, {});
  ASSERT_TRUE(std::holds_alternative<NarrowingAnswer>(narrowing));
  EXPECT_EQ(std::get<NarrowingAnswer>(narrowing).sightings[0].summary,
            "HP 621423 \xE2\x80\xA6 622700; MP 134912 \xE2\x80\xA6 138538; PA 97790 \xE2\x80\xA6 "
            "102234; MA 97344 \xE2\x80\xA6 98663");
}

}  // namespace
}  // namespace kelmora
