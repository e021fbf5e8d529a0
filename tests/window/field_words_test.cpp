// Every box's words, from the tests' own field table: the message that places
// an error in each of the 21 boxes (in the window, in a further sighting, at a
// level to show) and the box a player is sent to fix.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/named_field.h"
#include "window/command/failure.h"
#include "window/command/places.h"
#include "window/levels/levels.h"

namespace kelmora {
namespace {

using golden::Field;

// Loaded once into a function-local static and shared by every test and instantiation; the
// returned reference stays valid for the whole run.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = golden::LoadFields();
  return fields;
}

// Copies the matching fields in the table's order, which the instantiations below rely on for
// stable test names.
template <typename Predicate>
std::vector<Field> FieldsWhere(Predicate&& chosen) {
  std::vector<Field> fields;
  for (const Field& field : Fields()) {
    if (chosen(field))
      fields.push_back(field);
  }
  return fields;
}
// Where(true) gives the 13 inputs and Where(false) the 8 results, as split by Field::input().
std::vector<Field> Where(bool input) {
  return FieldsWhere([&](const Field& field) { return field.input() == input; });
}
std::vector<Field> InRole(const std::string& role) {
  return FieldsWhere([&](const Field& field) { return field.role == role; });
}

// The separator, with a space on each side, that sits between an error's kind and its place in
// every message checked here.
const std::string kDash = " \xE2\x80\x94 ";

// A box's name as the tests' table writes it: the page's box for a new level
// is txt_newlevel.
std::string BoxName(const Place& box) {
  // A Place with no field is the page's box for a new level, which has no entry in the field table
  // and so no PlaceName.
  return box.field == nullptr ? "txt_newlevel" : PlaceName(box);
}
const std::string kInt16Range =
    "-32768\xE2\x80\xA6"
    "32767";

// The test's own flat view of an error: the kind, the place's name, the message, and the name of
// the box to fix, which is empty when there is none.
struct Failure {
  ErrorKind kind;
  std::string place;
  std::string message;
  std::string fix;
};

template <typename Call>
Failure FailureFrom(Call&& call) {
  // Only RunTimeError is caught. Any other exception escapes to gtest, which reports it as a
  // failure of the test.
  try {
    call();
  } catch (const RunTimeError& error) {
    // Qualified because this file's own Failure hides the program's inside the anonymous
    // namespace.
    const kelmora::Failure failure = kelmora::FailureOf(error);
    return {error.kind(), PlaceName(failure.place), failure.message,
            failure.box_to_fix ? BoxName(*failure.box_to_fix) : std::string()};
  }
  // A call that returns normally is recorded as a non-fatal failure, and the empty result makes
  // every later comparison fail too.
  ADD_FAILURE() << "no error";
  return {};
}

void ExpectFailure(const Failure& got, ErrorKind kind, const std::string& place,
                   const std::string& message, const std::string& fix) {
  // Non-fatal checks, so one run reports every part of the error that differs.
  EXPECT_EQ(got.kind, kind);
  EXPECT_EQ(got.place, place);
  EXPECT_EQ(got.message, message);
  EXPECT_EQ(got.fix, fix);
}

MemoryForm Window(const std::vector<std::pair<std::string, std::string>>& edits) {
  // Only the named boxes are set, each looked up by NamedField; the others keep the texts a new
  // MemoryForm starts with.
  MemoryForm form;
  for (const auto& [name, text] : edits)
    form.setText(NamedField(name), text);
  return form;
}

// A further sighting at `level` with the window's default values, `box` holding `text`.
Sighting SightingWith(const std::string& box, const std::string& text,
                      const std::string& level = "50") {
  // Level and four values, indexed in the same order as kStatKinds.
  Sighting sighting{level, {"264", "37", "22", "74"}};
  // A name that matches neither the level nor a stat value box leaves the sighting's defaults
  // untouched.
  if (box == "txt_level")
    sighting.level = text;
  for (std::size_t i = 0; i < 4; ++i) {
    if (box == FieldOf(kStatKinds[i], FieldRole::StatValue).name)
      sighting.values[i] = text;
  }
  return sighting;
}

std::string FieldTag(const testing::TestParamInfo<Field>& info) {
  // Names each instance after its box, so a failure reads as, for example,
  // Golden/InputWordsTest.X/txt_hpc.
  return info.param.name;
}

// --- The 13 inputs ----------------------------------------------------------------

class InputWordsTest : public testing::TestWithParam<Field> {};

TEST_P(InputWordsTest, AFailedReadingNamesTheBoxAndSendsTheUserThere) {
  const Field& field = GetParam();
  // "x" cannot be read as a number in any input, so the error is a type mismatch placed at that
  // box.
  MemoryForm form = Window({{field.name, "x"}});
  ExpectFailure(FailureFrom([&] { btn_calc_Click(form); }), ErrorKind::TypeMismatch, field.name,
                "Type mismatch" + kDash + field.spoken + ": \"x\" is not a number",
                field.fix_reading);
}

TEST_P(InputWordsTest, ATextOutOfItsRangeNamesTheBoxAndSendsTheUserThere) {
  const Field& field = GetParam();
  // Multiplier boxes are read as single precision, so "1e39" is past its largest value (about
  // 3.4e38); the other inputs are 16-bit, so "40000" is past 32767.
  const bool single = field.role == "multiplier";
  const std::string text = single ? "1e39" : "40000";
  const std::string detail = single ? "\"1e39\" is beyond the single-precision range"
                                    : "\"40000\" is outside " + kInt16Range;
  MemoryForm form = Window({{field.name, text}});
  ExpectFailure(FailureFrom([&] { btn_calc_Click(form); }), ErrorKind::Overflow, field.name,
                "Overflow" + kDash + field.spoken + ": " + detail, field.fix_reading);
}

INSTANTIATE_TEST_SUITE_P(Golden, InputWordsTest, testing::ValuesIn(Where(true)), FieldTag);

class SightingBoxWordsTest : public testing::TestWithParam<Field> {};

TEST_P(SightingBoxWordsTest, ASightingsBoxIsNamedWithItsSighting) {
  const Field& field = GetParam();
  // The one further sighting is numbered 2, both in its place ("sightings[2]/...") and in its
  // words ("Sighting 2 ...").
  const std::vector<Sighting> more = {SightingWith(field.name, "x")};
  const std::string place = "sightings[2]/" + field.name;
  ExpectFailure(
      FailureFrom([&] { Narrow(MemoryForm(), more); }), ErrorKind::TypeMismatch, place,
      "Type mismatch" + kDash + "Sighting 2 " + field.in_sighting + ": \"x\" is not a number",
      "sightings[2]/" + field.fix_reading);
}

INSTANTIATE_TEST_SUITE_P(Golden, SightingBoxWordsTest,
                         testing::ValuesIn(FieldsWhere([](const Field& field) {
                           // Only the inputs that a sighting carries, those with in_sighting
                           // words.
                           return field.input() && !field.in_sighting.empty();
                         })),
                         FieldTag);

// --- The 8 results ----------------------------------------------------------------

struct EndRow {
  // Box texts to set, the expected kind, the words after the box's label, and the box to fix.
  std::vector<std::pair<std::string, std::string>> edits;
  ErrorKind kind;
  std::string detail;
  std::string fix;
};

void ExpectEndFailures(const Field& field, const std::vector<EndRow>& rows) {
  for (const EndRow& row : rows) {
    SCOPED_TRACE(row.detail);
    MemoryForm form = Window(row.edits);
    ExpectFailure(FailureFrom([&] { btn_calc_Click(form); }), row.kind, field.name,
                  RunTimeError(row.kind, "").what() + kDash + field.spoken + ": " + row.detail,
                  row.fix);
  }
}

class MinimumWordsTest : public testing::TestWithParam<Field> {};

// Each minimum divides by zero in two ways: a multiplier of 0, or a C-value of -1 (so C-value plus
// 1 is 0). Each sends the user to the box that made it zero.
TEST_P(MinimumWordsTest, AFailedMinimumSendsTheUserToTheStepsBox) {
  const Field& field = GetParam();
  ExpectEndFailures(
      field,
      {{{{field.fix_multiplier, "0"}},
        ErrorKind::DivisionByZero,
        "the multiplier is 0 %",
        field.fix_multiplier},
       {{{field.fix_c, "-1"}}, ErrorKind::DivisionByZero, "C-value -1 plus 1 is 0", field.fix_c}});
}

TEST_P(MinimumWordsTest, AtALevelToShowItIsNamedWithTheLevel) {
  const Field& field = GetParam();
  const std::vector<std::string> levels = {"50"};
  ExpectFailure(
      FailureFrom([&] {
        // A C-value of -5 gives -4 once 1 is added. That is not above 0, so the first level to
        // show (level 50) fails at "levels[1]@50/".
        Project(Window({{field.fix_c, "-5"}}), levels);
      }),
      ErrorKind::InvalidOperation, "levels[1]@50/" + field.name,
      "Invalid operation" + kDash + field.spoken +
          " at level 50: shown values rise with the stat points only where C-value plus 1 is "
          "above 0, and C-value -5 plus 1 is not",
      field.fix_c);
}

INSTANTIATE_TEST_SUITE_P(Golden, MinimumWordsTest, testing::ValuesIn(InRole("minimum")), FieldTag);

class MaximumWordsTest : public testing::TestWithParam<Field> {};

TEST_P(MaximumWordsTest, AFailedMaximumSendsTheUserToTheStepsBox) {
  const Field& field = GetParam();
  ExpectEndFailures(
      field, {{{{field.fix_value, "32767"}},
               ErrorKind::Overflow,
               "stat value 32767 plus 1 is outside " + kInt16Range,
               field.fix_value},
              // Min(0) is 0 but Min(1) is -2^31, so the maximum's "less 1" fails.
              {{{field.fix_value, "0"},
                {field.fix_c, "1"},
                {field.fix_multiplier, "-0.000762939453125"},
                {"txt_level", "1"}},
               ErrorKind::Overflow,
               "the stat points for stat value 0 at a multiplier of -0.00076293945 %, less 1, "
               "fall below -2147483648",
               field.fix_multiplier}});
}

TEST_P(MaximumWordsTest, InASightingItIsNamedWithTheSighting) {
  const Field& field = GetParam();
  // Level "1" and a stat value of 32767, so only the maximum's "plus 1" fails, and the box to fix
  // is the sighting's own value box.
  const std::vector<Sighting> more = {SightingWith(field.fix_value, "32767", "1")};
  ExpectFailure(FailureFrom([&] { Narrow(MemoryForm(), more); }), ErrorKind::Overflow,
                "sightings[2]/" + field.name,
                "Overflow" + kDash + "Sighting 2 " + field.in_sighting +
                    ": stat value 32767 plus 1 is outside " + kInt16Range,
                "sightings[2]/" + field.fix_value);
}

INSTANTIATE_TEST_SUITE_P(Golden, MaximumWordsTest, testing::ValuesIn(InRole("maximum")), FieldTag);

// --- Places, directly ---------------------------------------------------------------

// The words and the boxes to fix of each result at every kind of place.
TEST(PlaceWordsTest, EveryResultAtEveryKindOfPlace) {
  // Each of the 8 results, at all three kinds of place: the window, sighting 4, and level to show
  // 3 at level -7. The negative level only appears in the words.
  for (const Field& field : Where(false)) {
    SCOPED_TRACE(field.name);
    const kelmora::Field& result = NamedField(field.name);
    const Place window = FieldPlace(result);
    const Place sighting = SightingPlace(4, result);
    const Place level = LevelPlace(3, -7, result);
    EXPECT_EQ(PlaceName(window), field.name);
    EXPECT_EQ(PlaceName(sighting), "sightings[4]/" + field.name);
    EXPECT_EQ(PlaceName(level), "levels[3]@-7/" + field.name);
    EXPECT_EQ(PlaceLabel(window), field.spoken);
    EXPECT_EQ(PlaceLabel(sighting), "Sighting 4 " + field.in_sighting);
    EXPECT_EQ(PlaceLabel(level), field.spoken + " at level -7");

    // Returns an empty string when BoxToFix finds no box, matching an empty column in the tests'
    // table.
    const auto fix = [](const Place& place, FieldRole role) {
      const auto box = BoxToFix(place, role);
      return box ? BoxName(*box) : std::string();
    };
    EXPECT_EQ(fix(window, FieldRole::StatValue), field.fix_value);
    EXPECT_EQ(fix(window, FieldRole::CValue), field.fix_c);
    EXPECT_EQ(fix(window, FieldRole::Multiplier), field.fix_multiplier);
    // A sighting has its own value and level boxes, and the window's others.
    EXPECT_EQ(fix(sighting, FieldRole::StatValue), "sightings[4]/" + field.fix_value);
    // A sighting's level is fixed in its own txt_level. Only the C-value and multiplier go back to
    // the window's boxes.
    EXPECT_EQ(fix(sighting, FieldRole::Level), "sightings[4]/txt_level");
    EXPECT_EQ(fix(sighting, FieldRole::CValue), field.fix_c);
    EXPECT_EQ(fix(sighting, FieldRole::Multiplier), field.fix_multiplier);
    // A level to show is fixed in the box for a new level, or in the window.
    EXPECT_EQ(fix(level, FieldRole::Level), "txt_newlevel");
    EXPECT_EQ(fix(level, FieldRole::CValue), field.fix_c);
    EXPECT_EQ(fix(level, FieldRole::Multiplier), field.fix_multiplier);
  }
}

TEST(PlaceWordsTest, EveryInputInTheWindowAndInASighting) {
  // Inputs without in_sighting words get only their window label checked.
  for (const Field& field : Where(true)) {
    SCOPED_TRACE(field.name);
    const Place window = FieldPlace(NamedField(field.name));
    EXPECT_EQ(PlaceLabel(window), field.spoken);
    if (!field.in_sighting.empty()) {
      EXPECT_EQ(PlaceLabel(SightingPlace(12, NamedField(field.name))),
                "Sighting 12 " + field.in_sighting);
    }
  }
  EXPECT_EQ(PlaceLabel(LevelTextPlace(2)), "Level to show");
  // The level text place is fixed in the same box that NewLevelBox returns.
  EXPECT_EQ(BoxToFix(LevelTextPlace(2), FieldRole::Level), NewLevelBox());
}

// The program's own table agrees with the tests' on every name and default.
TEST(FieldTableTest, NamesOrderAndDefaultsAreTheGoldenOnes) {
  // Compared index by index, so the two tables must agree on order as well as content; the sizes
  // are asserted first so the indexing stays in range.
  ASSERT_EQ(kFields.size(), Fields().size());
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const Field& field = Fields()[i];
    EXPECT_EQ(kFields[i].name, field.name);
    EXPECT_EQ(kFields[i].label, field.spoken) << field.name;
    EXPECT_EQ(kFields[i].default_text, field.default_text) << field.name;
    EXPECT_EQ(IsInput(kFields[i].role), field.input()) << field.name;
    // A field with no stat must have an empty stat in the golden table.
    EXPECT_EQ(kFields[i].stat ? std::string(StatName(*kFields[i].stat)) : "", field.stat)
        << field.name;
  }
}

}  // namespace
}  // namespace kelmora
