// The Windows boxes' texts reach the command as the Qt window's do: the same
// UTF-8 for the same UTF-16, unpaired surrogates ("?", as Qt makes them) included.
#include "window/win32/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace kelmora {
namespace {

// Checks the Windows Utf16ToUtf8 against the UTF-8 listed for each case in one parameterized
// suite, then checks Utf8ToUtf16 in a plain test with round trips and ill-formed bytes.
struct Utf16Case {
  const char* name;
  std::u16string wide;
  std::string utf8;
};

class Utf16Test : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Test, ConvertsAsQtDoes) {
  const Utf16Case& c = GetParam();
  EXPECT_EQ(Utf16ToUtf8(c.wide), c.utf8);
}

// Here an unpaired surrogate becomes a single '?' rather than U+FFFD. In HighThenHigh, the first
// D800 is unpaired and the second pairs with DC00 into U+10000. Nul passes an explicit length of 2
// so the zero unit counts as text.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Test,
    testing::Values(Utf16Case{"Ascii", u"487", "487"}, Utf16Case{"Empty", u"", ""},
                    Utf16Case{"TwoBytes", u"h\u00E9", "h\xC3\xA9"},
                    Utf16Case{"ThreeBytes", u"\uFF14\uFF18", "\xEF\xBC\x94\xEF\xBC\x98"},
                    Utf16Case{"Pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                    Utf16Case{"LoneHigh", std::u16string(1, u'\xD800'), "?"},
                    Utf16Case{"LoneLowInside", std::u16string{u'4', u'\xDC00', u'8'}, "4?8"},
                    Utf16Case{"HighThenHigh", std::u16string{u'\xD800', u'\xD800', u'\xDC00'},
                              "?\xF0\x90\x80\x80"},
                    Utf16Case{"Nul", std::u16string(u"7\0", 2), std::string("7\0", 2)}),
    [](const testing::TestParamInfo<Utf16Case>& test) { return std::string(test.param.name); });

// The round trip holds only for well-formed UTF-16. In the other direction, each ill-formed byte
// becomes one U+FFFD, so the two-byte overlong and the truncated sequence each give two.
TEST(Utf8ToUtf16Test, RoundTripsValidTextAndReplacesInvalidBytes) {
  for (const std::u16string& text :
       {std::u16string(u"Division by zero \u2014 MP minimum"), std::u16string(u"\U0001F600x")}) {
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  }
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b"),
            u"a\uFFFDb");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), u"\uFFFD\uFFFD");  // cut short
}

}  // namespace
}  // namespace kelmora
