// What the Levels section holds between a front end's events: levels added
// once each and up to the limit, a bad one or one too many failing at the
// box for a new level; sightings up to the limit, and removing one.
#include "window/levels/levels_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/named_field.h"

namespace kelmora {
namespace {

// Shared golden table; at throws on a missing key.
const std::map<std::string, std::string> kLevels = golden::LoadLevels();

// A Failure is reported as a test failure with its message, so the output shows why a level was
// refused. Otherwise it returns true only when the outcome equals expected, which defaults to New.
bool Added(const std::variant<LevelsSession::Added, Failure>& added,
           LevelsSession::Added expected = LevelsSession::Added::New) {
  if (const auto* failure = std::get_if<Failure>(&added)) {
    ADD_FAILURE() << failure->message;
    return false;
  }
  return std::get<LevelsSession::Added>(added) == expected;
}

// The mirror of Added. It returns the failure, or records "added" and returns a
// default-constructed Failure for the later checks to compare.
Failure Refused(const std::variant<LevelsSession::Added, Failure>& added) {
  if (const auto* failure = std::get_if<Failure>(&added))
    return *failure;
  ADD_FAILURE() << "added";
  return {};
}

TEST(LevelsSessionTest, LevelsAreAddedOnceEachUpToTheLimit) {
  LevelsSession session;
  // " 4.5e1 " and "045" both read as 45. The second is AlreadyThere, and the list holds the single
  // text "45".
  EXPECT_TRUE(Added(session.AddLevel(" 4.5e1 ")));
  EXPECT_TRUE(Added(session.AddLevel("045"), LevelsSession::Added::AlreadyThere));
  EXPECT_EQ(session.added_levels(), std::vector<std::string>{"45"});
  // A text that is not a number fails at the add box, with the golden "level to show" place words.
  const Failure bad = Refused(session.AddLevel("4x"));
  EXPECT_EQ(BoxNamed(bad), kLevels.at("level to add box"));
  EXPECT_EQ(bad.place_words, kLevels.at("level to show"));

  const std::size_t most = std::stoul(kLevels.at("most added levels"));
  // The loop starts at 1 because 45 already fills one slot, so most - 1 more levels reach the
  // limit.
  for (std::size_t i = 1; i < most; ++i)
    EXPECT_TRUE(Added(session.AddLevel(std::to_string(100 + i))));
  EXPECT_TRUE(session.LevelsFull());
  const Failure full = Refused(session.AddLevel("7"));
  EXPECT_EQ(full.message,
            golden::Filled(kLevels.at("levels full"), {{"most", std::to_string(most)}}));
  EXPECT_EQ(BoxNamed(full), kLevels.at("level to add box"));
  // A duplicate is answered AlreadyThere even when the list is full, not refused as one too many.
  EXPECT_TRUE(Added(session.AddLevel("45"), LevelsSession::Added::AlreadyThere))
      << "a level the table has already is no level too many";
  EXPECT_EQ(session.added_levels().size(), most);

  // Positions are 1-based, so removing 1 drops "45" and leaves "101" first. Positions 0 and 99
  // return false and change nothing.
  EXPECT_TRUE(session.RemoveLevel(1));
  EXPECT_EQ(session.added_levels().front(), "101");
  EXPECT_FALSE(session.LevelsFull());
  EXPECT_FALSE(session.RemoveLevel(99));
  EXPECT_FALSE(session.RemoveLevel(0));
  EXPECT_EQ(session.added_levels().size(), most - 1);
}

TEST(LevelsSessionTest, SightingsUpToTheLimitAndOnlyFurtherOnesGo) {
  LevelsSession session;
  const std::size_t most = std::stoul(kLevels.at("most sightings"));
  // Each call returns the new sighting's number, starting at 2, and returns an empty optional once
  // the limit is reached.
  for (std::size_t n = 2; n <= most + 1; ++n)
    EXPECT_EQ(session.AddSighting(), n);
  EXPECT_FALSE(session.AddSighting().has_value());
  EXPECT_TRUE(session.SightingsFull());
  // sightings() counts only the further sightings, so after removing sighting 3 it is most - 1.
  EXPECT_TRUE(session.RemoveSighting(3));
  EXPECT_EQ(session.sightings(), most - 1);
  // Sighting 1 is the window's: it cannot go; nor can one that is not there.
  EXPECT_FALSE(session.RemoveSighting(1));
  // After the removal, sighting most + 1 no longer exists, so removing it also fails.
  EXPECT_FALSE(session.RemoveSighting(most + 1));
  EXPECT_EQ(session.sightings(), most - 1);
}

TEST(LevelsSessionTest, ACharactersLevelsAndSightingsAreTakenUpToTheLimits) {
  LevelsSession session;
  std::vector<std::string> levels;
  for (int i = 0; i < 20; ++i)
    levels.push_back(std::to_string(100 + i));
  // Replace clips 20 levels and 11 sightings to the two limits; Replace with nothing and 0 empties
  // both.
  session.Replace(levels, 11);
  EXPECT_EQ(session.added_levels().size(), std::stoul(kLevels.at("most added levels")));
  EXPECT_EQ(session.sightings(), std::stoul(kLevels.at("most sightings")));
  session.Replace({}, 0);
  EXPECT_TRUE(session.added_levels().empty());
  EXPECT_EQ(session.sightings(), 0u);
}

}  // namespace
}  // namespace kelmora
