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
  EXPECT_EQ(CharacterFragment(Defaults()),
            "v=1&hpval=487&hpc=8&hpm=108&mpval=37&mpc=30&mpm=108&paval=22&pac=34&pam=97"
            "&maval=74&mac=7&mam=94&level=99");
}

TEST(CharacterLinkTest, WritesLevelsAndSightingsAfterTheWindow) {
  Character character = Defaults();
  character.levels = {"45", "120"};
  character.sightings = {{"50", {"250", "20", "7", "9"}}};
  EXPECT_TRUE(CharacterFragment(character).ends_with("&level=99&at=45&at=120&seen=50,250,20,7,9"));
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
  character.levels = {"1", "250"};
  // A sighting's MA box, as the window's, takes texts of any length.
  character.sightings = {{"7", {"1", "", "x", GetParam().text}}};
  const std::string fragment = CharacterFragment(character);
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
  const std::string fragment = CharacterFragment(character);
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
  ExpectSame(Read(ReadCharacterFragment(CharacterFragment(character))), character);
}

TEST(CharacterLinkTest, CarriesTheSectionsLimitsAndNoMore) {
  Character full = Defaults();
  for (int level = 1; level <= 16; ++level)
    full.levels.push_back(std::to_string(level + 100));
  full.sightings.assign(8, Sighting{"50", {"1", "2", "3", "4"}});
  ExpectSame(Read(ReadCharacterFragment(CharacterFragment(full))), full);

  Character more_levels = full;
  more_levels.levels.push_back("200");
  EXPECT_TRUE(
      std::holds_alternative<Failure>(ReadCharacterFragment(CharacterFragment(more_levels))));
  Character more_sightings = full;
  more_sightings.sightings.push_back(full.sightings[0]);
  EXPECT_TRUE(
      std::holds_alternative<Failure>(ReadCharacterFragment(CharacterFragment(more_sightings))));
}

class BadFragmentTest : public testing::TestWithParam<golden::BadLink> {};

TEST_P(BadFragmentTest, IsRefusedWithTheReason) {
  const Answer<Character> answer = ReadCharacterFragment(GetParam().fragment);
  ASSERT_TRUE(std::holds_alternative<Failure>(answer)) << GetParam().fragment;
  const Failure& failure = std::get<Failure>(answer);
  EXPECT_EQ(failure.message, GetParam().message);
  EXPECT_EQ(failure.place, "link");
  EXPECT_EQ(failure.box_to_fix, "");
}

INSTANTIATE_TEST_SUITE_P(Fragments, BadFragmentTest, testing::ValuesIn(golden::LoadBadLinks()),
                         [](const testing::TestParamInfo<golden::BadLink>& test) {
                           return test.param.name;
                         });

TEST(CharacterLinkTest, RefusesWhatIsLongerThanALinkCanBe) {
  const Answer<Character> answer = ReadCharacterFragment(
      CharacterFragment(Defaults()) + "&at=" + std::string(kMaxFragmentLength, '1'));
  ASSERT_TRUE(std::holds_alternative<Failure>(answer));
  EXPECT_EQ(std::get<Failure>(answer).message,
            "This link cannot be read: it is longer than a link to a character can be.");
}

}  // namespace
}  // namespace kelmora
