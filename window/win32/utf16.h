// Texts between the Windows controls (UTF-16) and the command (UTF-8),
// converted as the Qt window converts them, so that both programs read the
// same boxes alike: an unpaired surrogate becomes "?", as QString::toUtf8
// makes it. The command writes valid UTF-8 only; any byte that starts no
// valid sequence becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace kelmora {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace kelmora
