// Texts between the Windows controls (UTF-16) and the command and its tables
// (UTF-8), by the one rule every front end reads its boxes with.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "window/text/utf16.h"

namespace kelmora {

inline std::wstring Wide(std::string_view utf8) {
  const std::u16string text = Utf8ToUtf16(utf8);
  return {text.begin(), text.end()};
}

inline std::string Narrow(std::wstring_view wide) {
  return Utf16ToUtf8(
      std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

// A control's whole text.
inline std::string TextOf(HWND control) {
  std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, u'\0');
  const int length = GetWindowTextW(control, reinterpret_cast<wchar_t*>(text.data()),
                                    static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return Utf16ToUtf8(text);
}

inline void SetText(HWND control, std::string_view utf8) {
  SetWindowTextW(control, Wide(utf8).c_str());
}

}  // namespace kelmora
