/*
 * Maps each field name to its EDIT control and reads or writes that field's text through the
 * control. text and setText throw std::invalid_argument for a field that was never bound.
 */
#include "win32/edit_form.h"

#include <stdexcept>

#include "win32/win32_text.h"

namespace kelmora {

void EditForm::bind(std::string_view field, HWND box) {
  // Binding a field again replaces its earlier box.
  boxes_.insert_or_assign(std::string(field), box);
}

HWND EditForm::box(std::string_view field) const {
  const auto it = boxes_.find(field);
  return it == boxes_.end() ? nullptr : it->second;
}

HWND EditForm::bound(std::string_view field) const {
  HWND edit = box(field);
  if (edit == nullptr)
    throw std::invalid_argument("no box named " + std::string(field));
  return edit;
}

std::string EditForm::text(std::string_view field) const {
  return TextOf(bound(field));
}

void EditForm::setText(std::string_view field, std::string text) {
  SetText(bound(field), text);
}

}  // namespace kelmora
