/*
 * Looks up a field by its control name by scanning kFields, and collects the input fields (those
 * whose role is neither Minimum nor Maximum) in table order.
 */
#include "window/design/fields.h"

#include <algorithm>

namespace kelmora {

const Field* FindField(std::string_view name) {
  const auto it = std::find_if(kFields.begin(), kFields.end(),
                               [&](const Field& field) { return field.name == name; });
  return it == kFields.end() ? nullptr : &*it;
}

std::array<const Field*, kInputCount> InputFields() {
  std::array<const Field*, kInputCount> inputs{};
  std::size_t next = 0;
  for (const Field& field : kFields) {
    if (IsInput(field.role))
      inputs[next++] = &field;
  }
  return inputs;
}

}  // namespace kelmora
