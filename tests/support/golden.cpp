/*
 * Turns the golden tables from golden_tables.h into typed records, maps and lists, and maps a
 * control's spoken name and kind to its control name. Every loader goes through Rows, which skips
 * blank and '#' lines, splits each line at tabs and throws on a row of the wrong width.
 * ControlNameFor loads its four tables into function-local statics on its first call, then tries
 * boxes or design captions, then the Levels section, then the character's section. Nth is owned by
 * the caller and advanced for each repeated button matched. Filled fills "{key}" placeholders, and
 * Items splits '|' lists.
 */
#include "tests/support/golden.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "golden_tables.h"

namespace kelmora::golden {
namespace {

// The rows of a table: its lines but comments, each split at tabs, "-" read as empty.
std::vector<std::vector<std::string>> Rows(std::string_view tsv, std::size_t columns) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines{std::string(tsv)};
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.starts_with('#'))
      continue;
    std::vector<std::string> cells;
    std::istringstream split(line);
    // getline yields no empty cell after a trailing tab, so a row ending in a tab counts one cell
    // short and throws; empty cells are written as "-" instead.
    for (std::string cell; std::getline(split, cell, '\t');)
      cells.push_back(cell == "-" ? "" : cell);
    // Because of this check, the loaders can index c[0] through c[columns-1] without further
    // checks.
    if (cells.size() != columns)
      throw std::runtime_error("golden table row with " + std::to_string(cells.size()) +
                               " cells: " + line);
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace

Design LoadDesign() {
  Design design{};
  // Six cells go through std::stoi, which throws on text that is not a number; a flag is true only
  // for the exact text "1".
  for (const auto& c : Rows(kDesignTsv, 11)) {
    Control control{c[0],
                    c[1],
                    std::stoi(c[2]),
                    std::stoi(c[3]),
                    std::stoi(c[4]),
                    std::stoi(c[5]),
                    std::stoi(c[6]),
                    std::stoi(c[7]),
                    c[8] == "1",
                    c[9] == "1",
                    c[10]};
    // The window row sets the design's caption and size and is not added to controls; if there are
    // several, the last one wins.
    if (control.kind == "window") {
      design.caption = control.caption;
      design.width = control.width;
      design.height = control.height;
    } else {
      design.controls.push_back(std::move(control));
    }
  }
  return design;
}

std::vector<Field> LoadFields() {
  std::vector<Field> fields;
  for (const auto& c : Rows(kFieldsTsv, 10))
    fields.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]});
  return fields;
}

std::map<std::string, std::string> LoadLevels() {
  std::map<std::string, std::string> levels;
  // emplace keeps the first row for a key that appears twice.
  for (const auto& row : Rows(kLevelsTsv, 2))
    levels.emplace(row[0], row[1]);
  return levels;
}

std::vector<std::string> LoadResults() {
  std::vector<std::string> results;
  // Only the second column is kept, in table order; the first is dropped.
  for (const auto& row : Rows(kResultsTsv, 2))
    results.push_back(row[1]);
  return results;
}

std::map<std::string, std::string> LoadCharacter() {
  std::map<std::string, std::string> words;
  for (const auto& row : Rows(kCharacterTsv, 2))
    words.emplace(row[0], row[1]);
  return words;
}

std::vector<std::string> Items(const std::string& list) {
  std::vector<std::string> items;
  std::istringstream split(list);
  // "a||b" gives an empty middle item, a trailing '|' gives no empty last item, and an empty list
  // gives no items.
  for (std::string item; std::getline(split, item, '|');)
    items.push_back(item);
  return items;
}

std::string Filled(std::string pattern, const std::map<std::string, std::string>& values) {
  // One pass over the pattern: a value is never read again for keys.
  std::string filled;
  for (std::size_t at = 0; at < pattern.size();) {
    // Keys are tried in map order at each position; compare against a placeholder running past the
    // end simply fails. For example, "{n}-{n}" with n=3 gives "3-3".
    const auto key = std::find_if(values.begin(), values.end(), [&](const auto& value) {
      return pattern.compare(at, value.first.size() + 2, "{" + value.first + "}") == 0;
    });
    if (key == values.end()) {
      filled += pattern[at++];
      continue;
    }
    filled += key->second;
    at += key->first.size() + 2;
  }
  return filled;
}

std::vector<LevelExample> LoadLevelExamples() {
  std::vector<LevelExample> examples;
  for (const auto& row : Rows(kLevelExamplesTsv, 5))
    examples.push_back({row[0], {row[1], row[2], row[3], row[4]}});
  return examples;
}

