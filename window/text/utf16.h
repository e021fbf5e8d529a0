// The one rule for reading a box's text, on every front end: the toolkits
// hold UTF-16 (Qt's QString, the Windows controls, the browser's strings),
// the command reads UTF-8. An unpaired surrogate, which has no UTF-8 form,
// reads as U+FFFD, the Unicode replacement character, wherever it was typed
// or pasted; and a byte that starts no well-formed UTF-8 sequence is shown as
// U+FFFD on the way back.
#pragma once

#include <string>
#include <string_view>

namespace kelmora {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace kelmora
