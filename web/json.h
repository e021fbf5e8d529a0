// The page's and kelmora-core.mjs's answers as JSON: each value of the shared
// answers (window/answers.h) written field for field, and the design the
// page is built from.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "window/command/answers.h"
#include "window/character/character_link.h"

namespace kelmora {

// The window's caption, size and controls, the Levels section's words, and
// what the page needs to lay itself out (design.h).
nlohmann::json DesignJson(std::string_view version);

void to_json(nlohmann::json& json, const Failure& failure);
void to_json(nlohmann::json& json, const LevelShown& level);
void to_json(nlohmann::json& json, const ProjectionAnswer& answer);
void to_json(nlohmann::json& json, const TableRowAnswer& row);
void to_json(nlohmann::json& json, const LevelTableAnswer& answer);
void to_json(nlohmann::json& json, const SightingAnswer& sighting);
void to_json(nlohmann::json& json, const NarrowedAnswer& narrowed);
void to_json(nlohmann::json& json, const NarrowingAnswer& answer);
void to_json(nlohmann::json& json, const LevelAnswer& answer);
void to_json(nlohmann::json& json, const GrowthAnswer& answer);
void to_json(nlohmann::json& json, const Character& character);

// JSON as text. Texts a player typed may hold any bytes: those that are not
// UTF-8 are written as U+FFFD rather than refused.
inline std::string Dump(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

inline std::string FailureJson(const Failure& failure) {
  return Dump({{"error", failure}});
}

// An answer: its result's fields, or {"error": the failure}. Calculate's
// result is {"results": the 8 texts}.
template <typename Result>
std::string AnswerJson(const Answer<Result>& answer) {
  if (const auto* failure = std::get_if<Failure>(&answer))
    return FailureJson(*failure);
  if constexpr (std::is_same_v<Result, RangeTexts>)
    return Dump({{"results", std::get<Result>(answer)}});
  else
    return Dump(std::get<Result>(answer));
}

}  // namespace kelmora
