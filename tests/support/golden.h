// The tests' own expectations for the window's design and the words of its
// 21 boxes (design.tsv and fields.tsv beside this file), written down apart
// from the program's tables so that a slip there cannot move the tests along.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace kelmora::golden {

struct Control {
  std::string name;
  std::string kind;              // group, label, input, result, button
  int left, top, width, height;  // twips
  int focus;                     // place in the tab order; 0 for none
  int limit;                     // most characters a box takes; 0 for no limit
  bool bold;
  bool wraps;
  std::string caption;  // "*" for the credits notice, empty for none
};

struct Design {
  std::string caption;
  int width, height;  // the client area, in twips
  std::vector<Control> controls;
};

struct Field {
  std::string name;
  std::string stat;  // "HP" … "MA"; empty for the level
  std::string role;  // value, c, multiplier, level, minimum, maximum
  std::string spoken;
  std::string default_text;
  std::string in_sighting;  // empty where a sighting has no such box
  std::string fix_reading;  // the box to fix after a failed reading of this box
  // After a failed range end here, the box its step calls for.
  std::string fix_value, fix_c, fix_multiplier;

  bool input() const { return role != "minimum" && role != "maximum"; }
};

Design LoadDesign();
std::vector<Field> LoadFields();  // the 13 inputs in reading order, then the 8 results

// The Levels section's words, spoken names and limits (levels.tsv), by key.
std::map<std::string, std::string> LoadLevels();
// The words, spoken names and limits of the section that shares and keeps a
// character (character.tsv), by key.
std::map<std::string, std::string> LoadCharacter();
// A list's items ("a|b|c"), and a pattern filled in ("Sighting {n}" with n = 2).
std::vector<std::string> Items(const std::string& list);
std::string Filled(std::string pattern, const std::map<std::string, std::string>& values);

// What one Calculate writes for the default inputs (results.tsv): the 8 texts
// in writing order.
std::vector<std::string> LoadResults();

// What the default inputs show at other levels (levels_examples.tsv).
struct LevelExample {
  std::string level;
  std::array<std::string, 4> shown;  // HP, MP, PA, MA as the table shows them
};
std::vector<LevelExample> LoadLevelExamples();

// Links that cannot be read whole (links.tsv): the fragment, {defaults}
// filled in, and the whole message.
struct BadLink {
  std::string name;
  std::string fragment;
  std::string message;
};
std::vector<BadLink> LoadBadLinks();

const Field& FieldNamed(const std::vector<Field>& fields, const std::string& name);

// The name, in the tests' own tables, of the control a screen reader calls
// `spoken`: a box, the button, a caption of the design, a control of the
// sections (a remove-level, open or delete button named by its place among
// those seen so far, counted in `nth`), or "line" for any other words.
// Empty for none.
struct Nth {
  int remove_level = 0;
  int open_kept = 0;
  int delete_kept = 0;
};
std::string ControlNameFor(const std::string& spoken, const std::string& kind, Nth& nth);

}  // namespace kelmora::golden
