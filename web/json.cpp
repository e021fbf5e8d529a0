/*
 * Turns the window's design and the answers and view updates of the shared commands into the JSON
 * objects the page's script reads. DesignJson assembles the whole page description from the design
 * tables, the chart colours and a first PaneLayout, with each control passed through ControlJson.
 * The to_json overloads let nlohmann::json convert each answer type on its own, so nested members
 * such as ranges, rows or sightings turn into JSON through their own overloads. Optional members
 * are left out rather than written as null, so the script tests whether a key is present. The enum
 * tables above fix the strings each kind and role is written as.
 */
#include "web/json.h"

#include "window/character/character_wording.h"
#include "window/character/chart_colours.h"
#include "window/design/control_layout.h"
#include "window/design/design.h"
#include "window/design/fields.h"
#include "window/levels/levels_section.h"

namespace kelmora {
namespace {

using nlohmann::json;

// The page's summary, for search engines, link previews and the app's manifest.
constexpr std::string_view kDescription =
    "Kelmora works out, to the last digit, the range of initial stat points behind a game "
    "character's shown HP, MP, PA and MA: from the shown values, C-values, multipliers and "
    "level. It shows the stats at other levels and narrows the ranges from several sightings.";
// What the page says where the browser cannot start the core at all.
constexpr std::string_view kNoCore =
    "This browser could not start the calculator, so Calculate! does nothing here. A current "
    "Chrome, Edge, Firefox or Safari can run it.";

}  // namespace

// The names the page's script knows the kinds and roles by.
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
NLOHMANN_JSON_SERIALIZE_ENUM(SectionKind, {{SectionKind::Toggle, "toggle"},
                                           {SectionKind::Heading, "heading"},
                                           {SectionKind::Note, "note"},
                                           {SectionKind::Label, "label"},
                                           {SectionKind::Status, "status"},
                                           {SectionKind::Alert, "alert"},
                                           {SectionKind::Table, "table"},
                                           {SectionKind::Chart, "chart"},
                                           {SectionKind::InputBox, "inputBox"},
                                           {SectionKind::ResultBox, "resultBox"},
                                           {SectionKind::ResultText, "resultText"},
                                           {SectionKind::Button, "button"}})
NLOHMANN_JSON_SERIALIZE_ENUM(ControlRole, {{ControlRole::Box, "box"},
                                           {ControlRole::Calculate, "calculate"},
                                           {ControlRole::LevelsToggle, "levelsToggle"},
                                           {ControlRole::CharacterToggle, "characterToggle"},
                                           {ControlRole::AtLevelsHeading, "atLevelsHeading"},
                                           {ControlRole::LevelsFor, "levelsFor"},
                                           {ControlRole::LevelsTable, "levelsTable"},
                                           {ControlRole::Growth, "growth"},
                                           {ControlRole::NewLevelLabel, "newLevelLabel"},
                                           {ControlRole::NewLevel, "newLevel"},
                                           {ControlRole::AddLevel, "addLevel"},
                                           {ControlRole::RemoveLevel, "removeLevel"},
                                           {ControlRole::SightingsHeading, "sightingsHeading"},
                                           {ControlRole::SightingsNote, "sightingsNote"},
                                           {ControlRole::SightingColumn, "sightingColumn"},
                                           {ControlRole::SightingHeading, "sightingHeading"},
                                           {ControlRole::SightingBox, "sightingBox"},
                                           {ControlRole::RemoveSighting, "removeSighting"},
                                           {ControlRole::SightingRange, "sightingRange"},
                                           {ControlRole::RangeLabel, "rangeLabel"},
                                           {ControlRole::AddSighting, "addSighting"},
                                           {ControlRole::NarrowedHeading, "narrowedHeading"},
                                           {ControlRole::NarrowedNote, "narrowedNote"},
                                           {ControlRole::NarrowedLabel, "narrowedLabel"},
                                           {ControlRole::Narrowed, "narrowed"},
                                           {ControlRole::CharacterHeading, "characterHeading"},
                                           {ControlRole::CopyLink, "copyLink"},
                                           {ControlRole::LinkStatus, "linkStatus"},
                                           {ControlRole::LinkLabel, "linkLabel"},
                                           {ControlRole::LinkBox, "linkBox"},
                                           {ControlRole::LinkNote, "linkNote"},
                                           {ControlRole::OpenLink, "openLink"},
                                           {ControlRole::LinkProblem, "linkProblem"},
                                           {ControlRole::NameLabel, "nameLabel"},
                                           {ControlRole::CharacterName, "characterName"},
                                           {ControlRole::Keep, "keep"},
                                           {ControlRole::KeepStatus, "keepStatus"},
                                           {ControlRole::KeptHeading, "keptHeading"},
                                           {ControlRole::NoneKept, "noneKept"},
                                           {ControlRole::KeptName, "keptName"},
                                           {ControlRole::OpenKept, "openKept"},
                                           {ControlRole::DeleteKept, "deleteKept"}})
NLOHMANN_JSON_SERIALIZE_ENUM(ChartTextKind, {{ChartTextKind::Title, "title"},
                                             {ChartTextKind::LevelTick, "levelTick"},
                                             {ChartTextKind::ValueTick, "valueTick"},
                                             {ChartTextKind::LevelAxis, "levelAxis"},
                                             {ChartTextKind::ValueAxis, "valueAxis"},
                                             {ChartTextKind::OwnLevel, "ownLevel"}})
NLOHMANN_JSON_SERIALIZE_ENUM(ChartAnchor, {{ChartAnchor::Start, "start"},
                                           {ChartAnchor::Middle, "middle"},
                                           {ChartAnchor::End, "end"}})

namespace {

// A control of the design as the page builds it, with the number its events give back.
json ControlJson(const Control& c, std::string_view version) {
  // The caption is worked out once and reused for the access-key search below, so the key the page
  // underlines comes from the same text the control shows.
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
  // Only captions where FindAccessKey finds a key get an "accessKey" object; the script treats a
  // missing key as none.
  if (const auto key = FindAccessKey(caption)) {
    control["accessKey"] = {
        {"shown", key->shown}, {"underlined", key->underlined}, {"key", std::string(1, key->key)}};
  }
  // Every Button-kind control reports the Calculate control's code, so its click reaches the page
  // as Calculate.
  if (c.kind == ControlKind::Button)
    control["code"] = ControlCode(Id(ControlRole::Calculate));
  // A control that matches a field takes that field's box code instead, overwriting any code set
  // above, and also gets the field's label, default text and role. "stat" is written only when the
  // field belongs to a stat.
  if (const Field* field = FindField(c.name)) {
    control["code"] = ControlCode(BoxOf(*field));
    control["label"] = field->label;
    control["defaultText"] = field->default_text;
    control["input"] = IsInput(field->role);
    control["role"] = field->role;
    if (field->stat)
      control["stat"] = StatIndex(*field->stat);
  }
  return control;
}

// Writes the low 24 bits of rgb as a CSS colour: the shifts run 20, 16, 12, 8, 4, 0, giving six
// lower-case digits. For example 0x1A2B3C becomes "#1a2b3c"; any bits above the 24th are dropped.
std::string Hex(std::uint32_t rgb) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex = "#";
  for (int shift = 20; shift >= 0; shift -= 4)
    hex += kDigits[rgb >> shift & 0xF];
  return hex;
}

// One palette: a colour string for each stat in the order colours.stats holds them, the plot,
// frame and ink colours, and the shared band opacity.
json ColoursJson(const ChartColours& colours) {
  json stats = json::array();
  for (const std::uint32_t stat : colours.stats)
    stats.push_back(Hex(stat));
  return {{"stats", stats},
          {"plot", Hex(colours.plot)},
          {"frame", Hex(colours.frame)},
          {"ink", Hex(colours.ink)},
          {"bandOpacity", kBandOpacity}};
}

// A chart point is written as a two-element array [x, y], not as an object, to keep the chart's
// many points short.
json Point(const ChartPoint& point) {
  return {point.x, point.y};
}

}  // namespace

