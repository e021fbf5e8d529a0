// The text conversions: the grammar, exact rounding from the decimal value,
// range errors, and texts of any length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/bit_cast.h"
#include "calc/checked.h"
#include "calc/quote_text.h"
#include "tests/support/outcome.h"

namespace kelmora {
namespace {

// --- ParseInt16 -------------------------------------------------------------

struct Int16Case {
  const char* text;
  Outcome<Int16> expected;
};

class ParseInt16Test : public testing::TestWithParam<Int16Case> {};

// OutcomeOf catches the RunTimeError, so a wrong kind, such as Overflow where TypeMismatch is
// expected, shows as an inequality rather than an escaped exception.
TEST_P(ParseInt16Test, RoundsTheExactValueHalfToEven) {
  const auto& c = GetParam();
  EXPECT_EQ(OutcomeOf([&] { return ParseInt16(c.text); }), c.expected) << '"' << c.text << '"';
}

// Shorthands for the two failures a parse reports: text outside the grammar, and a number outside
// the range.
constexpr auto kMismatch = ErrorKind::TypeMismatch;
constexpr auto kOverflow = ErrorKind::Overflow;

// Rounding is from the exact decimal: "5.5" gives 6, "2.5" gives even 2, "12e-1" = 1.2 gives 1,
// "25e-1" = 2.5 gives 2, and "0.00032767e8" = 32767. Spaces and tabs around the number are
// allowed, and a point needs a digit on only one side. "-32768.5" ties to even -32768 and fits,
// and a zero mantissa stays 0 whatever its exponent.
INSTANTIATE_TEST_SUITE_P(
    Valid, ParseInt16Test,
    testing::Values(
        Int16Case{"487", Int16{487}}, Int16Case{"0", Int16{0}}, Int16Case{"-0", Int16{0}},
        Int16Case{"+12", Int16{12}}, Int16Case{"-5", Int16{-5}}, Int16Case{"007", Int16{7}},
        Int16Case{" 99\t", Int16{99}}, Int16Case{"\t -3 ", Int16{-3}}, Int16Case{"5.", Int16{5}},
        Int16Case{".5", Int16{0}}, Int16Case{"5.5", Int16{6}}, Int16Case{"2.5", Int16{2}},
        Int16Case{"3.5", Int16{4}}, Int16Case{"-2.5", Int16{-2}}, Int16Case{"-3.5", Int16{-4}},
        Int16Case{"2.4999999", Int16{2}}, Int16Case{"0.500000000000000000001", Int16{1}},
        Int16Case{"0.5000", Int16{0}}, Int16Case{"1.5000", Int16{2}}, Int16Case{"0.09", Int16{0}},
        Int16Case{"1e4", Int16{10000}}, Int16Case{"1E+4", Int16{10000}},
        Int16Case{"12e-1", Int16{1}}, Int16Case{"25e-1", Int16{2}},
        Int16Case{"0.00032767e8", Int16{32767}}, Int16Case{"3276.7e1", Int16{32767}},
        Int16Case{"32767", Int16{32767}}, Int16Case{"-32768", Int16{-32768}},
        Int16Case{"32767.4", Int16{32767}}, Int16Case{"-32768.5", Int16{-32768}},
        Int16Case{"0e99999", Int16{0}}, Int16Case{"1e-99999999999999999999", Int16{0}},
        Int16Case{"000000000000000000000000000000001", Int16{1}}));

// Exactly one non-zero digit after the 5 decides: the value is past the half,
// so it rounds up whatever the parity; a 0 after the 5 does not.
INSTANTIATE_TEST_SUITE_P(
    OneDigitPastAHalf, ParseInt16Test,
    testing::Values(Int16Case{"2.51", Int16{3}}, Int16Case{"3.51", Int16{4}},
                    Int16Case{"-2.51", Int16{-3}}, Int16Case{"0.51", Int16{1}},
                    Int16Case{"2.501", Int16{3}}, Int16Case{"2.5000001", Int16{3}},
                    Int16Case{"2.50", Int16{2}}, Int16Case{"251e-2", Int16{3}},
                    Int16Case{"0.0251e2", Int16{3}}, Int16Case{"32766.51", Int16{32767}},
                    Int16Case{"32767.51", kOverflow}, Int16Case{"-32768.51", kOverflow}));

// Each row breaks the grammar: a sign, point or exponent with no digits, an inner space, a comma
// separator, hex and named values, or whitespace other than space and tab, such as a newline or
// carriage return.
INSTANTIATE_TEST_SUITE_P(NotANumber, ParseInt16Test,
                         testing::Values(Int16Case{"", kMismatch}, Int16Case{"   ", kMismatch},
                                         Int16Case{"abc", kMismatch}, Int16Case{".", kMismatch},
                                         Int16Case{"-", kMismatch}, Int16Case{"+", kMismatch},
                                         Int16Case{"e5", kMismatch}, Int16Case{".e5", kMismatch},
                                         Int16Case{"5e", kMismatch}, Int16Case{"5e+", kMismatch},
                                         Int16Case{"5 5", kMismatch}, Int16Case{"- 5", kMismatch},
                                         Int16Case{"--5", kMismatch}, Int16Case{"5-", kMismatch},
                                         Int16Case{"0x10", kMismatch},
                                         Int16Case{"1,000", kMismatch}, Int16Case{"1,5", kMismatch},
                                         Int16Case{"5..", kMismatch}, Int16Case{"inf", kMismatch},
                                         Int16Case{"nan", kMismatch}, Int16Case{"\n5", kMismatch},
                                         Int16Case{"5\r", kMismatch},
                                         Int16Case{"\xC2\xA0"
                                                   "5",
                                                   kMismatch},
                                         Int16Case{"\xEF\xBC\x95", kMismatch},
                                         Int16Case{"12abc", kMismatch},
                                         Int16Case{"&H10", kMismatch}));

// "32767.5" ties between 32767 and 32768, and its even neighbour 32768 is out of range, so it
// overflows. "-32768.500001" lies past the tie and rounds to -32769.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ParseInt16Test,
    testing::Values(Int16Case{"40000", kOverflow}, Int16Case{"32768", kOverflow},
                    Int16Case{"-32769", kOverflow}, Int16Case{"32767.5", kOverflow},
                    Int16Case{"-32768.500001", kOverflow}, Int16Case{"1e5", kOverflow},
                    Int16Case{"99999999999999999999", kOverflow},
                    Int16Case{"1e99999999999999999999", kOverflow},
                    Int16Case{"-1e99999999999999999999", kOverflow}));

// Roundings that the last of many digits decides, and exponents whose digits
// pass 2^63 and 2^64: read as wrapped or truncated 64-bit numbers they would
// turn a huge value into a small one, or the other way round.
INSTANTIATE_TEST_SUITE_P(
    AtTheLimits, ParseInt16Test,
    testing::Values(Int16Case{"32767.49999999999999999999999999999", Int16{32767}},
                    Int16Case{"32767.50000000000000000000000000001", kOverflow},
                    Int16Case{"-32768.49999999999999999999999999999", Int16{-32768}},
                    Int16Case{"-32768.50000000000000000000000000001", kOverflow},
                    Int16Case{"-32767.5", Int16{-32768}},  // tie, to even
                    Int16Case{"32766.5", Int16{32766}},    // tie, to even
                    Int16Case{"3276650000000000000000000001e-23", Int16{32767}},
                    Int16Case{"327665e-1", Int16{32766}},
                    Int16Case{"4.50000000000000000000000000000000000000000000000001", Int16{5}},
                    Int16Case{"4.50000000000000000000000000000000000000000000000000", Int16{4}},
                    Int16Case{"0.0000000000000000000000000000000000000000049999e42", Int16{5}},
                    Int16Case{"1e9223372036854775807", kOverflow},
                    Int16Case{"1e9223372036854775808", kOverflow},
                    Int16Case{"1e18446744073709551615", kOverflow},  // -1 if wrapped
                    Int16Case{"1e18446744073709551617", kOverflow},  // 1 if wrapped
                    Int16Case{"5e18446744073709551616", kOverflow},  // 0 if wrapped
                    Int16Case{"10e9223372036854775807", kOverflow},  // the point past 2^63
                    Int16Case{"0e18446744073709551617", Int16{0}},
                    Int16Case{"1e-9223372036854775808", Int16{0}},
                    Int16Case{"0.1e-9223372036854775808", Int16{0}},  // the point below -2^63
                    Int16Case{"-1e-18446744073709551617", Int16{0}},  // -0.1 … rounds to 0
                    Int16Case{"7e-18446744073709551616", Int16{0}},   // 7 if wrapped
                    Int16Case{"3.2767e+00000000000000000000000000004", Int16{32767}}));

// The view is three bytes long with a NUL between 1 and 2. Read as a C string it would stop at
// "1", so the parser must honour the length.
TEST(ParseInt16Test, EmbeddedNulIsNotANumber) {
  EXPECT_EQ(OutcomeOf([] {
              return ParseInt16(
                  std::string_view("1\0"
                                   "2",
                                   3));
            }),
            (Outcome<Int16>{kMismatch}));
}

// A range error quotes the input in its detail and also keeps it in text(). The empty input is
// quoted as two quote marks.
TEST(ParseInt16Test, ErrorsQuoteTheText) {
  try {
    ParseInt16("40000");
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.detail(),
              "\"40000\" is outside -32768\xE2\x80\xA6"
              "32767");
    EXPECT_EQ(error.text(), "40000");
  }
  try {
    ParseInt16("");
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.detail(), "\"\" is not a number");
  }
}

