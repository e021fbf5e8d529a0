// The tests' own expectations for the window's design and the words of its
// 21 boxes (design.tsv and fields.tsv beside this file), written down apart
// from the program's tables so that a slip there cannot move the tests along.
#pragma once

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

const Field& FieldNamed(const std::vector<Field>& fields, const std::string& name);

}  // namespace kelmora::golden
