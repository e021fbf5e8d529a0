// What the Levels section holds between a front end's events: levels added
// once each and up to the limit, a bad one failing at the box for a new
// level; sightings up to the limit, and removing one moving the later ones
// up; and the texts of a table row and a narrowed box.
#include "window/levels/levels_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/golden.h"

namespace kelmora {
namespace {

const std::map<std::string, std::string> kLevels = golden::LoadLevels();

TEST(LevelsSessionTest, LevelsAreAddedOnceEachUpToTheLimit) {
  LevelsSession session;
  EXPECT_FALSE(session.AddLevel(" 4.5e1 ").has_value());
  EXPECT_FALSE(session.AddLevel("045").has_value());  // the same level again
  EXPECT_EQ(session.added_levels(), std::vector<std::string>{"45"});
  const auto failure = session.AddLevel("4x");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->box_to_fix, kLevels.at("level to add box"));
  EXPECT_EQ(failure->place_words, kLevels.at("level to show"));
  const std::size_t most = std::stoul(kLevels.at("most added levels"));
  for (std::size_t i = 1; i < most + 3; ++i)
    EXPECT_FALSE(session.AddLevel(std::to_string(100 + i)).has_value());
  EXPECT_EQ(session.added_levels().size(), most);
  EXPECT_FALSE(session.CanAddLevel());
  session.RemoveLevel(0);
  EXPECT_EQ(session.added_levels().front(), "101");
  EXPECT_TRUE(session.CanAddLevel());
  session.RemoveLevel(99);  // none such: nothing happens
  EXPECT_EQ(session.added_levels().size(), most - 1);
}

TEST(LevelsSessionTest, SightingsUpToTheLimitAndRemovingOneMovesTheLaterOnesUp) {
  LevelsSession session;
  const std::size_t most = std::stoul(kLevels.at("most sightings"));
  for (std::size_t n = 2; n <= most + 1; ++n)
    EXPECT_EQ(session.AddSighting(), n);
  EXPECT_FALSE(session.AddSighting().has_value());
  EXPECT_FALSE(session.CanAddSighting());

  std::vector<Sighting> typed;
  for (std::size_t n = 2; n <= most + 1; ++n)
    typed.push_back({std::to_string(n), {"a", "b", "c", std::to_string(n)}});
  const std::vector<Sighting> left = session.RemoveSighting(3, typed);
  ASSERT_EQ(left.size(), most - 1);
  EXPECT_EQ(session.sightings(), most - 1);
  EXPECT_EQ(left[0].level, "2");
  EXPECT_EQ(left[1].level, "4");  // sighting 4 is sighting 3 now
  EXPECT_EQ(left[1].values[3], "4");
  // Sighting 1 is the window's: it cannot go.
  EXPECT_EQ(session.RemoveSighting(1, left).size(), left.size());
  EXPECT_EQ(session.sightings(), most - 1);
}

TEST(LevelsSessionTest, NothingToShowBeforeACalculate) {
  LevelsSession session;
  EXPECT_FALSE(session.Table().has_value());
  EXPECT_FALSE(session.Narrowing({}).has_value());
  session.Calculated(MemoryForm());
  ASSERT_TRUE(session.Table().has_value());
  EXPECT_TRUE(std::holds_alternative<LevelTableAnswer>(*session.Table()));
}

TEST(LevelsSessionTest, ARowThatShowsNothingSaysWhyInItsFirstStatsCell) {
  LevelsSession session;
  session.Calculated(MemoryForm());
  ASSERT_FALSE(session.AddLevel("30000").has_value());
  const LevelTableAnswer table = std::get<LevelTableAnswer>(*session.Table());
  const TableRowAnswer& last = table.rows.back();
  ASSERT_TRUE(last.error.has_value());
  EXPECT_EQ(RowCells(last), (std::array<std::string, 5>{"30000", last.error->message, "", "", ""}));
  const TableRowAnswer& own = table.rows[table.rows.size() - 2];
  EXPECT_EQ(RowCells(own)[0], golden::Filled(kLevels.at("own level"), {{"level", "99"}}));
  EXPECT_EQ(RowCells(own)[1], "487");
}

TEST(LevelsSessionTest, ANarrowedBoxHoldsTheRangeOrWhyTheSightingsDisagree) {
  NarrowedAnswer range;
  range.display = "1 \xE2\x80\xA6 2";
  EXPECT_EQ(NarrowedText(range), "1 \xE2\x80\xA6 2");
  NarrowedAnswer conflict;
  conflict.message = "The sightings 1 and 2 disagree on HP";
  EXPECT_EQ(NarrowedText(conflict), *conflict.message);
}

}  // namespace
}  // namespace kelmora