// --- ParseFloat32 -----------------------------------------------------------

// Bit-exact comparison, so that -0 differs from +0.
Outcome<std::uint32_t> Float32BitsOf(std::string_view text) {
  // OutcomeOf keeps a thrown kind as it is, so a row can expect either bits or a kind.
  return OutcomeOf([&] { return BitCast<std::uint32_t>(ParseFloat32(text)); });
}
// Two Bits overloads give every row's expected value one type: a float's bit pattern, or an error
// kind lifted into the same Outcome.
Outcome<std::uint32_t> Bits(float f) {
  return BitCast<std::uint32_t>(f);
}
Outcome<std::uint32_t> Bits(ErrorKind kind) {
  return kind;
}

struct Float32Case {
  const char* text;
  Outcome<std::uint32_t> expected;
};

class ParseFloat32Test : public testing::TestWithParam<Float32Case> {};

TEST_P(ParseFloat32Test, RoundsTheExactValueOnceToSingle) {
  const auto& c = GetParam();
  EXPECT_EQ(Float32BitsOf(c.text), c.expected) << '"' << c.text << '"';
}

// The largest finite single and the smallest subnormal, the two ends that the rounding cases
// approach.
constexpr float kMaxF = std::numeric_limits<float>::max();
constexpr float kTinyF = std::numeric_limits<float>::denorm_min();

