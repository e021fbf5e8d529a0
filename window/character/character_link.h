// A character as a link carries it: the window's 13 input texts as typed, the
// levels added to the Levels table and the further sightings, written as the
// fragment of the page's address. Short readable pairs, the format's version
// first:
//   v=1&hpval=487&hpc=8&…&level=99&at=45&at=120&seen=50,900,60,20,30
// `at` is an added level, `seen` a sighting (its level, then HP, MP, PA, MA).
// Every text is percent-encoded UTF-8 (letters, digits and "-._~" as
// themselves), so any text a box holds comes back byte for byte. A fragment
// is read whole or not at all.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "window/command/failure.h"
#include "window/design/fields.h"
#include "window/levels/levels.h"

namespace kelmora {

inline constexpr std::string_view kLinkVersion = "1";
// Longer than a link to any character typed in the boxes' limits; a bound on
// what a hand-made one may make us read. The MA boxes take any length, and a
// character whose texts pass it cannot be carried by a link.
inline constexpr std::size_t kMaxFragmentLength = 16384;

struct Character {
  std::array<std::string, kInputCount> inputs;  // in reading order (InputFields())
  std::vector<std::string> levels;  // added to the Levels table, as the core writes them
  std::vector<Sighting> sightings;  // besides the window's own
};

// The fragment (without "#") for `character`. Texts that are not UTF-8 are
// written as U+FFFD, as the boxes show them. A fragment that would not read
// back whole (ReadCharacterFragment) is not written: the failure says why
// ("This character cannot be carried by a link: …").
Answer<std::string> CharacterFragment(const Character& character);

// `fragment` (with or without its "#") read back: the character, or a failure
// whose message says what is wrong ("This link cannot be read: …"). Texts
// are checked against what their boxes take: their length, counted as the
// browser counts it (UTF-16 units), and the section's limits on levels and
// sightings; an added level must read as a level to show does. What the rules
// make of a text is Calculate's business: "abc" loads as typed.
Answer<Character> ReadCharacterFragment(std::string_view fragment);

// The key a window field goes by in a link: txt_hpval's is "hpval".
std::string_view LinkKey(std::string_view field);

}  // namespace kelmora
