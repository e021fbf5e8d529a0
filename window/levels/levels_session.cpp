/*
 * Applies each Levels event to a LevelsSession's state, keeping the added levels and the sighting
 * count within kMaxAddedLevels and kMaxSightings.
 */
#include "window/levels/levels_session.h"

#include <algorithm>

#include "window/levels/level_answers.h"

namespace kelmora {

std::variant<LevelsSession::Added, Failure> LevelsSession::AddLevel(std::string_view text) {
  const Answer<LevelAnswer> read = AnswerReadLevel(text);
  if (const auto* failure = std::get_if<Failure>(&read))
    return *failure;
  const std::string& level = std::get<LevelAnswer>(read).level;
  // The duplicate test comes before the full test, so a level already in a full table still
  // answers AlreadyThere rather than a failure.
  if (std::find(added_levels_.begin(), added_levels_.end(), level) != added_levels_.end())
    return Added::AlreadyThere;
  if (LevelsFull()) {
    Failure full;
    full.message = LevelsFullMessage();
    full.box_to_fix = NewLevelBox();
    return full;
  }
  added_levels_.push_back(level);
  return Added::New;
}

bool LevelsSession::RemoveLevel(std::size_t n) {
  if (n < 1 || n > added_levels_.size())
    return false;
  // n counts from 1, so n = 3 erases index 2, and later levels move down one number.
  added_levels_.erase(added_levels_.begin() + static_cast<std::ptrdiff_t>(n - 1));
  return true;
}

std::optional<std::size_t> LevelsSession::AddSighting() {
  if (SightingsFull())
    return std::nullopt;
  ++sightings_;
  // Sightings are numbered from 2, so with two added (2 and 3) the new one is 4.
  return sightings_ + 1;
}

bool LevelsSession::RemoveSighting(std::size_t n) {
  // Only the count drops, so after any removal the sightings are numbered 2 up to the new count
  // plus 1.
  if (n < 2 || n > sightings_ + 1)
    return false;
  --sightings_;
  return true;
}

void LevelsSession::Replace(const std::vector<std::string>& levels, std::size_t sightings) {
  // Levels beyond the limit are cut from the end: 20 given keep the first 16.
  added_levels_.assign(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                            levels.size(), kMaxAddedLevels)));
  sightings_ = std::min(sightings, kMaxSightings);
}

}  // namespace kelmora
