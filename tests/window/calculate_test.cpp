// The Calculate command on an in-memory form: the default results, the
// reading and writing orders, the first error and its place, and that a
// failed click leaves every field as it was.
#include "window/command/calculate.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/named_field.h"
#include "tests/support/spy_form.h"
#include "window/command/failure.h"
#include "window/command/places.h"
#include "window/design/fields.h"

namespace kelmora {
namespace {

const std::vector<std::pair<std::string, std::string>> kDefaultResults = {
    {"txt_hplo", "621423"}, {"txt_hphi", "622700"}, {"txt_mplo", "134912"}, {"txt_mphi", "138538"},
    {"txt_palo", "97790"},  {"txt_pahi", "102234"}, {"txt_malo", "97344"},  {"txt_mahi", "98663"}};

// Calculate reads each stat's value, C-value and multiplier in turn, then the level. The first n
// entries are what a case with fields_read n expects to have been read.
const std::vector<std::string> kReadingOrder = {
    "txt_hpval", "txt_hpc", "txt_hpm",   "txt_mpval", "txt_mpc", "txt_mpm",  "txt_paval",
    "txt_pac",   "txt_pam", "txt_maval", "txt_mac",   "txt_mam", "txt_level"};

// Every field's text, to compare whole forms before and after a click.
std::map<std::string, std::string> Snapshot(const CalculatorForm& form) {
  // Covers inputs and results alike, so a stray write to any box shows as a difference.
  std::map<std::string, std::string> texts;
  for (const Field& field : kFields)
    texts.emplace(field.name, form.text(field));
  return texts;
}

TEST(CalculateTest, DefaultInputsGiveTheDefaultRanges) {
  MemoryForm form;
  btn_calc_Click(form);
  for (const auto& [field, text] : kDefaultResults)
    EXPECT_EQ(form.text(NamedField(field)), text) << field;
}

// The spy sees all thirteen reads before the first write, with no read between writes. So a
// failure while computing comes after every read and before any write.
TEST(CalculateTest, ReadsAllInputsInOrderThenWritesAllResultsInOrder) {
  SpyForm form;
  btn_calc_Click(form);
  std::vector<SpyForm::Access> expected;
  for (const auto& field : kReadingOrder)
    expected.push_back({false, field});
  for (const auto& [field, text] : kDefaultResults)
    expected.push_back({true, field});
  EXPECT_EQ(form.accesses, expected);
}

TEST(CalculateTest, ClickingTwiceWritesTheSameTexts) {
  MemoryForm form;
  btn_calc_Click(form);
  const auto first = Snapshot(form);
  btn_calc_Click(form);
  EXPECT_EQ(Snapshot(form), first);
}

// With a stat value of -5 the default C-values and multipliers still compute, and both ends of the
// range come out negative.
TEST(CalculateTest, NegativeStatValuesGiveNegativeResults) {
  MemoryForm form;
  form.setText(NamedField("txt_hpval"), "-5");
  btn_calc_Click(form);
  EXPECT_EQ(form.text(NamedField("txt_hplo")), "-6380");
  EXPECT_EQ(form.text(NamedField("txt_hphi")), "-5105");
}

// --- Failures ---------------------------------------------------------------

struct FailureCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> edits;
  ErrorKind kind;
  const char* place;        // where the error arose
  // Counts the failing input itself: EmptyHpC reads txt_hpval, then fails on txt_hpc, so it gives
  // 2.
  std::size_t fields_read;  // how many inputs were read before it ended
};

class CalculateFailureTest : public testing::TestWithParam<FailureCase> {
 protected:
  // Runs the click on `form` with the case's edits; returns the error.
  std::optional<RunTimeError> Click(CalculatorForm& form) {
    try {
      btn_calc_Click(form);
    } catch (const RunTimeError& error) {
      return error;
    }
    return std::nullopt;
  }
};

TEST_P(CalculateFailureTest, FirstErrorWinsAndNothingIsWritten) {
  const auto& c = GetParam();
  SpyForm form;
  // The edits go to the inner form, so the spy records only the click's own accesses.
  for (const auto& [field, text] : c.edits)
    form.inner.setText(NamedField(field), text);
  const auto before = Snapshot(form.inner);

  const auto error = Click(form);
  ASSERT_TRUE(error.has_value()) << "the click succeeded";
  EXPECT_EQ(error->kind(), c.kind);
  EXPECT_EQ(PlaceName(PlaceOf(*error)), c.place);
  EXPECT_EQ(Snapshot(form.inner), before);

  // Only reads are expected: a failure while reading stops at the failing box, and a failure while
  // computing comes after all reads but before any write.
  std::vector<SpyForm::Access> expected;
  for (std::size_t i = 0; i < c.fields_read; ++i)
    expected.push_back({false, kReadingOrder[i]});
  EXPECT_EQ(form.accesses, expected);
}

std::string CaseName(const testing::TestParamInfo<FailureCase>& info) {
  return info.param.name;
}

// A 1,048,576-digit number, expected to fail as an Overflow at txt_mac after eleven reads like any
// number out of range.
const std::string kMegabyteOfNines(1 << 20, '9');

// Reading failures stop at the failing box. With both txt_level and txt_hpval bad, txt_hpval is
// read first and wins after one read. 40000 in txt_maval is outside -32768 to 32767, at
// reading-order index 9, so ten reads. A level of 1e5 fails only at the last read, the thirteenth,
// and 1e39 lies beyond what a single-precision float holds.
INSTANTIATE_TEST_SUITE_P(
    Reading, CalculateFailureTest,
    testing::Values(
        FailureCase{"EmptyHpC", {{"txt_hpc", ""}}, ErrorKind::TypeMismatch, "txt_hpc", 2},
        FailureCase{"BadHpValBeforeBadLevel",
                    {{"txt_level", "x"}, {"txt_hpval", "abc"}},
                    ErrorKind::TypeMismatch,
                    "txt_hpval",
                    1},
        FailureCase{"LongMaValue", {{"txt_maval", "40000"}}, ErrorKind::Overflow, "txt_maval", 10},
        FailureCase{
            "LevelOutOfRange", {{"txt_level", "1e5"}}, ErrorKind::Overflow, "txt_level", 13},
        FailureCase{
            "MultiplierBeyondSingle", {{"txt_mpm", "1e39"}}, ErrorKind::Overflow, "txt_mpm", 6},
        FailureCase{
            "InvalidUtf8", {{"txt_pac", "\xFF\xFE"}}, ErrorKind::TypeMismatch, "txt_pac", 8},
        FailureCase{"EmbeddedNul",
                    {{"txt_mac", std::string("7\0", 2)}},
                    ErrorKind::TypeMismatch,
                    "txt_mac",
                    11},
        FailureCase{"MegabyteOfDigits",
                    {{"txt_mac", kMegabyteOfNines}},
                    ErrorKind::Overflow,
                    "txt_mac",
                    11}),
    CaseName);

// Every input reads well, so all thirteen are read and the failure is placed at a result box. A
// zero multiplier fails the stat's minimum: 0 over 0 is an invalid operation, any other value over
// 0 a division by zero. A stat value of 32767 fails only the maximum, since its value plus 1
// overflows. A C-value of -1 fails because -1 plus 1 is 0. HP is computed before MA, so txt_hpm 0
// wins over txt_mac -1.
INSTANTIATE_TEST_SUITE_P(
    Calculating, CalculateFailureTest,
    testing::Values(
        // "0" reads fine (0 / 100 is 0); the stat's minimum then fails.
        FailureCase{
            "ZeroMultiplier", {{"txt_pam", "0"}}, ErrorKind::DivisionByZero, "txt_palo", 13},
        FailureCase{"ZeroMultiplierZeroValue",
                    {{"txt_pam", "0"}, {"txt_paval", "0"}},
                    ErrorKind::InvalidOperation,
                    "txt_palo",
                    13},
        FailureCase{"ZeroMultiplierMaxOnly",
                    {{"txt_pam", "0"}, {"txt_paval", "-1"}},
                    ErrorKind::DivisionByZero,
                    "txt_palo",
                    13},
        FailureCase{"TopStatValueFailsOnlyTheMaximum",
                    {{"txt_mpval", "32767"}},
                    ErrorKind::Overflow,
                    "txt_mphi",
                    13},
        FailureCase{
            "CValueMinusOne", {{"txt_mac", "-1"}}, ErrorKind::DivisionByZero, "txt_malo", 13},
        FailureCase{"EarlierStatFailsFirst",
                    {{"txt_mac", "-1"}, {"txt_hpm", "0"}},
                    ErrorKind::DivisionByZero,
                    "txt_hplo",
                    13}),
    CaseName);

// 488 moves the HP minimum from 621423 to 622701. The failing click after it must leave that
// result, and every other text, as they were.
TEST(CalculateTest, FailedClickKeepsThePreviousResults) {
  MemoryForm form;
  btn_calc_Click(form);
  form.setText(NamedField("txt_hpval"), "488");
  btn_calc_Click(form);
  EXPECT_EQ(form.text(NamedField("txt_hplo")), "622701");

  form.setText(NamedField("txt_mam"), "0");
  const auto before = Snapshot(form);
  EXPECT_THROW(btn_calc_Click(form), RunTimeError);
  EXPECT_EQ(Snapshot(form), before);
}

// --- What the window shows ----------------------------------------------------

struct MessageCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> edits;
  const char* message;
  const char* field_to_fix;
};