// Builds the page's full description in one object. Controls are listed in kControls order, while
// "order" names them in creation order, so the script can build and tab through them in that
// sequence.
json DesignJson(std::string_view version, const PaneLayout& sections) {
  json controls = json::array();
  for (const Control& c : kControls)
    controls.push_back(ControlJson(c, version));
  json order = json::array();
  // CreationOrder hands out pointers into the design's controls; only their names are written
  // here.
  for (const Control* c : CreationOrder())
    order.push_back(c->name);
  json stats = json::array();
  for (const StatKind stat : kStatKinds)
    stats.push_back(StatName(stat));
  // The levels heading is the first toggle's caption, so Toggles() must return at least one entry.
  const std::vector<SectionControl> toggles = Toggles();
  // Both chart palettes are sent at once under "light" and "dark", and the sections' layout is
  // written through the PaneLayout overload as a bare array.
  return {
      {"caption", kWindowCaption},
      {"description", kDescription},
      {"noCore", kNoCore},
      {"width", TwipsToPixels(kClientWidthTwips)},
      {"height", TwipsToPixels(kClientHeightTwips)},
      {"controls", controls},
      {"order", order},
      {"firstFocus", FirstFocus().name},
      {"face", kDesignFace},
      {"pointSize", kDesignPointSize},
      {"narrowMaxWidth", kNarrowLayoutMaxWidth},
      {"stats", stats},
      {"levelsHeading", toggles.front().caption},
      {"levelColumn", kLevelsWording.level_column},
      {"removeLevelColumn", kLevelsWording.remove_level},
      {"cancel", kCharacterWording.cancel},
      {"chartColours", {{"light", ColoursJson(kLightChart)}, {"dark", ColoursJson(kDarkChart)}}},
      {"sections", sections},
  };
}

