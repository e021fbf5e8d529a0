// Texts between Qt (UTF-16) and the command and its tables (UTF-8), by the
// one rule every front end reads its boxes with.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "window/text/utf16.h"

namespace kelmora {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text) {
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                         static_cast<std::size_t>(text.size())));
}

}  // namespace kelmora
