// The link that carries a character: what it writes, that everything it
// writes reads back as it was, and that a fragment which cannot be read whole
// is refused with the reason and nothing else.
#include "window/character/character_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/golden.h"

namespace kelmora {
namespace {

// The window's defaults in reading order, from the tests' own field table.
Character Defaults() {
  Character character;
  const std::vector<golden::Field> fields = golden::LoadFields();
  for (std::size_t i = 0; i < character.inputs.size(); ++i)
    character.inputs[i] = fields[i].default_text;
  return character;
}

const Character& Read(const Answer<Character>& answer) {
  if (const auto* failure = std::get_if<Failure>(&answer))
    ADD_FAILURE() << failure->message;
  static const Character kNone;
  return std::holds_alternative<Character>(answer) ? std::get<Character>(answer) : kNone;
}

// The fragment written for `character`; a test failure when it is refused.
std::string Written(const Character& character) {
  const Answer<std::string> answer = CharacterFragment(character);
  if (const auto* failure = std::get_if<Failure>(&answer)) {
    ADD_FAILURE() << failure->message;
    return {};
  }
  return std::get<std::string>(answer);
}

// Why `character` cannot be written; a test failure when it can.
std::string Refused(const Character& character) {
  const Answer<std::string> answer = CharacterFragment(character);
  if (const auto* failure = std::get_if<Failure>(&answer))
    return failure->message;
  ADD_FAILURE() << "written: " << std::get<std::string>(answer);
  return {};
}

void ExpectSame(const Character& got, const Character& expected) {
  EXPECT_EQ(got.inputs, expected.inputs);
  EXPECT_EQ(got.levels, expected.levels);
  ASSERT_EQ(got.sightings.size(), expected.sightings.size());
  for (std::size_t i = 0; i < got.sightings.size(); ++i) {
    EXPECT_EQ(got.sightings[i].level, expected.sightings[i].level) << "sighting " << i;
    EXPECT_EQ(got.sightings[i].values, expected.sightings[i].values) << "sighting " << i;
  }
}

TEST(CharacterLinkTest, WritesTheDefaultsAsShortReadablePairs) {
  EXPECT_EQ(Written(Defaults()),
            "v=1&hpval=487&hpc=8&hpm=108&mpval=37&mpc=30&mpm=108&paval=22&pac=34&pam=97"
            "&maval=74&mac=7&mam=94&level=99");
}

TEST(CharacterLinkTest, WritesLevelsAndSightingsAfterTheWindow) {
  Character character = Defaults();
  character.levels = {"45", "120"};
  character.sightings = {{"50", {"250", "20", "7", "9"}}};
  EXPECT_TRUE(Written(character).ends_with("&level=99&at=45&at=120&seen=50,250,20,7,9"));
}

struct RoundTrip {
  const char* name;
  std::size_t input;  // which input text to set
  std::string text;
};

class CharacterLinkRoundTripTest : public testing::TestWithParam<RoundTrip> {};

TEST_P(CharacterLinkRoundTripTest, ReadsBackByteForByte) {
  Character character = Defaults();
  character.inputs[GetParam().input] = GetParam().text;
  // Levels as the table writes them, longer than the box for one takes ("3e4").
  character.levels = {"1", "250", "30000", "-32768"};
  // A sighting's MA box, as the window's, takes texts of any length.
  character.sightings = {{"7", {"1", "", "x", GetParam().text}}};
  const std::string fragment = Written(character);
  for (const char c : fragment) {
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                std::string_view("-._~%&=,").find(c) != std::string_view::npos)
        << "unescaped " << c << " in " << fragment;
  }
  ExpectSame(Read(ReadCharacterFragment(fragment)), character);
  ExpectSame(Read(ReadCharacterFragment("#" + fragment)), character);
}

INSTANTIATE_TEST_SUITE_P(
    HostileTexts, CharacterLinkRoundTripTest,
    testing::Values(RoundTrip{"Empty", 0, ""}, RoundTrip{"Quotes", 3, "\"'`"},
                    RoundTrip{"Hash", 9, "#1"}, RoundTrip{"Ampersand", 10, "a&b=c"},
                    RoundTrip{"Percent", 1, "%41"}, RoundTrip{"Comma", 12, "1,2"},
                    RoundTrip{"Plus", 2, "+1"}, RoundTrip{"Spaces", 9, " 4 2 "},
                    RoundTrip{"NonAscii", 0, "\xC3\xA9\xE2\x82\xAC"},  // é€
                    RoundTrip{"Astral", 9, "\xF0\x9F\x98\x80"},        // 😀, two UTF-16 units
                    RoundTrip{"Controls", 10, std::string("\t\n\0x", 4)},
                    RoundTrip{"LongWhereTheBoxTakesAny", 9, std::string(2000, '9')}),
    [](const testing::TestParamInfo<RoundTrip>& test) { return std::string(test.param.name); });

// A byte that starts no UTF-8 sequence is written as U+FFFD, as a box shows
// it. (A lone surrogate typed in the page reaches the core as U+FFFD already.)
TEST(CharacterLinkTest, WritesWhatIsNotUtf8AsTheReplacementCharacter) {
  Character character = Defaults();
  character.inputs[9] = "\xED\xA0\x80";  // a surrogate's three bytes, one U+FFFD each
  character.inputs[10] = "1\xFF";
  const std::string fragment = Written(character);
  EXPECT_NE(fragment.find("maval=%EF%BF%BD%EF%BF%BD%EF%BF%BD&"), std::string::npos) << fragment;
  EXPECT_NE(fragment.find("mac=1%EF%BF%BD&"), std::string::npos) << fragment;
}

TEST(CharacterLinkTest, ReadsHandMadeLinksInAnyOrderWithRawAndLowerCaseEscapes) {
  const Character character = Read(ReadCharacterFragment(
      "v=1&level=5&mam=1&mac=%e2%82%ac&maval=\"#&pam=1&pac=1&paval=1&mpm=1&mpc=1&mpval=1&hpm=1"
      "&hpc=+&hpval=&at=007&at=7&seen=3,,,,"));
  EXPECT_EQ(character.inputs[0], "");
  EXPECT_EQ(character.inputs[1], "+");
  EXPECT_EQ(character.inputs[9], "\"#");
  EXPECT_EQ(character.inputs[10], "\xE2\x82\xAC");
  EXPECT_EQ(character.inputs[12], "5");
  EXPECT_EQ(character.levels, std::vector<std::string>{"7"})
      << "each level once, as the table writes it";
  ASSERT_EQ(character.sightings.size(), 1u);
  EXPECT_EQ(character.sightings[0].level, "3");
}

// The rules' business is Calculate's: the link carries what the boxes take.
TEST(CharacterLinkTest, CarriesTextsTheRulesRefuse) {
  Character character = Defaults();
  character.inputs[0] = "abc";
  character.inputs[2] = "0";
  ExpectSame(Read(ReadCharacterFragment(Written(character))), character);
}

TEST(CharacterLinkTest, CarriesTheSectionsLimitsAndNoMore) {
  Character full = Defaults();
  for (int level = 1; level <= 16; ++level)
    full.levels.push_back(std::to_string(level + 100));
  full.sightings.assign(8, Sighting{"50", {"1", "2", "3", "4"}});
  ExpectSame(Read(ReadCharacterFragment(Written(full))), full);

  Character more_levels = full;
  more_levels.levels.push_back("200");
  EXPECT_EQ(Refused(more_levels),
            "This character cannot be carried by a link: it adds more than 16 levels, and the "
            "Levels section takes that many.");
  Character more_sightings = full;
  more_sightings.sightings.push_back(full.sightings[0]);
  EXPECT_EQ(Refused(more_sightings),
            "This character cannot be carried by a link: it has more than 8 sightings besides "
            "the window's, and the Levels section takes that many.");
}

// A link Kelmora writes always reads back whole: what would not is not
// written, and says why.
struct Unwritable {
  const char* name;
  std::size_t input;
  std::string text;
  std::string why;
};

class UnwritableTest : public testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableTest, IsRefusedWithTheReason) {
  Character character = Defaults();
  character.inputs[GetParam().input] = GetParam().text;
  EXPECT_EQ(Refused(character), "This character cannot be carried by a link: " + GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnwritableTest,
    testing::Values(
        // The MA boxes take any length: padded past what a link may carry, it still calculates.
        Unwritable{"PaddedMaValue", 9, std::string(6000, ' ') + "74",
                   "it is longer than a link to a character can be."},
        Unwritable{"PaddedMaCValue", 10, "7" + std::string(17000, ' '),
                   "it is longer than a link to a character can be."},
        // What a program, not a keyboard, put in a box past its limit.
        Unwritable{"PastItsBoxesLimit", 0, "4870",
                   "\"4870\" is longer than the HP stat value box takes (3 characters)."}),
    [](const testing::TestParamInfo<Unwritable>& test) { return std::string(test.param.name); });

TEST(CharacterLinkTest, ASightingsMaBoxPaddedPastALinkIsNotWritten) {
  Character character = Defaults();
  character.sightings = {{"50", {"264", "22", "13", std::string(20000, ' ') + "39"}}};
  EXPECT_EQ(Refused(character),
            "This character cannot be carried by a link: it is longer than a link to a character "
            "can be.");
}

class BadFragmentTest : public testing::TestWithParam<golden::BadLink> {};

TEST_P(BadFragmentTest, IsRefusedWithTheReason) {
  const Answer<Character> answer = ReadCharacterFragment(GetParam().fragment);
  ASSERT_TRUE(std::holds_alternative<Failure>(answer)) << GetParam().fragment;
  const Failure& failure = std::get<Failure>(answer);
  EXPECT_EQ(failure.message, GetParam().message);
  EXPECT_TRUE(failure.place.empty());
  EXPECT_FALSE(failure.box_to_fix);
}

INSTANTIATE_TEST_SUITE_P(Fragments, BadFragmentTest, testing::ValuesIn(golden::LoadBadLinks()),
                         [](const testing::TestParamInfo<golden::BadLink>& test) {
                           return test.param.name;
                         });

TEST(CharacterLinkTest, RefusesWhatIsLongerThanALinkCanBe) {
  const Answer<Character> answer =
      ReadCharacterFragment(Written(Defaults()) + "&at=" + std::string(kMaxFragmentLength, '1'));
  ASSERT_TRUE(std::holds_alternative<Failure>(answer));
  EXPECT_EQ(std::get<Failure>(answer).message,
            "This link cannot be read: it is longer than a link to a character can be.");
}

}  // namespace
}  // namespace kelmora