// "16777217" is 2^24 + 1, halfway between the singles 16777216 and 16777218, and goes to 16777216,
// whose significand is even. "16777219" lies between 16777218 and 16777220 and goes to 16777220. A
// single nonzero digit far past a tie breaks it upward.
INSTANTIATE_TEST_SUITE_P(
    Valid, ParseFloat32Test,
    testing::Values(
        Float32Case{"108", Bits(108.0f)}, Float32Case{"97", Bits(97.0f)},
        Float32Case{"1.08", Bits(1.08f)}, Float32Case{"-0", Bits(-0.0f)},
        Float32Case{"0.0", Bits(0.0f)}, Float32Case{" +.5 ", Bits(0.5f)},
        Float32Case{"5.", Bits(5.0f)}, Float32Case{"1e-3", Bits(1e-3f)},
        Float32Case{"16777217", Bits(16777216.0f)},  // tie, to even
        Float32Case{"16777219", Bits(16777220.0f)},  // tie, to even (upwards)
        Float32Case{"16777217.000000000000000000001", Bits(16777218.0f)},
        // 1 + 2^-24, the tie between 1 and the next single, and just above it.
        Float32Case{"1.000000059604644775390625", Bits(1.0f)},
        Float32Case{"1.0000000596046447753906250000000000000000000001",
                    Bits(std::nextafter(1.0f, 2.0f))},
        Float32Case{"3.4028234663852886e38", Bits(kMaxF)},
        // Just below the tie between the largest single and 2^128.
        Float32Case{"340282356779733661637539395458142568447.9999", Bits(kMaxF)},
        // Subnormals and underflow: never an error.
        Float32Case{"1.401298464324817e-45", Bits(kTinyF)},
        Float32Case{"7.006492321624085354618647916449580656401309709382578858785341419448955413429"
                    "30300743319094181060791015625e-46",
                    Bits(0.0f)},  // exactly 2^-150: tie, to even zero
        Float32Case{"7.0064923216240853546186479164495806564013097093825788587853414194489554134"
                    "2930300743319094181060791015625001e-46",
                    Bits(kTinyF)},
        Float32Case{"1e-46", Bits(0.0f)}, Float32Case{"-1e-46", Bits(-0.0f)},
        Float32Case{"1e-99999999999999999999", Bits(0.0f)},
        Float32Case{"1.1754942e-38",
                    Bits(std::nextafter(std::numeric_limits<float>::min(), 0.0f))}));

