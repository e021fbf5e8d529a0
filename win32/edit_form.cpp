#include "win32/edit_form.h"

#include <stdexcept>

#include "window/utf16.h"

namespace kelmora {

void EditForm::bind(std::string_view field, HWND box) {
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
  HWND edit = bound(field);
  std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
  const int length =
      GetWindowTextW(edit, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return Utf16ToUtf8(text);
}

void EditForm::setText(std::string_view field, std::string text) {
  const std::u16string wide = Utf8ToUtf16(text);
  SetWindowTextW(bound(field), reinterpret_cast<const wchar_t*>(wide.c_str()));
}

}  // namespace kelmora
