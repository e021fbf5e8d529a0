#include "web/json.h"

#include "window/design/control_layout.h"
#include "window/design/design.h"
#include "window/design/fields.h"
#include "window/levels/levels_section.h"
#include "window/character/character_wording.h"
#include "window/command/places.h"

namespace kelmora {
namespace {

using nlohmann::json;

// The page's summary, for search engines, link previews and the app's manifest.
constexpr std::string_view kDescription =
    "Kelmora works out, to the last digit, the range of initial stat points behind a game "
    "character's shown HP, MP, PA and MA: from the shown values, C-values, multipliers and "
    "level. It shows the stats at other levels and narrows the ranges from several sightings.";

}  // namespace

// The names the page's script knows the control kinds and field roles by.
NLOHMANN_JSON_SERIALIZE_ENUM(ControlKind, {{ControlKind::GroupBox, "groupBox"},
                                           {ControlKind::Label, "label"},
                                           {ControlKind::InputBox, "inputBox"},
                                           {ControlKind::ResultBox, "resultBox"},
                                           {ControlKind::Button, "button"}})
NLOHMANN_JSON_SERIALIZE_ENUM(FieldRole, {{FieldRole::StatValue, "value"},
                                         {FieldRole::CValue, "c"},
                                         {FieldRole::Multiplier, "multiplier"},
                                         {FieldRole::Level, "level"},
                                         {FieldRole::Minimum, "min"},
                                         {FieldRole::Maximum, "max"}})

namespace {

json ControlJson(const Control& c, std::string_view version) {
  const std::string caption = CaptionOf(c, version, "WebAssembly");
  json control = {
      {"name", c.name},
      {"kind", c.kind},
      {"caption", caption},
      {"left", TwipsToPixels(c.left)},
      {"top", TwipsToPixels(c.top)},
      {"width", TwipsToPixels(c.width)},
      {"height", TwipsToPixels(c.height)},
      {"focus", c.focus},
      {"bold", c.bold},
      {"maxLength", c.max_length},
      {"wraps", c.wraps},
      {"captioned", HasCaption(c)},
  };
  if (const auto key = FindAccessKey(caption)) {
    control["accessKey"] = {
        {"shown", key->shown}, {"underlined", key->underlined}, {"key", std::string(1, key->key)}};
  }
  if (const Field* field = FindField(c.name)) {
    control["label"] = field->label;
    control["defaultText"] = field->default_text;
    control["input"] = IsInput(field->role);
    control["role"] = field->role;
    if (field->stat)
      control["stat"] = StatIndex(*field->stat);
  }
  return control;
}

// What a screen reader says for each further sighting's controls, from sighting 2.
json SightingNamesJson() {
  json names = json::array();
  for (std::size_t n = 2; n <= 1 + kMaxSightings; ++n) {
    json boxes = json::array();
    for (const Field* field : SightingFields())
      boxes.push_back(PlaceLabel(SightingPlace(n, field->name)));
    names.push_back({{"heading", SightingHeading(n)},
                     {"boxes", boxes},
                     {"remove", RemoveSightingName(n)},
                     {"ranges", SightingRangesName(n)}});
  }
  return names;
}

json WordingJson() {
  const LevelsWording& w = kLevelsWording;
  json stats = json::array();
  for (const StatKind stat : kStatKinds)
    stats.push_back(StatName(stat));
  return {
      {"description", kDescription},
      {"levels", w.levels},
      {"atOtherLevels", w.at_other_levels},
      {"atOtherLevelsNote", w.at_other_levels_note},
      {"levelColumn", w.level_column},
      {"ownLevelMark", w.own_level_mark},
      {"newLevelLabel", w.new_level_label},
      {"newLevelBox", kNewLevelBox},
      {"addLevel", w.add_level},
      {"removeLevel", w.remove_level},
      {"moreSightings", w.more_sightings},
      {"moreSightingsNote", w.more_sightings_note},
      {"sighting", w.sighting},
      {"windowSighting", w.window_sighting},
      {"levelBox", w.level_box},
      {"addSighting", w.add_sighting},
      {"removeSighting", w.remove_sighting},
      {"narrowed", w.narrowed},
      {"narrowedNote", w.narrowed_note},
      {"tableLevels", kTableLevels},
      {"stats", stats},
      {"maxAddedLevels", kMaxAddedLevels},
      {"maxSightings", kMaxSightings},
      {"levelBoxLength", kLevelBoxLength},
      {"removeLevelName", RemoveLevelName("{level}")},
      {"sightingNames", SightingNamesJson()},
  };
}

// The words of the link, the kept characters and the chart.
json PageWordingJson() {
  const CharacterWording& w = kCharacterWording;
  return {
      {"copyLink", w.copy_link},
      {"linkCopied", w.link_copied},
      {"linkBox", w.link_box},
      {"linkBoxNote", w.link_box_note},
      {"keepHeading", w.keep_heading},
      {"characterName", w.character_name},
      {"keep", w.keep},
      {"keptCharacters", w.kept_characters},
      {"noneKept", w.none_kept},
      {"open", w.open},
      {"remove", w.remove},
      {"replaceQuestion", w.replace_question},
      {"removeQuestion", w.remove_question},
      {"replaceAnswer", w.replace_answer},
      {"removeAnswer", w.remove_answer},
      {"cancel", w.cancel},
      {"nameNeeded", w.name_needed},
      {"calculateFirst", w.calculate_first},
      {"keptNote", w.kept_note},
      {"storageRefused", w.storage_refused},
      {"chartTitle", w.chart_title},
      {"chartLevelAxis", w.chart_level_axis},
      {"chartValueAxis", w.chart_value_axis},
      {"chartOwnLevel", w.chart_own_level},
      {"chartSighting", w.chart_sighting},
  };
}

}  // namespace

json DesignJson(std::string_view version) {
  json controls = json::array();
  for (const Control& c : kControls)
    controls.push_back(ControlJson(c, version));
  json order = json::array();
  for (const Control* c : CreationOrder())
    order.push_back(c->name);
  return {
      {"caption", kWindowCaption},
      {"width", TwipsToPixels(kClientWidthTwips)},
      {"height", TwipsToPixels(kClientHeightTwips)},
      {"controls", controls},
      {"order", order},
      {"firstFocus", FirstFocus().name},
      {"face", kDesignFace},
      {"pointSize", kDesignPointSize},
      {"narrowMaxWidth", kNarrowLayoutMaxWidth},
      {"wording", WordingJson()},
      {"pageWording", PageWordingJson()},
  };
}

void to_json(json& j, const Failure& failure) {
  j = {
      {"kind", failure.kind ? KindName(*failure.kind) : "Unexpected"},
      {"place", failure.place},
      {"placeWords", failure.place_words},
      {"message", failure.message},
      {"fieldToFix", failure.box_to_fix},
  };
}

void to_json(json& j, const LevelShown& level) {
  j = {{"level", level.level}, {"shown", level.shown}, {"display", level.display}};
}

void to_json(json& j, const ProjectionAnswer& answer) {
  j = {{"ranges", answer.ranges}, {"levels", answer.levels}};
}

void to_json(json& j, const TableRowAnswer& row) {
  j = {{"level", row.level}, {"heading", row.heading}, {"own", row.own}, {"extra", row.extra}};
  if (row.shown)
    j["shown"] = *row.shown;
  if (row.display)
    j["display"] = *row.display;
  if (row.error)
    j["error"] = *row.error;
}

void to_json(json& j, const LevelTableAnswer& answer) {
  j = {{"caption", answer.caption}, {"ranges", answer.ranges}, {"rows", answer.rows}};
}

void to_json(json& j, const SightingAnswer& sighting) {
  j = {{"level", sighting.level},
       {"values", sighting.values},
       {"ranges", sighting.ranges},
       {"display", sighting.display},
       {"summary", sighting.summary}};
}

void to_json(json& j, const NarrowedAnswer& narrowed) {
  j = json::object();
  if (narrowed.range)
    j["range"] = *narrowed.range;
  if (narrowed.display)
    j["display"] = *narrowed.display;
  if (narrowed.conflict)
    j["conflict"] = *narrowed.conflict;
  if (narrowed.message)
    j["message"] = *narrowed.message;
}

void to_json(json& j, const NarrowingAnswer& answer) {
  j = {{"ranges", answer.ranges}, {"sightings", answer.sightings}, {"narrowed", answer.narrowed}};
}

void to_json(json& j, const LevelAnswer& answer) {
  j = {{"level", answer.level}};
}

void to_json(json& j, const GrowthAnswer& answer) {
  json stats = json::array();
  for (const StatKind stat : kStatKinds) {
    const std::size_t i = StatIndex(stat);
    stats.push_back({{"stat", StatName(stat)}, {"min", answer.min[i]}, {"max", answer.max[i]}});
  }
  j = {{"summary", answer.summary},        {"ownLevel", answer.own_level},
       {"firstLevel", answer.first_level}, {"lastLevel", answer.last_level},
       {"levels", answer.levels},          {"stats", stats}};
}

void to_json(json& j, const Character& character) {
  json sightings = json::array();
  for (const Sighting& s : character.sightings)
    sightings.push_back({{"level", s.level}, {"values", s.values}});
  j = {{"inputs", character.inputs}, {"levels", character.levels}, {"sightings", sightings}};
}

}  // namespace kelmora