// None of these is in the grammar, including hex floats, infinities and NaN, which strtof would
// accept.
INSTANTIATE_TEST_SUITE_P(
    Invalid, ParseFloat32Test,
    testing::Values(Float32Case{"", Bits(kMismatch)}, Float32Case{"x", Bits(kMismatch)},
                    Float32Case{".", Bits(kMismatch)}, Float32Case{"1e", Bits(kMismatch)},
                    Float32Case{"inf", Bits(kMismatch)}, Float32Case{"NaN", Bits(kMismatch)},
                    Float32Case{"0x1p3", Bits(kMismatch)}, Float32Case{"1,08", Bits(kMismatch)},
                    Float32Case{"108%", Bits(kMismatch)}, Float32Case{"1 08", Bits(kMismatch)}));

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ParseFloat32Test,
    testing::Values(
        // Exactly the tie between the largest single and 2^128: to even, infinity.
        Float32Case{"340282356779733661637539395458142568448", Bits(kOverflow)},
        Float32Case{"3.5e38", Bits(kOverflow)}, Float32Case{"-3.5e38", Bits(kOverflow)},
        Float32Case{"1e39", Bits(kOverflow)},
        Float32Case{"1e99999999999999999999", Bits(kOverflow)}));

INSTANTIATE_TEST_SUITE_P(
    HugeExponents, ParseFloat32Test,
    testing::Values(Float32Case{"1e18446744073709551615", Bits(kOverflow)},
                    Float32Case{"1e18446744073709551617", Bits(kOverflow)},
                    Float32Case{"-1e9223372036854775808", Bits(kOverflow)},
                    Float32Case{"1e-18446744073709551617", Bits(0.0f)},
                    Float32Case{"-1e-9223372036854775809", Bits(-0.0f)},
                    Float32Case{"1.08e000000000000000000000000000000000000000", Bits(1.08f)},
                    Float32Case{"108e-000000000000000000000000000000000000002", Bits(1.08f)}));

// A text that is not a number is quoted back as it was typed where it is
// valid UTF-8, and byte by byte where it is not, so a message never carries
// a malformed or disallowed sequence.
struct QuotedCase {
  const char* text;
  const char* detail;
};

class QuotedInMessageTest : public testing::TestWithParam<QuotedCase> {};

// Each text runs through both parsers in turn. Both must report TypeMismatch with the same detail,
// and a parser that returns instead reaches FAIL.
TEST_P(QuotedInMessageTest, BothReadersQuoteTheTextSafely) {
  const QuotedCase& c = GetParam();
  for (const bool single : {false, true}) {
    try {
      // The casts drop the parsed value so both arms of the conditional have type void.
      single ? static_cast<void>(ParseFloat32(c.text)) : static_cast<void>(ParseInt16(c.text));
      FAIL() << "no error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.kind(), kMismatch);
      EXPECT_EQ(error.detail(), c.detail) << (single ? "single" : "Int16");
    }
  }
}

