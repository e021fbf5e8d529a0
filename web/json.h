// The page's and kelmora-core.mjs's values as JSON: each answer of the shared
// commands written field for field, what the window's presenter tells the
// page's view (the sections' layout, the table's rows, the growth chart), and
// the design the page is built from.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "window/character/character_link.h"
#include "window/character/growth.h"
#include "window/command/answers.h"
#include "window/levels/level_answers.h"
#include "window/view/view.h"

namespace kelmora {

// The window's caption, size and controls, the sections as they first show,
// and what the page needs to lay itself out (design.h). `sections` is the
// sections' first layout.
nlohmann::json DesignJson(std::string_view version, const PaneLayout& sections);

void to_json(nlohmann::json& json, const Failure& failure);
void to_json(nlohmann::json& json, const LevelShown& level);
void to_json(nlohmann::json& json, const ProjectionAnswer& answer);
void to_json(nlohmann::json& json, const TableRowAnswer& row);
void to_json(nlohmann::json& json, const LevelTableAnswer& answer);
void to_json(nlohmann::json& json, const SightingAnswer& sighting);
void to_json(nlohmann::json& json, const NarrowedAnswer& narrowed);
void to_json(nlohmann::json& json, const NarrowingAnswer& answer);
void to_json(nlohmann::json& json, const LevelAnswer& answer);
void to_json(nlohmann::json& json, const Growth& growth);
void to_json(nlohmann::json& json, const Character& character);
// What the presenter tells the view: a control (its code, the element's id,
// its kind, words and state), the sections' controls, a row, the chart.
void to_json(nlohmann::json& json, const SectionControl& control);
void to_json(nlohmann::json& json, const PaneLayout& layout);
void to_json(nlohmann::json& json, const ShownRow& row);
void to_json(nlohmann::json& json, const GrowthChart& chart);

// JSON as text. Texts a player typed may hold any bytes: those that are not
// UTF-8 are written as U+FFFD rather than refused.
inline std::string Dump(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An answer: its result's fields, or {"error": the failure}. Calculate's
// result is {"results": the 8 texts}; a fragment's {"fragment": its text}.
template <typename Result>
nlohmann::json AnswerJson(const Answer<Result>& answer) {
  if (const auto* failure = std::get_if<Failure>(&answer))
    return {{"error", *failure}};
  if constexpr (std::is_same_v<Result, RangeTexts>)
    return {{"results", std::get<Result>(answer)}};
  else if constexpr (std::is_same_v<Result, std::string>)
    return {{"fragment", std::get<Result>(answer)}};
  else
    return std::get<Result>(answer);
}

}  // namespace kelmora
