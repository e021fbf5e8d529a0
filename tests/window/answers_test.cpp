// The answers every front end renders: a command's results or its failure as
// plain values (message, place and its words, box to fix), the one boundary
// where anything thrown becomes such a failure, and the Levels answers' rows
// each placed at its own row.
#include "window/command/answers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/named_field.h"
#include "window/levels/level_answers.h"

namespace kelmora {
namespace {

// Loaded once, when the program starts. The tests walk it in order, and its non-input fields,
// taken in that order, must line up one for one with kDefaultResults below.
const std::vector<golden::Field> kGoldenFields = golden::LoadFields();
// What Calculate writes when every input keeps its default text: eight result texts in the form's
// result order, the same pairs calculate_test.cpp lists from txt_hplo to txt_mahi.
const RangeTexts kDefaultResults = {"621423", "622700", "134912", "138538",
                                    "97790",  "102234", "97344",  "98663"};

// The answer's failure; a test failure when it has none.
template <typename Result>
Failure FailureIn(const Answer<Result>& answer) {
  // get_if gives a pointer only when the answer holds a Failure, and null when it holds the
  // command's result.
  if (const auto* failure = std::get_if<Failure>(&answer))
    return *failure;
  // A success records a non-fatal test failure, and the empty Failure returned makes the caller's
  // checks fail on empty fields instead of reading a result as a failure.
  ADD_FAILURE() << "the command succeeded";
  return {};
}

// A default form succeeds, and the answer carries the same texts that were written into the form's
// result boxes.
TEST(CalculateAnswerTest, GivesTheTextsItWrote) {
  MemoryForm form;
  const Answer<RangeTexts> answer = AnswerCalculate(form);
  ASSERT_TRUE(std::holds_alternative<RangeTexts>(answer));
  EXPECT_EQ(std::get<RangeTexts>(answer), kDefaultResults);
  // Counts only the result fields, so the n-th non-input golden field is checked against the n-th
  // default text. at() throws if the table has more than eight result fields.
  std::size_t i = 0;
  for (const golden::Field& field : kGoldenFields) {
    if (!field.input()) {
      EXPECT_EQ(form.text(NamedField(field.name)), kDefaultResults.at(i++)) << field.name;
    }
  }
}

// A failed reading, for every input box: the whole failure, from the tests'
// own table of the boxes' words.
TEST(CalculateAnswerTest, AFailureCarriesItsMessagePlaceWordsAndBoxToFix) {
  // Each input box fails on its own: every pass starts from a fresh form, so an earlier box's "x"
  // cannot fail first and hide the box under test.
  for (const golden::Field& field : kGoldenFields) {
    if (!field.input())
      continue;
    SCOPED_TRACE(field.name);
    MemoryForm form;
    form.setText(NamedField(field.name), "x");
    const Failure failure = FailureIn(AnswerCalculate(form));
    EXPECT_EQ(failure.kind, ErrorKind::TypeMismatch);
    EXPECT_EQ(PlaceName(failure.place), field.name);
    EXPECT_EQ(failure.place_words, field.spoken);
    EXPECT_EQ(failure.message,
              "Type mismatch \xE2\x80\x94 " + field.spoken + ": \"x\" is not a number");
    // The box a player is sent to for a failed reading comes from the golden table's fix_reading
    // column, not from the place the failure arose.
    EXPECT_EQ(BoxNamed(failure), field.fix_reading);
    // A failed Calculate must leave every result box at its starting text, which for a fresh form
    // is empty.
    for (const golden::Field& result : kGoldenFields) {
      if (!result.input()) {
        EXPECT_EQ(form.text(NamedField(result.name)), "")
            << "a failed Calculate wrote " << result.name;
      }
    }
  }
}

// "0" in txt_mpm reads without error, so the failure comes later, while computing. It arises at
// the MP minimum box, but the player is sent to the box the golden table names as that field's
// fix_multiplier.
TEST(CalculateAnswerTest, ARangeFailureSendsThePlayerToTheStepsBox) {
  MemoryForm form;
  form.setText(NamedField("txt_mpm"), "0");
  const Failure failure = FailureIn(AnswerCalculate(form));
  const golden::Field& minimum = golden::FieldNamed(kGoldenFields, "txt_mplo");
  EXPECT_EQ(failure.kind, ErrorKind::DivisionByZero);
  EXPECT_EQ(PlaceName(failure.place), "txt_mplo");
  EXPECT_EQ(failure.place_words, minimum.spoken);
  EXPECT_EQ(failure.message, "Division by zero \xE2\x80\x94 MP minimum: the multiplier is 0 %");
  EXPECT_EQ(BoxNamed(failure), minimum.fix_multiplier);
}

// A form whose boxes cannot be reached, as a front end with a broken binding.
class UnreachableForm : public CalculatorForm {
 public:
  std::string text(const Field& field) const override {
    throw std::invalid_argument("no box named " + std::string(field.name));
  }
  // Since the first read already throws, any write here means AnswerCalculate went on after a
  // failure.
  void setText(const Field&, std::string) override { ADD_FAILURE() << "a write"; }
};

TEST(AnsweringTest, AnythingElseThrownIsAnUnexpectedErrorWithWhatItSaid) {
  UnreachableForm form;
  const Failure failure = FailureIn(AnswerCalculate(form));
  // An exception other than a RunTimeError has no kind, no place and no box to fix. Only its
  // what() text follows the words "Unexpected error".
  EXPECT_FALSE(failure.kind.has_value());
  EXPECT_EQ(failure.message, "Unexpected error: no box named txt_hpval");
  EXPECT_EQ(BoxNamed(failure), "");
  EXPECT_EQ(PlaceName(failure.place), "");

  // Answering is the boundary for any callable. A thrown int has no what(), so the message is the
  // bare "Unexpected error".
  const Failure thrown_int = FailureIn(Answering([]() -> int { throw 7; }));
  EXPECT_EQ(thrown_int.message, "Unexpected error");
  EXPECT_FALSE(thrown_int.kind.has_value());
}

// The two extra levels merge with the default rows by numeric value: 37 lands between 30 and 40,
// and 30000 comes last, thirteen rows in all.
TEST(LevelTableAnswerTest, RowsShowTheirLevelsAndAFailingRowIsPlacedAtItself) {
  MemoryForm form;
  const std::vector<std::string> extra = {"30000", "37"};
  const auto answer = AnswerLevelTable(form, extra);
  ASSERT_TRUE(std::holds_alternative<LevelTableAnswer>(answer));
  const LevelTableAnswer& table = std::get<LevelTableAnswer>(answer);
  EXPECT_EQ(table.caption,
            "Shown values for HP 487, C-value 8, 108 %; MP 37, C-value 30, 108 %; PA 22, C-value "
            "34, 97 %; MA 74, C-value 7, 94 %; level 99");
  EXPECT_EQ(table.ranges, kDefaultResults);
  std::vector<std::string> levels;
  for (const TableRowAnswer& row : table.rows)
    levels.push_back(row.level);
  EXPECT_EQ(levels, (std::vector<std::string>{"1", "10", "20", "30", "37", "40", "50", "60", "70",
                                              "80", "90", "99", "30000"}));
  // Row 11 is level 99, the form's own level, as the caption shows. Its display carries the form's
  // four stat values.
  const TableRowAnswer& own = table.rows[11];
  EXPECT_TRUE(own.own);
  EXPECT_FALSE(own.extra);
  ASSERT_TRUE(own.display.has_value());
  EXPECT_EQ(*own.display, (PerStat<std::string>{"487", "37", "22", "74"}));
  // At the form's own level, the shown HP range has the stat value as both its minimum and its
  // maximum.
  EXPECT_EQ((*own.shown)[0], (MinMax{"487", "487"}));

  // Level 30000 fails only its own row: the row keeps its place, has no shown values, and sends
  // the player to the new-level box, not to a stat box.
  const TableRowAnswer& last = table.rows.back();
  EXPECT_TRUE(last.extra);
  EXPECT_FALSE(last.shown.has_value());
  ASSERT_TRUE(last.error.has_value());
  EXPECT_EQ(PlaceName(last.error->place), "levels[13]@30000/txt_hplo");
  EXPECT_EQ(last.error->place_words, "HP minimum at level 30000");
  EXPECT_EQ(BoxNamed(*last.error), "txt_newlevel");
}

// The form's reading (HP 41 at level 1) becomes sighting 1, and the given sighting at level 99
// becomes sighting 2. HP narrows to a range, while MP, whose default is 37, is 37 at both levels.
TEST(NarrowAnswerTest, NarrowsOrNamesTheTwoSightingsThatDisagree) {
  MemoryForm form;
  form.setText(NamedField("txt_hpval"), "41");
  form.setText(NamedField("txt_level"), "1");
  const std::vector<Sighting> sightings = {{"99", {"487", "37", "22", "74"}}};
  const auto answer = AnswerNarrow(form, sightings);
  ASSERT_TRUE(std::holds_alternative<NarrowingAnswer>(answer));
  const NarrowingAnswer& narrowing = std::get<NarrowingAnswer>(answer);
  ASSERT_EQ(narrowing.sightings.size(), 2u);
  EXPECT_EQ(narrowing.sightings[1].level, "99");
  EXPECT_EQ(narrowing.narrowed[0].display, "621990 \xE2\x80\xA6 622700");
  EXPECT_EQ(narrowing.narrowed[0].range, (MinMax{"621990", "622700"}));
  // MP 37 at level 1 and at level 99 cannot both be.
  EXPECT_FALSE(narrowing.narrowed[1].range.has_value());
  // Conflicts name the sightings by one-based number, matching the "1 and 2" in the message.
  EXPECT_EQ(narrowing.narrowed[1].conflict, (std::array<std::size_t, 2>{1, 2}));
  EXPECT_TRUE(narrowing.narrowed[1].message->starts_with("The sightings 1 and 2 disagree on MP"));
}

// The level text is read like the level box: " 4.5e1 " gives "45", so surrounding spaces and an
// exponent are accepted. A bad text fails at the first new-level place and sends the player to
// txt_newlevel.
TEST(ReadLevelAnswerTest, ReadsAsTheLevelBoxOrFailsAtTheBoxForANewLevel) {
  const auto read = AnswerReadLevel(" 4.5e1 ");
  ASSERT_TRUE(std::holds_alternative<LevelAnswer>(read));
  EXPECT_EQ(std::get<LevelAnswer>(read).level, "45");
  const Failure failure = FailureIn(AnswerReadLevel("4x"));
  EXPECT_EQ(PlaceName(failure.place), "levels[1]");
  EXPECT_EQ(failure.place_words, "Level to show");
  EXPECT_EQ(failure.message, "Type mismatch \xE2\x80\x94 Level to show: \"4x\" is not a number");
  EXPECT_EQ(BoxNamed(failure), "txt_newlevel");
}

}  // namespace
}  // namespace kelmora
