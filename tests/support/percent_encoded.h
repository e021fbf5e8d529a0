// Texts as the real-X and wine tests exchange them: '%', '\\', control characters and
// bytes past ASCII percent-encoded, so that any text stays on one line of a
// shell pipe, compares byte for byte, and decodes with printf's %b.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

inline std::string PercentEncoded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code >= 0x7f || code == '%' || code == '\\') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", code);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}
