/*
 * Converts texts between UTF-16 and UTF-8 one code point at a time. Utf16ToUtf8 joins surrogate
 * pairs and writes "?" for a lone surrogate. Utf8ToUtf16 decodes through DecodeUtf8, which accepts
 * only well-formed sequences, puts U+FFFD for each byte that starts none, and splits code points
 * above U+FFFF into pairs.
 */
#include "window/win32/utf16.h"

namespace kelmora {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point's range picks one to four bytes. U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then
// 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  const auto byte = [&](char32_t b) { out.push_back(static_cast<char>(b)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point of the well-formed sequence at the front of `text` and its
// length, or none (length 0) where the first byte starts no such sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text) {
  // `text` must not be empty; Utf8ToUtf16 calls this only while text remains.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80)
    return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 are left out because they would only start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
    high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
  } else {
    return {0, 0};
  }
  if (text.size() < length)
    return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[k]);
    // Only the second byte has a narrowed range, which rejects overlongs, surrogates and values
    // past U+10FFFF. For example, E0 80 80 fails because 0x80 < 0xA0.
    if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
      return {0, 0};
    c = (c << 6) | (b & 0x3F);
  }
  return {c, length};
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (IsHigh(unit) || IsLow(unit)) {
      out.push_back('?');  // as QString::toUtf8 does
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  while (!text.empty()) {
    auto [c, length] = DecodeUtf8(text);
    // Only one byte is skipped, so the next one is tried as a lead. A truncated E2 82 yields two
    // U+FFFD.
    if (length == 0) {
      c = kReplacement;
      length = 1;
    }
    if (c >= 0x10000) {
      // 0x1F600 becomes 0xD800 + (0xF600 >> 10) = 0xD83D, then 0xDC00 + (0xF600 & 0x3FF) = 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace kelmora