// Turns the thrown error into what the window shows. The box to fix can differ from the place
// where the error arose: a zero MP multiplier arises at txt_mplo but sends the player to txt_mpm.
class DescribeErrorTest : public testing::TestWithParam<MessageCase> {};

TEST_P(DescribeErrorTest, NamesKindPlaceAndText) {
  const auto& c = GetParam();
  MemoryForm form;
  for (const auto& [field, text] : c.edits)
    form.setText(NamedField(field), text);
  try {
    btn_calc_Click(form);
    FAIL() << "the click succeeded";
  } catch (const RunTimeError& error) {
    const Failure failure = FailureOf(error);
    EXPECT_EQ(failure.message, c.message);
    ASSERT_TRUE(failure.box_to_fix);
    EXPECT_EQ(PlaceName(*failure.box_to_fix), c.field_to_fix);
  }
}

// With txt_level "x" and txt_hpm "0", all reading ends before any computing, so the level's type
// mismatch wins even though the multiplier would fail to divide later.
INSTANTIATE_TEST_SUITE_P(
    Messages, DescribeErrorTest,
    testing::Values(MessageCase{"EmptyText",
                                {{"txt_hpc", ""}},
                                "Type mismatch \xE2\x80\x94 HP C-value: \"\" is not a number",
                                "txt_hpc"},
                    MessageCase{"OutOfRange",
                                {{"txt_maval", "40000"}},
                                "Overflow \xE2\x80\x94 MA stat value: \"40000\" is outside "
                                "-32768\xE2\x80\xA6"
                                "32767",
                                "txt_maval"},
                    MessageCase{"ReadingBeforeCalculating",
                                {{"txt_level", "x"}, {"txt_hpm", "0"}},
                                "Type mismatch \xE2\x80\x94 Level: \"x\" is not a number",
                                "txt_level"}),
    [](const testing::TestParamInfo<MessageCase>& test) { return std::string(test.param.name); });

