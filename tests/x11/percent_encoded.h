// Texts as the real-X tests exchange them: '%', '\\', control characters and
// bytes past ASCII percent-encoded, so that any text stays on one line of a
// shell pipe, compares byte for byte, and decodes with printf's %b.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

inline std::string PercentEncoded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || byte == '%' || byte == '\\') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}
