// Reading UTF-8: every code point at the edges of each sequence length comes
// back whole, and every ill-formed sequence (overlong, surrogate, past
// U+10FFFF, cut off, stray) is refused at its first byte.
#include "calc/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kelmora {
namespace {

// One well-formed sequence: its bytes and the code point they stand for, taken at the lowest and
// highest of each length and on both sides of the surrogate gap.
struct WellFormedCase {
  const char* name;
  std::string bytes;
  char32_t code_point;
};

class Utf8WellFormedTest : public testing::TestWithParam<WellFormedCase> {};

TEST_P(Utf8WellFormedTest, DecodesAndEncodesBackToTheSameBytes) {
  const WellFormedCase& c = GetParam();
  // The appended bytes must not be consumed, so the length must equal the sequence alone and not
  // the whole input.
  const Utf8Char decoded = DecodeUtf8(c.bytes + "tail");
  EXPECT_EQ(decoded.code_point, c.code_point);
  EXPECT_EQ(decoded.length, c.bytes.size());
  std::string encoded;
  // Encoding the decoded code point must give back the same bytes, so both directions agree on the
  // shortest form.
  AppendUtf8(encoded, c.code_point);
  EXPECT_EQ(encoded, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(LengthEdges, Utf8WellFormedTest,
                         testing::Values(WellFormedCase{"U0000", std::string(1, '\0'), 0x0},
                                         WellFormedCase{"U007F", "\x7F", 0x7F},
                                         WellFormedCase{"U0080", "\xC2\x80", 0x80},
                                         WellFormedCase{"U07FF", "\xDF\xBF", 0x7FF},
                                         WellFormedCase{"U0800", "\xE0\xA0\x80", 0x800},
                                         WellFormedCase{"UD7FF", "\xED\x9F\xBF", 0xD7FF},
                                         WellFormedCase{"UE000", "\xEE\x80\x80", 0xE000},
                                         WellFormedCase{"UFFFD", "\xEF\xBF\xBD", 0xFFFD},
                                         WellFormedCase{"UFFFF", "\xEF\xBF\xBF", 0xFFFF},
                                         WellFormedCase{"U10000", "\xF0\x90\x80\x80", 0x10000},
                                         WellFormedCase{"U10FFFF", "\xF4\x8F\xBF\xBF", 0x10FFFF}),
                         [](const testing::TestParamInfo<WellFormedCase>& test) {
                           // Row names become test names, so each must be unique and made of
                           // letters, digits and underscores.
                           return std::string(test.param.name);
                         });

struct IllFormedCase {
  const char* name;
  std::string bytes;
};

class Utf8IllFormedTest : public testing::TestWithParam<IllFormedCase> {};

TEST_P(Utf8IllFormedTest, IsRefusedAtItsFirstByte) {
  // A length of 0 is the refusal: nothing is consumed from an empty or ill-formed start, even
  // where later bytes would be valid on their own.
  EXPECT_EQ(DecodeUtf8(GetParam().bytes).length, 0u);
}

// The cut-off rows end the string where a continuation byte is due, so the decoder must check the
// input's length before reading on.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8IllFormedTest,
    testing::Values(IllFormedCase{"Empty", ""}, IllFormedCase{"StrayContinuation", "\x80"},
                    IllFormedCase{"OverlongTwoBytes", "\xC0\xAF"},
                    IllFormedCase{"OverlongTwoBytesTop", "\xC1\xBF"},
                    IllFormedCase{"OverlongThreeBytes", "\xE0\x80\xAF"},
                    IllFormedCase{"OverlongThreeBytesTop", "\xE0\x9F\xBF"},
                    IllFormedCase{"OverlongFourBytes", "\xF0\x80\x80\xAF"},
                    IllFormedCase{"OverlongFourBytesTop", "\xF0\x8F\xBF\xBF"},
                    IllFormedCase{"HighSurrogate", "\xED\xA0\x80"},
                    IllFormedCase{"LowSurrogate", "\xED\xBF\xBF"},
                    IllFormedCase{"SurrogatePairAsTwoThrees", "\xED\xA0\xBD\xED\xB8\x80"},
                    IllFormedCase{"Past10FFFF", "\xF4\x90\x80\x80"},
                    IllFormedCase{"LeadF5", "\xF5\x80\x80\x80"}, IllFormedCase{"LeadFF", "\xFF"},
                    IllFormedCase{"CutOffTwo", "\xC3"}, IllFormedCase{"CutOffThree", "\xE2\x82"},
                    IllFormedCase{"CutOffFour", "\xF0\x9F\x98"},
                    IllFormedCase{"AsciiInsteadOfContinuation", "\xE2\x82x"}),
    [](const testing::TestParamInfo<IllFormedCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kelmora