// A failure with no kind is written as "Unexpected". When there is no box to fix, fieldToFix is an
// empty string rather than a missing key, so the script always finds it.
void to_json(json& j, const Failure& failure) {
  j = {
      {"kind", failure.kind ? KindName(*failure.kind) : "Unexpected"},
      {"place", PlaceName(failure.place)},
      {"placeWords", failure.place_words},
      {"message", failure.message},
      {"fieldToFix",
       failure.box_to_fix ? ControlName(ControlOfBox(*failure.box_to_fix)) : std::string()},
  };
}

// One level's shown value and how it is displayed.
void to_json(json& j, const LevelShown& level) {
  j = {{"level", level.level}, {"shown", level.shown}, {"display", level.display}};
}

// The nested ranges and levels go through their own to_json overloads; a levels vector becomes a
// JSON array.
void to_json(json& j, const ProjectionAnswer& answer) {
  j = {{"ranges", answer.ranges}, {"levels", answer.levels}};
}

// shown, display and error are each added only when set, so a row can carry a value, an error,
// both or neither.
void to_json(json& j, const TableRowAnswer& row) {
  j = {{"level", row.level}, {"heading", row.heading}, {"own", row.own}, {"extra", row.extra}};
  if (row.shown)
    j["shown"] = *row.shown;
  if (row.display)
    j["display"] = *row.display;
  if (row.error)
    j["error"] = *row.error;
}

// The table's caption, the ranges it was worked from, and its rows in order.
void to_json(json& j, const LevelTableAnswer& answer) {
  j = {{"caption", answer.caption}, {"ranges", answer.ranges}, {"rows", answer.rows}};
}

// One sighting's level and values together with the ranges and display worked out for it.
void to_json(json& j, const SightingAnswer& sighting) {
  j = {{"level", sighting.level},
       {"values", sighting.values},
       {"ranges", sighting.ranges},
       {"display", sighting.display}};
}

// Starts as an empty object, so a NarrowedAnswer with nothing set is written as {} rather than
// null.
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

// The sightings and the narrowed result are written through their own overloads above.
void to_json(json& j, const NarrowingAnswer& answer) {
  j = {{"ranges", answer.ranges}, {"sightings", answer.sightings}, {"narrowed", answer.narrowed}};
}

void to_json(json& j, const LevelAnswer& answer) {
  j = {{"level", answer.level}};
}

// Turns the growth table from one row per level into one entry per stat. Each stat's min and max
// arrays line up by index with "levels": with rows for levels 1, 2 and 3, each stat gets a
// three-element min and max.
void to_json(json& j, const Growth& growth) {
  json levels = json::array();
  json stats = json::array();
  for (const LevelRow& row : growth.levels)
    levels.push_back(row.level);
  // Stats follow kStatKinds order, the same order StatIndex uses to pick each row's shown range.
  for (const StatKind stat : kStatKinds) {
    json min = json::array();
    json max = json::array();
    for (const LevelRow& row : growth.levels) {
      min.push_back(row.shown[StatIndex(stat)].Min);
      max.push_back(row.shown[StatIndex(stat)].Max);
    }
    stats.push_back({{"stat", StatName(stat)}, {"min", min}, {"max", max}});
  }
  // The first level comes from the constant kGrowthFirstLevel, while the last level and the
  // character's own level come from this growth.
  j = {{"summary", GrowthSummary(growth)},
       {"ownLevel", growth.inputs.level},
       {"firstLevel", kGrowthFirstLevel},
       {"lastLevel", growth.last_level},
       {"levels", levels},
       {"stats", stats}};
}

