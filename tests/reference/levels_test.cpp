// The Levels commands against the exact reference, on rows chosen at their
// edges: a range with one end beyond the shown values and the other not,
// sightings whose ranges meet in one count, touch or miss by one, and bad
// texts in the window and in the command's own rows together. Every Levels
// step's message is compared in full.
#include "window/levels/levels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/shown_value.h"
#include "tests/reference/reference.h"
#include "tests/support/golden.h"
#include "tests/support/named_field.h"
#include "window/character/growth.h"
#include "window/command/failure.h"
#include "window/command/places.h"

namespace kelmora {
namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

// The window's 13 texts in reading order: the defaults with `edits`.
std::array<std::string, 13> Texts(const Edits& edits) {
  static const std::vector<golden::Field> fields = golden::LoadFields();
  std::array<std::string, 13> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = fields[i].default_text;
    for (const auto& [name, text] : edits) {
      if (name == fields[i].name)
        texts[i] = text;
    }
  }
  return texts;
}

MemoryForm FormOf(const std::array<std::string, 13>& texts) {
  MemoryForm form;
  for (std::size_t i = 0; i < texts.size(); ++i)
    form.setText(NamedField(reference::kReadingOrder[i]), texts[i]);
  return form;
}

// Runs the program's command; on failure, checks it against the reference's
// and returns nothing.
template <typename Command>
auto Outcome(Command&& command, const reference::LevelsOutcome& expected)
    -> std::optional<decltype(command())> {
  try {
    auto got = command();
    EXPECT_FALSE(expected.kind) << "the reference fails at " << expected.place;
    return got;
  } catch (const RunTimeError& error) {
    EXPECT_TRUE(expected.kind) << "the program fails at " << PlaceName(PlaceOf(error)) << ": "
                               << error.what();
    if (expected.kind) {
      EXPECT_EQ(error.kind(), *expected.kind);
      EXPECT_EQ(PlaceName(PlaceOf(error)), expected.place);
      EXPECT_EQ(error.step(), expected.step);
    }
    return std::nullopt;
  }
}

void ExpectSameRanges(const std::array<StatRange, 4>& got, const std::array<Int32, 8>& expected) {
  for (std::size_t stat = 0; stat < 4; ++stat) {
    EXPECT_EQ(got[stat].Min, expected[2 * stat]) << "stat " << stat;
    EXPECT_EQ(got[stat].Max, expected[2 * stat + 1]) << "stat " << stat;
  }
}

void ExpectProjectionAsReference(const Edits& edits, const std::vector<std::string>& levels) {
  const auto texts = Texts(edits);
  const reference::LevelsOutcome expected = reference::Project(texts, levels);
  const auto got = Outcome([&] { return Project(FormOf(texts), levels); }, expected);
  if (!got || expected.kind)
    return;
  ExpectSameRanges(got->ranges, expected.ranges);
  ASSERT_EQ(got->levels.size(), expected.shown.size());
  for (std::size_t n = 0; n < expected.shown.size(); ++n) {
    for (std::size_t stat = 0; stat < 4; ++stat) {
      EXPECT_EQ(got->levels[n].shown[stat].Min, expected.shown[n][stat][0]) << n << "/" << stat;
      EXPECT_EQ(got->levels[n].shown[stat].Max, expected.shown[n][stat][1]) << n << "/" << stat;
    }
  }
}

