/*
 * Wraps a text in double quotes for messages, keeping each well-formed UTF-8 character, writing
 * each ill-formed byte and each ASCII control byte as \xHH, and cutting with an ellipsis after
 * max_chars characters.
 */
#include "calc/quote_text.h"

#include <cstdint>

#include "calc/utf8.h"

namespace kelmora {
namespace {

void AppendEscaped(std::string& out, std::uint8_t b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  // High nibble first, then low: byte 0x1B gives \x1B.
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}

}  // namespace

std::string QuoteText(std::string_view text, std::size_t max_chars) {
  std::string out = "\"";
  std::size_t chars = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // An escaped byte counts as one character, and the ellipsis is added only while text remains,
    // so a text of exactly max_chars characters ends without one.
    if (chars == max_chars) {
      out += "\xE2\x80\xA6";  // …
      break;
    }
    const std::size_t length = DecodeUtf8(text.substr(i)).length;
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (length == 0 || (length == 1 && (lead < 0x20 || lead == 0x7F))) {
      AppendEscaped(out, lead);
      i += 1;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
    ++chars;
  }
  out += '"';
  return out;
}

}  // namespace kelmora
