#include "tests/support/golden.h"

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
    for (std::string cell; std::getline(split, cell, '\t');)
      cells.push_back(cell == "-" ? "" : cell);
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

const Field& FieldNamed(const std::vector<Field>& fields, const std::string& name) {
  for (const Field& field : fields) {
    if (field.name == name)
      return field;
  }
  throw std::invalid_argument("no golden field " + name);
}

}  // namespace kelmora::golden