void ExpectNarrowingAsReference(const Edits& edits,
                                const std::vector<reference::SightingTexts>& more) {
  const auto texts = Texts(edits);
  const reference::LevelsOutcome expected = reference::Narrow(texts, more);
  std::vector<Sighting> sightings;
  for (const auto& s : more)
    sightings.push_back({s.level, s.values});
  const auto got = Outcome([&] { return Narrow(FormOf(texts), sightings); }, expected);
  if (!got || expected.kind)
    return;
  ASSERT_EQ(got->sightings.size(), expected.sighting_ranges.size());
  for (std::size_t n = 0; n < got->sightings.size(); ++n)
    ExpectSameRanges(got->sightings[n].ranges, expected.sighting_ranges[n]);
  for (std::size_t stat = 0; stat < 4; ++stat) {
    const Narrowed& narrowed = got->stats[stat];
    ASSERT_EQ(narrowed.range.has_value(), expected.narrowed[stat].has_value()) << "stat " << stat;
    if (narrowed.range) {
      EXPECT_EQ(narrowed.range->Min, (*expected.narrowed[stat])[0]);
      EXPECT_EQ(narrowed.range->Max, (*expected.narrowed[stat])[1]);
    } else {
      EXPECT_EQ(narrowed.first, expected.disagreeing[stat][0]) << "stat " << stat;
      EXPECT_EQ(narrowed.second, expected.disagreeing[stat][1]) << "stat " << stat;
    }
  }
}

// --- ShownValue at the ends of the ranges -----------------------------------------

struct ShownCase {
  const char* name;
  Int16 StatC;
  const char* percent;
  Int16 Level;
};

class ShownValueReferenceTest : public testing::TestWithParam<ShownCase> {};

