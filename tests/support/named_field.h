// Test support: one of the window's fields by its control name, and a
// failure's place and box by theirs, as the tests' own tables write them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "window/command/failure.h"
#include "window/design/fields.h"
#include "window/view/control_id.h"

namespace kelmora {

inline const Field& NamedField(std::string_view name) {
  const Field* field = FindField(name);
  if (field == nullptr)
    throw std::invalid_argument("no field named " + std::string(name));
  return *field;
}

// A failure's place and box to fix as names, to compare with the tests' tables.
inline std::string PlaceNamed(const Failure& failure) {
  return PlaceName(failure.place);
}
inline std::string BoxNamed(const Failure& failure) {
  return failure.box_to_fix ? ControlName(ControlOfBox(*failure.box_to_fix)) : std::string();
}

inline std::string BoxNamed(const RunTimeError& error) {
  return BoxNamed(FailureOf(error));
}
inline std::string MessageOf(const RunTimeError& error) {
  return FailureOf(error).message;
}

}  // namespace kelmora
