#include "window/levels/levels_session.h"

#include <algorithm>
#include <variant>

namespace kelmora {

std::optional<Failure> LevelsSession::AddLevel(std::string_view text) {
  if (!CanAddLevel())
    return std::nullopt;
  const Answer<LevelAnswer> read = AnswerReadLevel(text);
  if (const auto* failure = std::get_if<Failure>(&read))
    return *failure;
  const std::string& level = std::get<LevelAnswer>(read).level;
  if (std::find(added_levels_.begin(), added_levels_.end(), level) == added_levels_.end())
    added_levels_.push_back(level);
  return std::nullopt;
}

void LevelsSession::RemoveLevel(std::size_t index) {
  if (index < added_levels_.size())
    added_levels_.erase(added_levels_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::optional<std::size_t> LevelsSession::AddSighting() {
  if (!CanAddSighting())
    return std::nullopt;
  ++sightings_;
  return sightings_ + 1;
}

std::vector<Sighting> LevelsSession::RemoveSighting(std::size_t sighting,
                                                    std::vector<Sighting> typed) {
  if (sighting < 2 || sighting > sightings_ + 1 || typed.size() != sightings_)
    return typed;
  typed.erase(typed.begin() + static_cast<std::ptrdiff_t>(sighting - 2));
  --sightings_;
  return typed;
}

std::optional<Answer<LevelTableAnswer>> LevelsSession::Table() const {
  if (!inputs_)
    return std::nullopt;
  return AnswerLevelTable(*inputs_, added_levels_);
}

std::optional<Answer<NarrowingAnswer>> LevelsSession::Narrowing(
    const std::vector<Sighting>& typed) const {
  if (!inputs_)
    return std::nullopt;
  return AnswerNarrow(*inputs_, typed);
}

std::array<std::string, 5> RowCells(const TableRowAnswer& row) {
  std::array<std::string, 5> cells{row.heading};
  for (std::size_t stat = 0; stat < 4; ++stat) {
    if (row.display)
      cells[stat + 1] = (*row.display)[stat];
    else if (stat == 0 && row.error)
      cells[stat + 1] = row.error->message;
  }
  return cells;
}

std::string NarrowedText(const NarrowedAnswer& narrowed) {
  if (narrowed.display)
    return *narrowed.display;
  return narrowed.message.value_or(std::string());
}

}  // namespace kelmora