// Each count at and next to the ends of a range, the lowest and highest
// counts there are, and the starts of the lowest and highest values' ranges.
TEST_P(ShownValueReferenceTest, AgreesAtEveryRangesEnds) {
  const ShownCase& c = GetParam();
  const reference::Rational exact_m = reference::ReadMultiplier(c.percent);
  const Float32 m = reference::ToFloat32(exact_m);
  std::vector<Int32> counts = {std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max(),
                               -1, 0, 1};
  for (const int v : {-32768, -32767, -1000, -2, -1, 0, 1, 2, 487, 1000, 32766, 32767}) {
    try {
      const Int32 start = reference::MinStatpoint(static_cast<Int16>(v), c.StatC, exact_m, c.Level);
      for (const Int32 delta : {-1, 0, 1}) {
        if ((delta < 0 && start == std::numeric_limits<Int32>::min()) ||
            (delta > 0 && start == std::numeric_limits<Int32>::max()))
          continue;
        counts.push_back(start + delta);
      }
    } catch (const RunTimeError&) {
      // That value's range starts beyond every count.
    }
  }
  for (const Int32 count : counts) {
    SCOPED_TRACE(count);
    std::optional<Int16> expected;
    std::optional<std::pair<ErrorKind, Step>> expected_error;
    try {
      expected = reference::ShownValue(count, c.StatC, exact_m, c.Level);
    } catch (const RunTimeError& error) {
      expected_error = std::make_pair(error.kind(), error.step());
    }
    try {
      const Int16 got = ShownValue(count, c.StatC, m, c.Level);
      ASSERT_TRUE(expected) << "the program shows " << got;
      EXPECT_EQ(got, *expected);
    } catch (const RunTimeError& error) {
      ASSERT_TRUE(expected_error) << "the program fails: " << error.what();
      EXPECT_EQ(error.kind(), expected_error->first);
      EXPECT_EQ(error.step(), expected_error->second);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ShownValueReferenceTest,
    testing::Values(
        ShownCase{"TheDefaultHp", 8, "108", 99}, ShownCase{"AtLevelOne", 8, "108", 1},
        ShownCase{"CValueZero", 0, "108", 50},
        ShownCase{"HugeMultiplierSkipsValues", 8, "100000", 99},
        ShownCase{"MinuteMultiplierLeavesTheInt32Range", 30, "0.5", 1},
        ShownCase{"WideCValue", 32000, "97", 767}, ShownCase{"NegativeMultiplier", 8, "-108", 99},
        ShownCase{"ZeroMultiplier", 8, "0", 99}, ShownCase{"CPlusOneZero", -1, "108", 99},
        ShownCase{"CPlusLevelZero", 8, "108", -8}, ShownCase{"CPlusLevelNegative", 8, "108", -20},
        ShownCase{"CPlusOneOverflows", 32767, "108", -32768},
        ShownCase{"CPlusLevelOverflows", 100, "108", 32700}),
    [](const testing::TestParamInfo<ShownCase>& test) { return std::string(test.param.name); });

// --- Projecting at the edges -------------------------------------------------------

const reference::Rational& HpMultiplier() {
  static const reference::Rational m = reference::ReadMultiplier("108");
  return m;
}

// The window's HP value at level 1 whose range holds `count`.
Int16 HpValueAtLevelOneHolding(Int32 count) {
  return reference::ShownValue(count, 8, HpMultiplier(), 1);
}

Edits HpAtLevelOne(int value) {
  return {{"txt_hpval", std::to_string(value)}, {"txt_level", "1"}};
}

// A window value at level 1 whose range straddles the start of an extreme
// shown value's range at level 99: only one end of it has a shown value there.
struct StraddleCase {
  const char* name;
  Int16 extreme;  // the shown value at level 99 whose range start is straddled
  bool at_top;    // counts from that start on have no shown value (else those below)
};

class StraddleTest : public testing::TestWithParam<StraddleCase> {};

TEST_P(StraddleTest, OnlyOneEndFailsAndItsNeighboursAgree) {
  const StraddleCase& c = GetParam();
  const Int32 start = reference::MinStatpoint(c.extreme, 8, HpMultiplier(), 99);
  const Int16 v = HpValueAtLevelOneHolding(start);
  ASSERT_LT(reference::MinStatpoint(v, 8, HpMultiplier(), 1), start) << "not straddling";
  for (const int value : {v - 1, static_cast<int>(v), v + 1}) {
    SCOPED_TRACE(value);
    ExpectProjectionAsReference(HpAtLevelOne(value), {"99"});
  }
  // The middle one fails at one end, with the whole message.
  try {
    Project(FormOf(Texts(HpAtLevelOne(v))), std::vector<std::string>{"99"});
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    const Int32 count = c.at_top ? reference::MaxStatpoint(v, 8, HpMultiplier(), 1)
                                 : reference::MinStatpoint(v, 8, HpMultiplier(), 1);
    EXPECT_EQ(PlaceName(PlaceOf(error)),
              std::string("levels[1]@99/") + (c.at_top ? "txt_hphi" : "txt_hplo"));
    EXPECT_EQ(MessageOf(error),
              std::string("Overflow \xE2\x80\x94 HP ") + (c.at_top ? "maximum" : "minimum") +
                  " at level 99: " + std::to_string(count) +
                  " stat points lie beyond every shown value from -32768 to 32766 at level 99");
    EXPECT_EQ(BoxNamed(error), "txt_newlevel");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StraddleTest,
    testing::Values(StraddleCase{"AcrossTheTopFailsAtTheMaximum", 32767, true},
                    StraddleCase{"AcrossTheBottomFailsAtTheMinimum", -32768, false}),
    [](const testing::TestParamInfo<StraddleCase>& test) { return std::string(test.param.name); });

struct ProjectCase {
  const char* name;
  Edits edits;
  std::vector<std::string> levels;
};

class ProjectReferenceTest : public testing::TestWithParam<ProjectCase> {};

TEST_P(ProjectReferenceTest, AgreesWithTheReference) {
  ExpectProjectionAsReference(GetParam().edits, GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ProjectReferenceTest,
    testing::Values(
        ProjectCase{"BothEndsBeyondTheTop", {{"txt_hpval", "30000"}, {"txt_level", "1"}}, {"99"}},
        ProjectCase{"EveryTableLevel", {}, {"1", "10", "20", "30", "40", "50", "60", "70", "80"}},
        ProjectCase{"TheLevelsExtremes", {}, {"-7", "32759", "-32768", "32767"}},
        ProjectCase{"NegativeValues", {{"txt_mpval", "-37"}, {"txt_mac", "0"}}, {"1", "50", "99"}},
        ProjectCase{"HugeMultiplier", {{"txt_pam", "100000"}}, {"1", "98", "99", "100"}},
        ProjectCase{"NoMultiplierAtAll", {{"txt_mam", "-94"}, {"txt_maval", "-74"}}, {"5"}},
        ProjectCase{"CPlusOneNotPositive", {{"txt_mac", "-3"}}, {"5"}},
        // Reading before computing: the window's boxes, then every level in order.
        ProjectCase{"BadWindowBeforeBadLevel", {{"txt_level", "x"}}, {"y"}},
        ProjectCase{"BadLevelBeforeTheWindowsFailure", {{"txt_hpm", "0"}}, {"50", "y"}},
        ProjectCase{"FirstBadLevelWins", {}, {"1", "40000", "y"}},
        ProjectCase{"BadLevelAfterAFailingOne", {}, {"30000", "y"}},
        ProjectCase{"TheWindowsFailureBeforeTheLevels", {{"txt_pam", "0"}}, {"-8"}},
        ProjectCase{"FirstFailingLevelWins", {}, {"99", "-8", "30000"}},
        ProjectCase{"FirstFailingStatWins", {{"txt_mac", "-5"}}, {"1", "32767"}}),
    [](const testing::TestParamInfo<ProjectCase>& test) { return std::string(test.param.name); });

// --- Narrowing at the edges --------------------------------------------------------

// A window whose HP ranges are any whole numbers (C-value 0) and narrow
// (10000 %), for sightings that meet the window's range where one wants.
const Edits kNarrowHp = {{"txt_hpc", "0"}, {"txt_hpm", "10000"}, {"txt_level", "99"}};

struct Meeting {
  int window_value;
  Int16 level;
  Int16 value;
};

// A window HP value and a sighting (level, HP value) whose range starts
// `offset` counts after the window's range ends (0: they share one count),
// or ends `offset` counts before the window's starts.
Meeting FindMeeting(int offset, bool after) {
  const reference::Rational m = reference::ReadMultiplier("10000");
  for (int window_value = 480; window_value < 700; ++window_value) {
    const Int16 v = static_cast<Int16>(window_value);
    const Int32 start = reference::MinStatpoint(v, 0, m, 99);
    const Int32 end = reference::MaxStatpoint(v, 0, m, 99);
    for (Int16 level = 98; level >= 50; --level) {
      const Int32 target = after ? end + offset : start - offset;
      const Int16 seen = reference::ShownValue(target, 0, m, level);
      const Int32 edge = after ? reference::MinStatpoint(seen, 0, m, level)
                               : reference::MaxStatpoint(seen, 0, m, level);
      if (edge == target)
        return {window_value, level, seen};
    }
  }
  ADD_FAILURE() << "no sighting meets the window's range " << offset << " counts away";
  return {487, 50, 264};
}

class NarrowEdgeTest : public testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(NarrowEdgeTest, AgreesWithTheReference) {
  const auto [offset, after] = GetParam();
  const Meeting meeting = FindMeeting(offset, after);
  Edits edits = kNarrowHp;
  edits.emplace_back("txt_hpval", std::to_string(meeting.window_value));
  const reference::SightingTexts sighting{std::to_string(meeting.level),
                                          {std::to_string(meeting.value), "37", "22", "74"}};
  ExpectNarrowingAsReference(edits, {sighting});
  // And the same two sightings the other way round, with a third between.
  const reference::SightingTexts window_again{"99", {edits.back().second, "37", "22", "74"}};
  ExpectNarrowingAsReference(edits, {sighting, window_again});
}

// Offsets: 0 meets in one count, 1 touches, 2 misses by one.
INSTANTIATE_TEST_SUITE_P(Edges, NarrowEdgeTest,
                         testing::Values(std::pair{0, true}, std::pair{1, true}, std::pair{2, true},
                                         std::pair{0, false}, std::pair{1, false},
                                         std::pair{2, false}),
                         [](const testing::TestParamInfo<std::pair<int, bool>>& test) {
                           return std::string(test.param.second ? "After" : "Before") +
                                  std::to_string(test.param.first);
                         });

struct NarrowCase {
  const char* name;
  Edits edits;
  std::vector<reference::SightingTexts> more;
};

class NarrowReferenceTest : public testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowReferenceTest, AgreesWithTheReference) {
  ExpectNarrowingAsReference(GetParam().edits, GetParam().more);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, NarrowReferenceTest,
    testing::Values(
        NarrowCase{"TheWorkedExample",
                   {{"txt_hpval", "41"}, {"txt_level", "1"}},
                   {{"99", {"487", "37", "22", "74"}}, {"50", {"264", "20", "12", "40"}}}},
        NarrowCase{"AValueNoCountShows", {{"txt_hpm", "100000"}, {"txt_hpval", "3"}}, {}},
        NarrowCase{"ThreeThatDisagree",
                   {},
                   {{"99", {"488", "38", "23", "75"}}, {"99", {"486", "36", "21", "73"}}}},
        // Reading before computing: the window, then each sighting's level and values in order.
        NarrowCase{"BadWindowBeforeBadSighting", {{"txt_mpc", ""}}, {{"x", {"1", "1", "1", "1"}}}},
        NarrowCase{"BadSightingBeforeTheWindowsFailure",
                   {{"txt_mpm", "0"}},
                   {{"50", {"264", "37", "x", "74"}}}},
        NarrowCase{"LevelBeforeValues", {}, {{"y", {"x", "37", "22", "74"}}}},
        NarrowCase{"EveryRowReadBeforeAnyRange",
                   {},
                   {{"1", {"32767", "37", "22", "74"}}, {"50", {"264", "37", "22", "40000"}}}},
        NarrowCase{"TheWindowsFailureBeforeTheSightings",
                   {{"txt_hpc", "-99"}},
                   {{"-8", {"1", "1", "1", "1"}}}},
        NarrowCase{"ASightingsMinimumOnTheWindowsCValue", {}, {{"-8", {"1", "1", "1", "1"}}}},
        NarrowCase{"ASightingsMaximum", {}, {{"1", {"1", "1", "1", "32767"}}}},
        NarrowCase{"TheFirstFailingSightingWins",
                   {},
                   {{"50", {"264", "37", "22", "74"}},
                    {"1", {"32767", "37", "22", "74"}},
                    {"-8", {"1", "1", "1", "1"}}}}),
    [](const testing::TestParamInfo<NarrowCase>& test) { return std::string(test.param.name); });

// --- The Levels table ----------------------------------------------------------------

// Each row is the projection at its level alone, and only its own failure.
TEST(LevelTableReferenceTest, EachRowIsItsOwnProjection) {
  const Edits edits = HpAtLevelOne(2700);
  const std::vector<std::string> extra = {"37", "-8", "99", "5000"};
  const LevelTable table = MakeLevelTable(FormOf(Texts(edits)), extra);
  // The 11 table levels (the own level 1 among them, as is the extra 99), and 37, -8, 5000.
  ASSERT_EQ(table.rows.size(), 14u);
  for (const TableRow& row : table.rows) {
    SCOPED_TRACE(row.level);
    const reference::LevelsOutcome expected =
        reference::Project(Texts(edits), {std::to_string(row.level)});
    ASSERT_EQ(row.error.has_value(), expected.kind.has_value());
    if (row.error) {
      EXPECT_EQ(row.error->kind(), *expected.kind);
      EXPECT_EQ(row.error->step(), expected.step);
      // Placed at its own row: the nth row is the nth level the table shows.
      const std::size_t n = static_cast<std::size_t>(&row - table.rows.data()) + 1;
      std::string place = expected.place;
      place.replace(0, place.find(']') + 1, "levels[" + std::to_string(n) + "]");
      EXPECT_EQ(PlaceName(PlaceOf(*row.error)), place);
    } else {
      for (std::size_t stat = 0; stat < 4; ++stat) {
        EXPECT_EQ(row.shown->shown[stat].Min, expected.shown[0][stat][0]);
        EXPECT_EQ(row.shown->shown[stat].Max, expected.shown[0][stat][1]);
      }
    }
  }
}

// The table reads as a projection does: the window's boxes, then each added
// level in order, then the window's ranges, before any row is shown; a
// failure there fails the whole table as it fails the projection.
struct TableReadingCase {
  const char* name;
  Edits edits;
  std::vector<std::string> extra;
};

class LevelTableReadingTest : public testing::TestWithParam<TableReadingCase> {};

TEST_P(LevelTableReadingTest, FailsWhereTheProjectionOfItsLevelsFails) {
  const TableReadingCase& c = GetParam();
  const reference::LevelsOutcome expected = reference::Project(Texts(c.edits), c.extra);
  ASSERT_TRUE(expected.kind) << "the reference does not fail";
  ASSERT_EQ(expected.place.find('@'), std::string::npos) << "not a reading: " << expected.place;
  try {
    MakeLevelTable(FormOf(Texts(c.edits)), c.extra);
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.kind(), *expected.kind);
    EXPECT_EQ(PlaceName(PlaceOf(error)), expected.place);
    EXPECT_EQ(error.step(), expected.step);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BadTextsTogether, LevelTableReadingTest,
    testing::Values(
        TableReadingCase{"BadWindowBeforeBadLevel", {{"txt_level", "x"}}, {"y"}},
        TableReadingCase{"BadStatValueBeforeBadLevel", {{"txt_maval", "40000"}}, {"1", "z"}},
        TableReadingCase{"BadLevelBeforeTheWindowsFailure", {{"txt_hpm", "0"}}, {"50", "y"}},
        TableReadingCase{"FirstBadLevelWins", {}, {"1", "40000", "y"}},
        TableReadingCase{"BadLevelAfterARowThatFails", {}, {"30000", "y"}},
        TableReadingCase{"TheWindowsFailureBeforeAnyRow", {{"txt_pam", "0"}}, {"-8"}}),
    [](const testing::TestParamInfo<TableReadingCase>& test) {
      return std::string(test.param.name);
    });

// The tests' own table of what the default inputs show at other levels, which
// the desktop scenarios read the Levels table against: every row the exact
// reference's.
TEST(LevelExamplesTest, EveryRowIsTheReferencesProjectionOfTheDefaults) {
  const auto shown = [](const std::array<Int16, 2>& ends) {
    return ends[0] == ends[1]
               ? std::to_string(ends[0])
               : std::to_string(ends[0]) + " \xE2\x80\xA6 " + std::to_string(ends[1]);
  };
  const std::vector<golden::LevelExample> examples = golden::LoadLevelExamples();
  ASSERT_FALSE(examples.empty());
  for (const golden::LevelExample& example : examples) {
    SCOPED_TRACE(example.level);
    const reference::LevelsOutcome expected = reference::Project(Texts({}), {example.level});
    ASSERT_FALSE(expected.kind.has_value());
    for (std::size_t stat = 0; stat < 4; ++stat)
      EXPECT_EQ(example.shown[stat], shown(expected.shown[0][stat]));
  }
}

// --- Every Levels step's message -----------------------------------------------------

struct MessageCase {
  const char* name;
  Edits edits;
  std::vector<std::string> levels;
  std::vector<reference::SightingTexts> more;  // narrowing when not empty
  const char* message;
  const char* fix;
};

class LevelsMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(LevelsMessageTest, SaysTheStepInFullAndSendsTheUserToItsBox) {
  const MessageCase& c = GetParam();
  const auto texts = Texts(c.edits);
  std::vector<Sighting> sightings;
  for (const auto& s : c.more)
    sightings.push_back({s.level, s.values});
  const reference::LevelsOutcome expected =
      c.more.empty() ? reference::Project(texts, c.levels) : reference::Narrow(texts, c.more);
  ASSERT_TRUE(expected.kind) << "the reference does not fail";
  try {
    if (c.more.empty())
      Project(FormOf(texts), c.levels);
    else
      Narrow(FormOf(texts), sightings);
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(PlaceName(PlaceOf(error)), expected.place);
    EXPECT_EQ(error.step(), expected.step);
    EXPECT_EQ(MessageOf(error), c.message);
    EXPECT_EQ(BoxNamed(error), c.fix);
  }
}

#define DASH " \xE2\x80\x94 "
#define RANGE16        \
  "-32768\xE2\x80\xA6" \
  "32767"

INSTANTIATE_TEST_SUITE_P(
    EveryStep, LevelsMessageTest,
    testing::Values(
        MessageCase{"LevelNotANumber",
                    {},
                    {"5", "five"},
                    {},
                    "Type mismatch" DASH "Level to show: \"five\" is not a number",
                    "txt_newlevel"},
        MessageCase{"LevelOutOfRange",
                    {},
                    {"-32769"},
                    {},
                    "Overflow" DASH "Level to show: \"-32769\" is outside " RANGE16,
                    "txt_newlevel"},
        MessageCase{"CPlusLevelOutOfRange",
                    {},
                    {"32760"},
                    {},
                    "Overflow" DASH "HP minimum at level 32760: C-value 8 plus level 32760 is "
                    "outside " RANGE16,
                    "txt_hpc"},
        MessageCase{"MultiplierNotPositive",
                    {{"txt_mpm", "-108"}, {"txt_mpval", "-37"}},
                    {"50"},
                    {},
                    "Invalid operation" DASH "MP minimum at level 50: shown values rise with the "
                    "stat points only for a multiplier above 0 %, not -108 %",
                    "txt_mpm"},
        MessageCase{"CPlusOneNotPositive",
                    {{"txt_mac", "-5"}},
                    {"3"},
                    {},
                    "Invalid operation" DASH "MA minimum at level 3: shown values rise with the "
                    "stat points only where C-value plus 1 is above 0, and C-value -5 plus 1 is "
                    "not",
                    "txt_mac"},
        MessageCase{"CPlusLevelNotPositive",
                    {},
                    {"20", "-20"},
                    {},
                    "Invalid operation" DASH "HP minimum at level -20: shown values rise with the "
                    "stat points only where C-value plus level is above 0, and C-value 8 plus "
                    "level -20 is not",
                    "txt_hpc"},
        // 30000 / 1.08 in single is 27777.77734375, 455111104 stat points, rounded
        // up to a multiple of 9; a negative count is not rounded.
        MessageCase{"CountAboveEveryShownValue",
                    {{"txt_hpval", "30000"}, {"txt_level", "1"}},
                    {"99"},
                    {},
                    "Overflow" DASH "HP minimum at level 99: 455111109 stat points lie beyond "
                    "every shown value from -32768 to 32766 at level 99",
                    "txt_newlevel"},
        MessageCase{"CountBelowEveryShownValue",
                    {{"txt_mpval", "-30000"}, {"txt_level", "1"}},
                    {"99"},
                    {},
                    "Overflow" DASH "MP minimum at level 99: -455111104 stat points lie beyond "
                    "every shown value from -32768 to 32766 at level 99",
                    "txt_newlevel"},
        MessageCase{"SightingLevelNotANumber",
                    {},
                    {},
                    {{"", {"1", "1", "1", "1"}}},
                    "Type mismatch" DASH "Sighting 2 level: \"\" is not a number",
                    "sightings[2]/txt_level"},
        MessageCase{"SightingValueOutOfRange",
                    {},
                    {},
                    {{"9", {"1", "1e5", "1", "1"}}},
                    "Overflow" DASH "Sighting 2 MP stat value: \"1e5\" is outside " RANGE16,
                    "sightings[2]/txt_mpval"},
        MessageCase{"SightingRatioByZero",
                    {},
                    {},
                    {{"-8", {"1", "1", "1", "1"}}},
                    "Division by zero" DASH "Sighting 2 HP minimum: C-value 8 plus level -8 is 0",
                    "txt_hpc"},
        MessageCase{"SightingStatValueAtTheTop",
                    {},
                    {},
                    {{"1", {"1", "1", "32767", "1"}}},
                    "Overflow" DASH
                    "Sighting 2 PA maximum: stat value 32767 plus 1 is outside " RANGE16,
                    "sightings[2]/txt_paval"}),
    [](const testing::TestParamInfo<MessageCase>& test) { return std::string(test.param.name); });

// --- The growth chart ------------------------------------------------------------

struct GrowthCase {
  const char* name;
  Edits edits;
};

class GrowthReferenceTest : public testing::TestWithParam<GrowthCase> {};

// Every level the growth gives is the reference's projection at that level,
// and every level it leaves out as a gap is one the reference cannot show. It
// gives every level from 1 to 99, or to the window's level past it; a span
// longer than it computes is given at no more levels than that, its ends,
// the window's level and the table's among them.
TEST_P(GrowthReferenceTest, EveryLevelItGivesIsTheReferencesProjectionThere) {
  const auto texts = Texts(GetParam().edits);
  const std::vector<Int16> kept = {45, 1234};
  const Growth growth = MakeGrowth(FormOf(texts), kept);
  std::string place;
  const int own = reference::ReadWindow(texts, place).level;
  const int last = std::max(99, own);
  EXPECT_EQ(growth.last_level, last);

  std::vector<int> computed;
  for (const LevelRow& row : growth.levels)
    computed.push_back(row.level);
  computed.insert(computed.end(), growth.gaps.begin(), growth.gaps.end());
  std::sort(computed.begin(), computed.end());
  EXPECT_EQ(std::adjacent_find(computed.begin(), computed.end()), computed.end())
      << "a level twice";
  std::vector<int> wanted;
  if (last <= static_cast<int>(kMostGrowthLevels)) {
    for (int level = 1; level <= last; ++level)
      wanted.push_back(level);
    EXPECT_EQ(computed, wanted);
  } else {
    EXPECT_LE(computed.size(), kMostGrowthLevels);
    wanted = {1, own, last};
    wanted.insert(wanted.end(), kTableLevels.begin(), kTableLevels.end());
    wanted.insert(wanted.end(), kept.begin(), kept.end());
    for (const int level : wanted) {
      if (level <= last) {
        EXPECT_TRUE(std::binary_search(computed.begin(), computed.end(), level)) << level;
      }
    }
  }

  std::size_t next = 0;
  for (const int level : computed) {
    SCOPED_TRACE(level);
    const reference::LevelsOutcome expected = reference::Project(texts, {std::to_string(level)});
    const bool gap = std::binary_search(growth.gaps.begin(), growth.gaps.end(), level);
    EXPECT_EQ(gap, expected.kind.has_value()) << "a gap where the reference shows the level";
    if (gap || expected.kind)
      continue;
    ASSERT_LT(next, growth.levels.size());
    const LevelRow& row = growth.levels[next++];
    ASSERT_EQ(row.level, level);
    for (std::size_t stat = 0; stat < 4; ++stat) {
      EXPECT_EQ(row.shown[stat].Min, expected.shown[0][stat][0]) << "stat " << stat;
      EXPECT_EQ(row.shown[stat].Max, expected.shown[0][stat][1]) << "stat " << stat;
    }
  }
  EXPECT_EQ(next, growth.levels.size());
}

INSTANTIATE_TEST_SUITE_P(
    Characters, GrowthReferenceTest,
    testing::Values(GrowthCase{"TheDefaults", {}},
                    GrowthCase{"TheWorkedExampleAtLevelOne",
                               {{"txt_hpval", "41"}, {"txt_level", "1"}}},
                    GrowthCase{"PastLevel99", {{"txt_level", "250"}}},
                    GrowthCase{"AtThreeDigits", {{"txt_level", "999"}}},
                    // "3e4": the most the level box takes.
                    GrowthCase{"AtTheLevelBoxsLimit", {{"txt_level", "3e4"}}},
                    // A high HP at level 99: its range is more than the low
                    // levels can show, so the chart has gaps there.
                    GrowthCase{"RangesBeyondSomeLevels", {{"txt_hpval", "30000"}}},
                    GrowthCase{"NegativeCValue", {{"txt_mpc", "-3"}, {"txt_level", "5"}}}),
    [](const testing::TestParamInfo<GrowthCase>& test) { return std::string(test.param.name); });

#undef DASH
#undef RANGE16

}  // namespace
}  // namespace kelmora