std::string ControlNameFor(const std::string& spoken, const std::string& kind, Nth& nth) {
  static const Design design = LoadDesign();
  static const std::vector<Field> fields = LoadFields();
  static const std::map<std::string, std::string> levels = LoadLevels();
  static const std::map<std::string, std::string> character = LoadCharacter();
  // Inputs and results are both matched by the fields' spoken names first.
  const bool box = kind == "input" || kind == "result";
  if (box) {
    for (const Field& field : fields) {
      if (field.spoken == spoken)
        return field.name;
    }
  } else if (kind != "table") {
    for (const Control& control : design.controls) {
      std::string caption = control.caption;
      // Only the first '&' is removed; an empty caption never matches, and the caption "*" matches
      // any spoken name starting with "Kelmora ".
      if (const auto marker = caption.find('&'); marker != std::string::npos)
        caption.erase(marker, 1);
      if (!caption.empty() &&
          (caption == spoken || (caption == "*" && spoken.starts_with("Kelmora "))))
        return control.name;
    }
  }
  // The Levels section.
  const auto is = [&](const std::string& key) { return levels.at(key) == spoken; };
  // map::at throws std::out_of_range if a table lacks the key.
  const auto says = [&](const std::string& key) { return character.at(key) == spoken; };
  if (kind == "table" && is("table"))
    return "tbl_levels";
  if (kind == "button" && is("toggle"))
    return "btn_levels";
  if (box && is("level to add"))
    return levels.at("level to add box");
  if (kind == "button" && is("add level"))
    return "btn_addlevel";
  if (kind == "button" && is("add sighting"))
    return "btn_addsighting";
  // Filling the level with nothing leaves the spoken prefix. Each match numbers the next remove
  // button from the caller's counter, so these buttons must be asked about in their order.
  const std::string remove_level = Filled(levels.at("remove level"), {{"level", ""}});
  if (kind == "button" && spoken.starts_with(remove_level))
    return "btn_removelevel[" + std::to_string(++nth.remove_level) + "]";
  const std::vector<std::string> narrowed = Items(levels.at("narrowed boxes"));
  const std::vector<std::string> narrowed_names = Items(levels.at("narrowed box names"));
  // The two lists are parallel by index, so the names list needs at least as many items.
  for (std::size_t i = 0; i < narrowed.size() && box; ++i) {
    if (narrowed[i] == spoken)
      return narrowed_names[i];
  }
  const std::vector<std::string> box_names = Items(levels.at("sighting box names"));
  const std::vector<std::string> box_spoken = Items(levels.at("sighting boxes"));
  const std::vector<std::string> range_names = Items(levels.at("sighting range names"));
  static const char* const kStats[] = {"HP", "MP", "PA", "MA"};
  // Sightings 1 to 9 are tried in turn. For n=2 and stat index 1, "{n}" becomes "2" and "{stat}"
  // becomes "MP" in the range pattern, and a match returns range_names[1] with its n filled.
  for (int n = 1; n <= 9; ++n) {
    const std::map<std::string, std::string> number = {{"n", std::to_string(n)}};
    for (std::size_t stat = 0; stat < 4 && box; ++stat) {
      if (Filled(levels.at("sighting range"), {{"n", std::to_string(n)}, {"stat", kStats[stat]}}) ==
          spoken)
        return Filled(range_names[stat], number);
    }
    if (kind == "button" && Filled(levels.at("remove sighting spoken"), number) == spoken)
      return "btn_removesighting[" + std::to_string(n) + "]";
    for (std::size_t i = 0; i < box_names.size() && box; ++i) {
      if (Filled(box_spoken[i], number) == spoken)
        return Filled(box_names[i], number);
    }
  }
  // The character's section.
  if (kind == "button" && says("heading"))
    return "btn_character";
  if (kind == "button" && says("copy link"))
    return "btn_copylink";
  if (kind == "button" && says("open link"))
    return "btn_openlink";
  if (kind == "button" && says("keep"))
    return "btn_keep";
  if (box && says("link box"))
    return "txt_link";
  if (box && says("character name"))
    return "txt_charname";
  // As with remove level, the name is blanked to get a prefix, and the counters in nth number the
  // kept entries in the order they are asked about.
  const std::string open = Filled(character.at("open spoken"), {{"name", ""}});
  const std::string remove = Filled(character.at("delete spoken"), {{"name", ""}});
  if (kind == "button" && spoken.starts_with(open))
    return "btn_openkept[" + std::to_string(++nth.open_kept) + "]";
  if (kind == "button" && spoken.starts_with(remove))
    return "btn_deletekept[" + std::to_string(++nth.delete_kept) + "]";
  if (kind == "image")
    return "img_growth";
  // Any other line of words: heard by what it shows.
  return kind == "label" ? "line" : std::string();
}

// Linear search; the returned reference points into fields, so that vector must outlive it.
const Field& FieldNamed(const std::vector<Field>& fields, const std::string& name) {
  for (const Field& field : fields) {
    if (field.name == name)
      return field;
  }
  throw std::invalid_argument("no golden field " + name);
}

std::vector<BadLink> LoadBadLinks() {
  // The defaults as a link writes them: key=text, keys without "txt_", in reading order.
  std::string defaults;
  for (const Field& field : LoadFields()) {
    if (!field.input())
      continue;
    if (!defaults.empty())
      defaults += '&';
    // append(name, 4) drops the first four characters, so txt_level is written as "level="
    // followed by its default text.
    defaults.append(field.name, 4).append("=").append(field.default_text);
  }
  std::vector<BadLink> links;
  for (const auto& row : Rows(kLinksTsv, 3)) {
    std::string message = "This link cannot be read: ";
    message += row[2];
    // Only a "{defaults}" placeholder in the link column is filled; the message adds the third
    // column to a fixed prefix.
    links.push_back({row[0], Filled(row[1], {{"defaults", defaults}}), std::move(message)});
  }
  return links;
}

}  // namespace kelmora::golden