// In the expected details, each invalid byte becomes a backslash, an x and two uppercase hex
// digits, and a valid sequence is copied byte for byte. In the cut-short rows, the neighbours "1"
// and "x" stay as typed.
INSTANTIATE_TEST_SUITE_P(
    MalformedUtf8, QuotedInMessageTest,
    testing::Values(
        QuotedCase{"\xC0\xAF", "\"\\xC0\\xAF\" is not a number"},           // overlong "/"
        QuotedCase{"\xC1\xBF", "\"\\xC1\\xBF\" is not a number"},           // overlong
        QuotedCase{"\xE0\x80\xAF", "\"\\xE0\\x80\\xAF\" is not a number"},  // overlong
        QuotedCase{"\xF0\x80\x80\xAF", "\"\\xF0\\x80\\x80\\xAF\" is not a number"},
        QuotedCase{"\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\" is not a number"},  // > U+10FFFF
        QuotedCase{"\xF5\x80\x80\x80", "\"\\xF5\\x80\\x80\\x80\" is not a number"},
        QuotedCase{"\xED\xBF\xBF", "\"\\xED\\xBF\\xBF\" is not a number"},  // a low surrogate
        QuotedCase{"1\xE2\x82", "\"1\\xE2\\x82\" is not a number"},         // cut short
        QuotedCase{"\xE2\x82x", "\"\\xE2\\x82x\" is not a number"},
        QuotedCase{"\x80", "\"\\x80\" is not a number"},  // a lone continuation
        // The last code points before each forbidden range stay as typed.
        QuotedCase{"\xED\x9F\xBF", "\"\xED\x9F\xBF\" is not a number"},          // U+D7FF
        QuotedCase{"\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\" is not a number"},  // U+10FFFF
        QuotedCase{"\xC2\x80", "\"\xC2\x80\" is not a number"},                  // U+0080
        QuotedCase{"\xE0\xA0\x80", "\"\xE0\xA0\x80\" is not a number"}));        // U+0800

// glibc's strtof rounds correctly from the exact decimal value; our texts are
// all in its grammar too, so it is the oracle for everything in range.
Outcome<std::uint32_t> Oracle(const std::string& text) {
  // strtof gives an infinity for a text past the single range, mapped here to the Overflow the
  // parser must report. An underflow yields zero or a subnormal and is compared by bits.
  const float value = std::strtof(text.c_str(), nullptr);
  if (std::isinf(value))
    return kOverflow;
  return BitCast<std::uint32_t>(value);
}

// Texts at and next to the rounding boundaries of singles all over the range,
// plus plain random decimals of many lengths and exponents.
std::vector<std::string> BoundaryTexts() {
  // A fixed seed makes the texts, and so any failure, the same on every run.
  std::mt19937_64 random(20261210);
  std::vector<std::string> texts;
  char buffer[512];
  // 4000 rounds of three texts give 12000, and the second loop adds 4000 more, so the oracle test
  // can expect more than 10000 checks.
  for (int i = 0; i < 4000; ++i) {
    // The halfway point above a random finite single is exact in double, and
    // %.*e prints a double's exact decimal expansion.
    const auto bits = static_cast<std::uint32_t>(random() % 0x7F800000u);
    const float f = BitCast<float>(bits);
    // nextafter toward twice kMaxF, an infinity, steps to the next single up, and the mean of the
    // two is the rounding boundary between them.
    const double halfway =
        (static_cast<double>(f) + static_cast<double>(std::nextafter(f, kMaxF * 2))) / 2;
    std::snprintf(buffer, sizeof buffer, "%.160e", halfway);
    std::string exact = buffer;
    texts.push_back(exact);
    const auto e = exact.find('e');
    // Digits inserted before the exponent lift the value just past the tie, so it must round up
    // rather than to even.
    texts.push_back(exact.substr(0, e) + "000001" + exact.substr(e));  // just above
    std::snprintf(buffer, sizeof buffer, "%.9e", halfway);             // short, near
    texts.push_back(buffer);
  }
  for (int i = 0; i < 4000; ++i) {
    // Random decimals: an optional minus, 1 to 40 digits, and an exponent from -60 to 39.
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 40);
    // point ranges over 0..digits. When it equals digits the loop never reaches it, so the text
    // has no point.
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point)
        text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    text += 'e';
    text += std::to_string(static_cast<int>(random() % 100) - 60);
    texts.push_back(text);
  }
  return texts;
}