// Each step of the range calculation that can fail, with the message a player
// reads and the box they are sent to.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, DescribeErrorTest,
    testing::Values(
        MessageCase{"StatValPlusOne",
                    {{"txt_mpval", "32767"}},
                    "Overflow \xE2\x80\x94 MP maximum: stat value 32767 plus 1 is outside "
                    "-32768\xE2\x80\xA6"
                    "32767",
                    "txt_mpval"},
        MessageCase{"QuotientByZero",
                    {{"txt_mpm", "0"}},
                    "Division by zero \xE2\x80\x94 MP minimum: the multiplier is 0 %",
                    "txt_mpm"},
        MessageCase{
            "QuotientZeroByZero",
            {{"txt_mpm", "0"}, {"txt_mpval", "0"}},
            "Invalid operation \xE2\x80\x94 MP minimum: stat value 0 over a multiplier of 0 % "
            "has no defined result",
            "txt_mpm"},
        MessageCase{
            "QuotientBeyondSingle",
            {{"txt_hpm", "1e-35"}},
            "Overflow \xE2\x80\x94 HP minimum: stat value 487 over a multiplier of 1e-35 % is "
            "beyond the single-precision range",
            "txt_hpm"},
        MessageCase{"CPlusOne",
                    {{"txt_mac", "32767"}},
                    "Overflow \xE2\x80\x94 MA minimum: C-value 32767 plus 1 is outside "
                    "-32768\xE2\x80\xA6"
                    "32767",
                    "txt_mac"},
        MessageCase{"CPlusLevel",
                    {{"txt_mac", "32700"}},
                    "Overflow \xE2\x80\x94 MA minimum: C-value 32700 plus level 99 is outside "
                    "-32768\xE2\x80\xA6"
                    "32767",
                    "txt_mac"},
        MessageCase{"RatioByZero",
                    {{"txt_hpc", "-99"}},
                    "Division by zero \xE2\x80\x94 HP minimum: C-value -99 plus level 99 is 0",
                    "txt_hpc"},
        MessageCase{"RatioZeroByZero",
                    {{"txt_hpc", "-1"}, {"txt_level", "1"}},
                    "Invalid operation \xE2\x80\x94 HP minimum: C-value -1 plus 1 and C-value -1 "
                    "plus level 1 are both 0",
                    "txt_hpc"},
        MessageCase{"RoundToInt32",
                    {{"txt_hpm", "0.001"}},
                    "Overflow \xE2\x80\x94 HP minimum: the stat points for stat value 487 at a "
                    "multiplier of 0.001 % are outside -2147483648\xE2\x80\xA6"
                    "2147483647",
                    "txt_hpm"},
        MessageCase{"RemainderByZero",
                    {{"txt_mac", "-1"}},
                    "Division by zero \xE2\x80\x94 MA minimum: C-value -1 plus 1 is 0",
                    "txt_mac"},
        // 1 / 2^-17 * 2^14 * (-1 / 1) is -2^31, whose remainder by -1 overflows.
        MessageCase{
            "RemainderOfLowestByMinusOne",
            {{"txt_maval", "1"},
             {"txt_mac", "-2"},
             {"txt_mam", "0.000762939453125"},
             {"txt_level", "3"}},
            "Overflow \xE2\x80\x94 MA minimum: -2147483648 stat points cannot be rounded to "
            "a multiple of C-value -2 plus 1",
            "txt_mac"},
        MessageCase{"RoundUpPastTheTop",
                    {{"txt_maval", "32767"},
                     {"txt_mac", "16383"},
                     {"txt_mam", "24.9993"},
                     {"txt_level", "1"}},
                    "Overflow \xE2\x80\x94 MA minimum: the stat points for stat value 32767 at a "
                    "multiplier of 24.9993 %, rounded up to a multiple of C-value 16383 plus 1, "
                    "pass 2147483647",
                    "txt_mam"},
        // A negative multiplier: Min(0) is 0, but Min(1) is -2^31, so the maximum's - 1 fails.
        MessageCase{"MinusOne",
                    {{"txt_maval", "0"},
                     {"txt_mac", "1"},
                     {"txt_mam", "-0.000762939453125"},
                     {"txt_level", "1"}},
                    "Overflow \xE2\x80\x94 MA maximum: the stat points for stat value 0 at a "
                    "multiplier of -0.00076293945 %, less 1, fall below -2147483648",
                    "txt_mam"}),
    [](const testing::TestParamInfo<MessageCase>& test) { return std::string(test.param.name); });

// An error made without a place still reads as the kind's words followed by its text, but there is
// no box to send the player to.
TEST(DescribeErrorTest, AnErrorWithoutAPlaceStillReads) {
  const RunTimeError error(ErrorKind::Overflow,
                           "32767 + 1 is outside -32768\xE2\x80\xA6"
                           "32767");
  const Failure failure = FailureOf(error);
  EXPECT_EQ(failure.message,
            "Overflow \xE2\x80\x94 32767 + 1 is outside -32768\xE2\x80\xA6"
            "32767");
  EXPECT_FALSE(failure.box_to_fix);
}

// A fresh form holds each field's default text: inputs such as txt_hpval start at 487, and results
// start empty.
TEST(MemoryFormTest, StartsWithTheDefaultTexts) {
  MemoryForm form;
  for (const Field& field : kFields)
    EXPECT_EQ(form.text(field), field.default_text);
  EXPECT_EQ(form.text(NamedField("txt_hpval")), "487");
  EXPECT_EQ(form.text(NamedField("txt_hplo")), "");
}

}  // namespace
}  // namespace kelmora
