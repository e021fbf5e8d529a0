// The characters kept on this device: each under a name the player gave it,
// as its link's fragment, and when it was kept. Every front end keeps them as
// the same text, a JSON list of {"name", "fragment", "kept"}, so that the
// page's storage and the desktop's file hold one format.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora {

struct KeptCharacter {
  std::string name;
  std::string fragment;  // the link's, without "#"
  double kept = 0;       // milliseconds since 1970, UTC
  bool operator==(const KeptCharacter&) const = default;
};

// The longest name a character is kept under, as the browser counts (UTF-16
// units), and how many characters are kept at most.
inline constexpr std::size_t kMaxNameLength = 40;
inline constexpr std::size_t kMostKept = 100;

// The list as stored, and read back: none for a text that is not such a
// list (damaged, or some other program's), which is then never written over
// unread. Read back newest first, each name once.
std::string KeptText(const std::vector<KeptCharacter>& kept);
std::optional<std::vector<KeptCharacter>> ReadKept(std::string_view text);

// What damaged kept characters are set aside under: "damaged-2026-12-13",
// the day (UTC) of `now`, in milliseconds since 1970.
std::string AsideTag(double now);

// A name as typed, its blanks at either end taken off.
std::string TrimmedName(std::string_view typed);

}  // namespace kelmora