TEST(ParseFloat32Oracle, AgreesWithCorrectlyRoundedStrtof) {
  int checked = 0;
  for (const std::string& text : BoundaryTexts()) {
    // ASSERT stops at the first disagreement, so one bad boundary does not flood the log.
    ASSERT_EQ(Float32BitsOf(text), Oracle(text)) << text;
    ++checked;
  }
  EXPECT_GT(checked, 10000);
}

// --- Long texts: one pass, any length ----------------------------------------

TEST(LongTextTest, MegabytesOfDigitsAreReadExactly) {
  // 1 << 20 = 1048576 zeros are placed before or after the significant digits. This tests leading
  // zeros, a distant tie breaker and an overflowing integer part at length.
  const std::string zeros(1 << 20, '0');
  EXPECT_EQ(ParseInt16(zeros + "12"), 12);
  EXPECT_EQ(ParseInt16("0." + zeros + "1"), 0);
  EXPECT_EQ(ParseInt16("2." + zeros + "1"), 2);
  // A 1 after a million zeros still lies above the half, so this rounds up to 3. "2.5" followed by
  // zeros alone is a tie and goes to even 2.
  EXPECT_EQ(ParseInt16("2.5" + zeros + "1"), 3);
  EXPECT_EQ(ParseInt16("2.5" + zeros), 2);
  // "1" followed by 1048576 zeros is 10^1048576, far past 32767.
  EXPECT_EQ(OutcomeOf([&] { return ParseInt16("1" + zeros); }), (Outcome<Int16>{kOverflow}));
  EXPECT_EQ(OutcomeOf([&] { return ParseInt16(zeros + "x"); }), (Outcome<Int16>{kMismatch}));

  // The tie 1 + 2^-24 stays a tie with trailing zeros and goes to 1. A 1 after them rounds it up
  // to the next single.
  EXPECT_EQ(Float32BitsOf("1.000000059604644775390625" + zeros), Bits(1.0f));
  EXPECT_EQ(Float32BitsOf("1.000000059604644775390625" + zeros + "1"),
            Bits(std::nextafter(1.0f, 2.0f)));
  EXPECT_EQ(Float32BitsOf("1" + zeros), Bits(kOverflow));
  EXPECT_EQ(Float32BitsOf("0." + zeros + "1"), Bits(0.0f));
  EXPECT_EQ(Float32BitsOf(zeros + "108" + "e-2"), Bits(1.08f));
}

// --- QuoteText ---------------------------------------------------------------

TEST(QuoteTextTest, KeepsMessagesPrintableAndShort) {
  EXPECT_EQ(QuoteText(""), "\"\"");
  EXPECT_EQ(QuoteText("abc"), "\"abc\"");
  EXPECT_EQ(QuoteText("h\xC3\xA9"), "\"h\xC3\xA9\"");  // valid UTF-8 stays
  // The NUL inside the three-byte view is escaped as \x00 rather than ending the text.
  EXPECT_EQ(QuoteText(std::string_view("a\0b", 3)), "\"a\\x00b\"");
  EXPECT_EQ(QuoteText("\xFF\xC3"), "\"\\xFF\\xC3\"");           // invalid and truncated sequences
  EXPECT_EQ(QuoteText("\xED\xA0\x80"), "\"\\xED\\xA0\\x80\"");  // a surrogate
  // A limit of 4 keeps "1234" followed by a three-byte marker inside the quotes.
  EXPECT_EQ(QuoteText("123456789", 4), "\"1234\xE2\x80\xA6\"");
  // With no limit given, a megabyte of digits quotes to 29 bytes: 24 kept digits, the three-byte
  // marker and two quote marks.
  EXPECT_EQ(QuoteText(std::string(1 << 20, '9')).size(), 24 + 2 + 3u);
}

}  // namespace
}  // namespace kelmora
