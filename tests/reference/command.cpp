// Reading the boxes' texts exactly, and the Calculate command over 13 texts.
#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/reference/reference.h"

namespace kelmora::reference {
namespace {

// A text's value is below 10^-50 (zero in every kind: the smallest binary32
// is above 10^-46) or above 10^40 (beyond every kind: the largest binary32 is
// below 10^39), or it is computed exactly.
constexpr std::int64_t kNegligibleBelow = -50;
constexpr std::int64_t kBeyondAbove = 40;
// Exponents past this many digits are all alike.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Each reading failure throws a RunTimeError of the given kind. Click catches it and records the
// kind and step.
[[noreturn]] void Fail(ErrorKind kind) {
  throw RunTimeError(kind, "reference");
}

// Builds 10^|exponent| as an Integer and, for a negative exponent, takes its reciprocal, so the
// result is exact. For example, -3 gives 1/1000.
Rational PowerOfTen(std::int64_t exponent) {
  const Integer power =
      pow(Integer(10), static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
  return exponent >= 0 ? Rational(power) : Rational(Integer(1), power);
}

}  // namespace

// Accepts blanks, an optional sign, digits with an optional point, an optional exponent and
// trailing blanks. Any other text gives nullopt. For example, "+.5e+1" reads as 5.
std::optional<TextValue> ReadText(std::string_view text) {
  std::size_t i = 0;
  // The bounds test comes before the character test, so each loop stops at the end of the text.
  const auto at = [&](auto is) { return i < text.size() && is(text[i]); };
  while (at(IsBlank))
    ++i;
  bool negative = false;
  if (at([](char c) { return c == '+' || c == '-'; }))
    negative = text[i++] == '-';
  std::string digits;
  std::int64_t fraction_digits = 0;
  while (at(IsDigit))
    digits += text[i++];
  const bool whole_part = !digits.empty();
  if (at([](char c) { return c == '.'; })) {
    ++i;
    while (at(IsDigit)) {
      digits += text[i++];
      ++fraction_digits;
    }
  }
  // A lone sign or "." has no digits, so it is not a number.
  if (!whole_part && fraction_digits == 0)
    return std::nullopt;
  std::int64_t exponent = 0;
  if (at([](char c) { return c == 'e' || c == 'E'; })) {
    ++i;
    bool negative_exponent = false;
    if (at([](char c) { return c == '+' || c == '-'; }))
      negative_exponent = text[i++] == '-';
    // An exponent marker needs at least one digit, so "5e" and "1e" are rejected.
    if (!at(IsDigit))
      return std::nullopt;
    while (at(IsDigit))
      exponent = std::min(exponent * 10 + (text[i++] - '0'), kExponentCap);
    if (negative_exponent)
      exponent = -exponent;
  }
  while (at(IsBlank))
    ++i;
  if (i != text.size())
    return std::nullopt;

  // For an all-zero string, find_first_not_of returns npos, and min clamps it to the size so every
  // digit is erased. Such a text, "-0" included, reads as zero with no sign.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty())
    return TextValue{};
  // value = digits × 10^scale, whose leading digit is worth 10^leading.
  const std::int64_t scale = exponent - fraction_digits;
  const std::int64_t leading = scale + static_cast<std::int64_t>(digits.size()) - 1;
  if (leading > kBeyondAbove)
    return TextValue{0, true};
  if (leading < kNegligibleBelow)
    return TextValue{};
  const Rational value = Rational(Integer(digits)) * PowerOfTen(scale);
  return TextValue{negative ? Rational(-value) : value};
}

Int16 ReadInt16(std::string_view text) {
  const auto read = ReadText(text);
  if (!read)
    Fail(ErrorKind::TypeMismatch);
  if (read->beyond)
    Fail(ErrorKind::Overflow);
  const Integer rounded = RoundToInteger(read->value);
  // The range is checked after rounding, so a text such as 32767.4 is accepted when it rounds to
  // 32767.
  if (rounded < -32768 || rounded > 32767)
    Fail(ErrorKind::Overflow);
  return static_cast<Int16>(rounded);
}

Rational ReadFloat32(std::string_view text) {
  const auto read = ReadText(text);
  if (!read)
    Fail(ErrorKind::TypeMismatch);
  // A value beyond every kind and one that fails to round to binary32 both fail as Overflow.
  const auto rounded = read->beyond ? std::nullopt : RoundToFormat(read->value, kBinary32);
  if (!rounded)
    Fail(ErrorKind::Overflow);
  return *rounded;
}

Rational ReadMultiplier(std::string_view text) {
  const Rational percent = ReadFloat32(text);
  // Divided by 100 in single precision; nothing but a tiny quotient can
  // come of it, and that is not an error.
  const auto fraction = RoundToFormat(percent / 100, kBinary32);
  if (!fraction)
    Fail(ErrorKind::Overflow);
  return *fraction;
}

// Fields are read in order: each stat's value, C-value and multiplier at 3·stat, 3·stat+1 and
// 3·stat+2, then the level at 12. The place names the box being read, so a throw leaves it set; it
// is cleared only on success.
WindowInputs ReadWindow(const std::array<std::string, 13>& texts, std::string& place) {
  WindowInputs in;
  const auto read = [&](std::size_t field) -> std::string_view {
    place = kReadingOrder[field];
    return texts[field];
  };
  for (std::size_t stat = 0; stat < 4; ++stat) {
    in.values[stat] = ReadInt16(read(3 * stat));
    in.c_values[stat] = ReadInt16(read(3 * stat + 1));
    in.multipliers[stat] = ReadMultiplier(read(3 * stat + 2));
  }
  in.level = ReadInt16(read(12));
  place.clear();
  return in;
}

std::array<Int32, 8> WindowRanges(const WindowInputs& in, std::string& place) {
  std::array<Int32, 8> counts{};
  for (std::size_t stat = 0; stat < 4; ++stat) {
    // The place is set before each computation, so a failure names that result's box.
    place = kWritingOrder[2 * stat];
    counts[2 * stat] =
        MinStatpoint(in.values[stat], in.c_values[stat], in.multipliers[stat], in.level);
    place = kWritingOrder[2 * stat + 1];
    counts[2 * stat + 1] =
        MaxStatpoint(in.values[stat], in.c_values[stat], in.multipliers[stat], in.level);
  }
  place.clear();
  return counts;
}

ClickOutcome Click(const std::array<std::string, 13>& texts) {
  ClickOutcome outcome;
  try {
    // fields_read becomes 13 only after every box is read. A failure in WindowRanges therefore
    // keeps 13.
    const WindowInputs in = ReadWindow(texts, outcome.place);
    outcome.fields_read = 13;
    const std::array<Int32, 8> counts = WindowRanges(in, outcome.place);
    outcome.results.emplace();
    std::transform(counts.begin(), counts.end(), outcome.results->begin(),
                   [](Int32 n) { return std::to_string(n); });
  } catch (const RunTimeError& error) {
    outcome.kind = error.kind();
    outcome.step = error.step();
    // On a reading failure, the failing box's position in kReadingOrder plus one is the count of
    // boxes touched, the failing one included.
    if (!outcome.results && outcome.fields_read == 0) {
      const auto it = std::find(kReadingOrder.begin(), kReadingOrder.end(), outcome.place);
      outcome.fields_read = static_cast<std::size_t>(it - kReadingOrder.begin()) + 1;
    }
  }
  return outcome;
}

}  // namespace kelmora::reference
