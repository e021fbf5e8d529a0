// Every front end's boxes hold UTF-16 and the command reads UTF-8: the one
// conversion, at the edges of each encoded length both ways, an unpaired
// surrogate read as U+FFFD wherever it stands, and ill-formed bytes shown as
// U+FFFD on the way back.
#include "window/text/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace kelmora {
namespace {

// Tests the conversion between the UTF-16 the boxes hold and the UTF-8 the command reads, using
// three table-driven gtest suites. Each suite has a case struct, a fixture with no members, one
// TEST_P and an instantiation whose last lambda turns each case's name into its test name. The
// both-ways cases must convert exactly in each direction, so they hold only well-formed text. The
// read cases go only from UTF-16 and the show cases only from UTF-8, because their inputs have no
// exact image on the other side.
struct BothWaysCase {
  const char* name;
  std::u16string units;
  std::string utf8;
};

class Utf16BothWaysTest : public testing::TestWithParam<BothWaysCase> {};

// Both directions are checked on the same case, so each row must be the exact image of the other
// side.
TEST_P(Utf16BothWaysTest, ConvertsEachWayToTheOther) {
  const BothWaysCase& c = GetParam();
  EXPECT_EQ(Utf16ToUtf8(c.units), c.utf8);
  EXPECT_EQ(Utf8ToUtf16(c.utf8), c.units);
}

// Builds a string from raw code units, so lone surrogates and single units can be written where a
// u"" literal could not hold them.
std::u16string Units(std::initializer_list<char16_t> units) {
  return std::u16string(units);
}

// Worked edge: U+0080 splits into the bits 00010 and 000000, giving C2 80. For the pair D83D DE00,
// (0x3D << 10) + 0x200 + 0x10000 = 0x1F600. D7FF and E000 sit just below and just above the
// surrogate range. Nul passes length 3 so the embedded zero is kept rather than ending the
// literal.
INSTANTIATE_TEST_SUITE_P(
    Edges, Utf16BothWaysTest,
    testing::Values(BothWaysCase{"Empty", u"", ""}, BothWaysCase{"Ascii", u"487", "487"},
                    BothWaysCase{"Nul",
                                 std::u16string(u"7\0"
                                                "9",
                                                3),
                                 std::string("7\0"
                                             "9",
                                             3)},
                    BothWaysCase{"U007F", Units({0x7F}), "\x7F"},
                    BothWaysCase{"U0080", Units({0x80}), "\xC2\x80"},
                    BothWaysCase{"U07FF", Units({0x7FF}), "\xDF\xBF"},
                    BothWaysCase{"U0800", Units({0x800}), "\xE0\xA0\x80"},
                    BothWaysCase{"UD7FF", Units({0xD7FF}), "\xED\x9F\xBF"},
                    BothWaysCase{"UE000", Units({0xE000}), "\xEE\x80\x80"},
                    BothWaysCase{"UFFFF", Units({0xFFFF}), "\xEF\xBF\xBF"},
                    BothWaysCase{"U10000", Units({0xD800, 0xDC00}), "\xF0\x90\x80\x80"},
                    BothWaysCase{"U1F600", Units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
                    BothWaysCase{"U10FFFF", Units({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
                    BothWaysCase{"FullwidthDigits", u"\uFF14\uFF18", "\xEF\xBC\x94\xEF\xBC\x98"}),
    [](const testing::TestParamInfo<BothWaysCase>& test) { return std::string(test.param.name); });

// What a box holds, and what the command reads from it.
struct ReadCase {
  const char* name;
  std::u16string units;
  std::string read;
};

class Utf16ReadTest : public testing::TestWithParam<ReadCase> {};

// Only the UTF-16 to UTF-8 direction is checked, since U+FFFD would not convert back to the lone
// surrogate.
TEST_P(Utf16ReadTest, AnUnpairedSurrogateReadsAsTheReplacementCharacter) {
  EXPECT_EQ(Utf16ToUtf8(GetParam().units), GetParam().read);
}

// In HighThenPair, the first DBFF is followed by another high unit, so it alone becomes U+FFFD and
// the next two units pair into U+10FFFF. LowThenHigh gives two replacements: the low unit comes
// first, and the high unit has nothing after it.
INSTANTIATE_TEST_SUITE_P(
    LoneSurrogates, Utf16ReadTest,
    testing::Values(ReadCase{"LoneHigh", Units({0xD800}), "\xEF\xBF\xBD"},
                    ReadCase{"LoneLow", Units({0xDFFF}), "\xEF\xBF\xBD"},
                    ReadCase{"LowInside", Units({u'4', 0xDC00, u'8'}),
                             "4\xEF\xBF\xBD"
                             "8"},
                    ReadCase{"HighAtTheEnd", Units({u'4', 0xDBFF}), "4\xEF\xBF\xBD"},
                    ReadCase{"HighThenPair", Units({0xDBFF, 0xDBFF, 0xDFFF}),
                             "\xEF\xBF\xBD\xF4\x8F\xBF\xBF"},
                    ReadCase{"LowThenHigh", Units({0xDFFF, 0xD800}), "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

struct ShowCase {
  const char* name;
  std::string bytes;
  std::u16string shown;
};

class Utf8ShowTest : public testing::TestWithParam<ShowCase> {};

// Only UTF-8 to UTF-16 is checked here, since the replacement characters do not convert back to
// the original bytes.
TEST_P(Utf8ShowTest, EachIllFormedByteShowsAsTheReplacementCharacter) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().bytes), GetParam().shown);
}

// Each byte of an ill-formed sequence is expected to give its own U+FFFD. So the truncated E2 82
// gives two, the encoded surrogate ED A0 80 gives three, and the four-byte sequence past U+10FFFF
// gives four.
INSTANTIATE_TEST_SUITE_P(
    IllFormed, Utf8ShowTest,
    testing::Values(ShowCase{"Stray",
                             "a\xFF"
                             "b",
                             u"a\uFFFDb"},
                    ShowCase{"OverlongTwo", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    ShowCase{"OverlongThree", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                    ShowCase{"OverlongFour", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    ShowCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    ShowCase{"Past10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    ShowCase{"CutShort", "\xE2\x82", u"\uFFFD\uFFFD"}),
    [](const testing::TestParamInfo<ShowCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kelmora
