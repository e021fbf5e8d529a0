// Reading and writing UTF-8, the encoding of every text in the calculator:
// the one test of well-formedness that messages, boxes and pages share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelmora {

// The well-formed sequence at the front of `text`: its code point and its
// length in bytes, or length 0 where the first byte starts none (a stray
// continuation byte, an overlong form, a surrogate, a code point past
// U+10FFFF, a cut-off sequence, or empty text).
struct Utf8Char {
  char32_t code_point;
  std::size_t length;
};
Utf8Char DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of `c`, a Unicode scalar value (not a surrogate).
void AppendUtf8(std::string& out, char32_t c);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

}  // namespace kelmora