// Sightings are written here as level and values only, leaving out anything else a Sighting holds.
void to_json(json& j, const Character& character) {
  json sightings = json::array();
  for (const Sighting& s : character.sightings)
    sightings.push_back({{"level", s.level}, {"values", s.values}});
  j = {{"inputs", character.inputs}, {"levels", character.levels}, {"sightings", sightings}};
}

void to_json(json& j, const SectionControl& c) {
  // "code" and "name" are both derived from the same id, so the number an event gives back and the
  // element's id always name the same control.
  j = {{"code", ControlCode(c.id)},
       {"name", ControlName(c.id)},
       {"role", c.id.role},
       {"n", c.id.n},
       {"kind", c.kind},
       {"caption", c.caption},
       {"spoken", c.spoken},
       {"maxLength", c.max_length},
       {"shown", c.shown},
       {"enabled", c.enabled}};
  // Controls tied to a field also name it, so the script can match them to the design's controls.
  if (c.id.field != nullptr)
    j["field"] = c.id.field->name;
  // Only range, range-label and narrowed controls, and their labels, are written with a stat
  // index; every other role is sent without one.
  if (c.id.role == ControlRole::SightingRange || c.id.role == ControlRole::RangeLabel ||
      c.id.role == ControlRole::Narrowed || c.id.role == ControlRole::NarrowedLabel)
    j["stat"] = StatIndex(c.id.stat);
}

// The layout is written as the bare array of its controls, with no wrapping object.
void to_json(json& j, const PaneLayout& layout) {
  j = layout.controls;
}

// The remove entry is added only when the row has one.
void to_json(json& j, const ShownRow& row) {
  j = {{"cells", row.cells}, {"own", row.own}};
  if (row.remove)
    j["remove"] = *row.remove;
}

// Writes each panel's texts, outlines and sighting marks into arrays, points as [x, y] pairs.
void to_json(json& j, const GrowthChart& chart) {
  json panels = json::array();
  for (const ChartPanel& panel : chart.panels) {
    json texts = json::array();
    for (const ChartText& text : panel.texts) {
      texts.push_back({{"kind", text.kind},
                       {"text", text.text},
                       {"at", Point(text.at)},
                       {"anchor", text.anchor},
                       {"vertical", text.vertical}});
    }
    json outlines = json::array();
    // Each outline becomes an array of points, so "outlines" is an array of point arrays.
    for (const auto& outline : panel.outlines) {
      json points = json::array();
      for (const ChartPoint& point : outline)
        points.push_back(Point(point));
      outlines.push_back(points);
    }
    json marks = json::array();
    for (const ChartMark& mark : panel.sightings)
      marks.push_back({{"at", Point(mark.at)}, {"level", mark.level}, {"value", mark.value}});
    // The panel is appended first and then filled through the reference, which stays valid because
    // nothing else is pushed before it is assigned.
    json& shown = panels.emplace_back();
    shown = {{"stat", StatName(panel.stat)},
             {"index", StatIndex(panel.stat)},
             {"plot", {panel.plot.left, panel.plot.top, panel.plot.width, panel.plot.height}},
             {"texts", texts},
             {"outlines", outlines},
             {"sightings", marks},
             {"levels", panel.levels},
             {"min", panel.min},
             {"max", panel.max}};
    // ownLevelX is added only when the panel has an x for the character's own level.
    if (panel.own_level_x)
      shown["ownLevelX"] = *panel.own_level_x;
  }
  // Sizes, mark radius, own level and summary sit at the top level; everything per stat is under
  // "panels".
  j = {{"width", chart.width},        {"height", chart.height},   {"markRadius", chart.mark_radius},
       {"ownLevel", chart.own_level}, {"summary", chart.summary}, {"panels", panels}};
}

}  // namespace kelmora
