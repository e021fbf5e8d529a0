/*
 * Stores kept characters as one JSON array text and reads it back newest first with each name
 * once; also makes the day tag that damaged lists are set aside under and trims typed names.
 * KeptText writes exactly the shape ReadKept accepts, so a written list always reads back.
 */
#include "window/character/kept.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace kelmora {

std::string KeptText(const std::vector<KeptCharacter>& kept) {
  nlohmann::json list = nlohmann::json::array();
  for (const KeptCharacter& character : kept) {
    list.push_back(
        {{"name", character.name}, {"fragment", character.fragment}, {"kept", character.kept}});
  }
  // Texts that are not UTF-8 are written as U+FFFD, never refused.
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<KeptCharacter>> ReadKept(std::string_view text) {
  // Parsing with exceptions off yields a discarded value for malformed text, which is not an
  // array, so bad text returns none instead of throwing.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array())
    return std::nullopt;
  std::vector<KeptCharacter> kept;
  for (const nlohmann::json& item : list) {
    if (!item.is_object())
      return std::nullopt;
    const auto name = item.find("name");
    const auto fragment = item.find("fragment");
    const auto when = item.find("kept");
    // A missing "kept" reads as 0, the oldest time, but a present one must be a number; any one
    // bad item rejects the whole list rather than only that item.
    if (name == item.end() || !name->is_string() || fragment == item.end() ||
        !fragment->is_string() || (when != item.end() && !when->is_number()))
      return std::nullopt;
    kept.push_back({name->get<std::string>(), fragment->get<std::string>(),
                    when == item.end() ? 0 : when->get<double>()});
  }
  // The sort is stable and descending, so equal times keep their stored order and the newest copy
  // of a name comes first: two "Ann" entries at 5 and 9 leave the one at 9.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const KeptCharacter& a, const KeptCharacter& b) { return a.kept > b.kept; });
  std::vector<KeptCharacter> once;
  for (KeptCharacter& character : kept) {
    // Each name is checked against all names already taken, byte for byte, so "Ann" and "ann" both
    // stay.
    if (std::none_of(once.begin(), once.end(),
                     [&](const KeptCharacter& c) { return c.name == character.name; }))
      once.push_back(std::move(character));
  }
  return once;
}

std::string AsideTag(double now) {
  using namespace std::chrono;
  // The time is cut to whole milliseconds, then floored to its day, so a time before 1970 falls on
  // the earlier day; 86400000 gives "damaged-1970-01-02".
  const auto day = floor<days>(sys_time<milliseconds>(milliseconds(static_cast<long long>(now))));
  const year_month_day date(day);
  char tag[32];
  std::snprintf(tag, sizeof tag, "damaged-%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return tag;
}

std::string TrimmedName(std::string_view typed) {
  // Only space, tab, LF and CR count as blanks here; any other whitespace stays in the name.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!typed.empty() && blank(typed.front()))
    typed.remove_prefix(1);
  while (!typed.empty() && blank(typed.back()))
    typed.remove_suffix(1);
  return std::string(typed);
}

}  // namespace kelmora
