// The words of what only the page offers, beside the Levels section's: the
// link that carries a character, the characters kept on the device, and the
// chart of their growth.
#pragma once

#include <string_view>

namespace kelmora {

struct PageWording {
  std::string_view copy_link;
  std::string_view link_copied;
  std::string_view link_box;  // the box the link is shown in when the clipboard is refused
  std::string_view link_box_note;
  std::string_view link_refused;  // before the reason a link cannot be read
  std::string_view keep_heading;
  std::string_view character_name;
  std::string_view keep;
  std::string_view kept_characters;
  std::string_view none_kept;
  std::string_view open;
  std::string_view remove;
  std::string_view replace_question;  // {name}: the character's name
  std::string_view remove_question;
  std::string_view replace_answer;
  std::string_view remove_answer;
  std::string_view cancel;
  std::string_view name_needed;
  std::string_view calculate_first;
  std::string_view kept_note;  // {name}
  std::string_view storage_refused;
  std::string_view chart_title;
  std::string_view chart_level_axis;
  std::string_view chart_value_axis;
  std::string_view chart_own_level;
  std::string_view chart_sighting;
};

inline constexpr PageWording kPageWording = {
    "Copy link",
    "Link copied",
    "Link to this character",
    "The browser did not let the page copy it: select the link and copy it yourself.",
    "This link cannot be read: ",
    "Share or keep this character",
    "Character name",
    "Keep",
    "Kept characters",
    "No character kept on this device yet.",
    "Open",
    "Delete",
    "A character named {name} is already kept. Replace it?",
    "Delete the kept character {name}?",
    "Replace",
    "Delete",
    "Cancel",
    "Type a name to keep the character under.",
    "Press Calculate! first: a character is kept as it last calculated.",
    "{name} is kept on this device.",
    "This browser does not let the page keep characters (storage is off, full or private): "
    "nothing was kept, and everything typed is still here.",
    "Growth from level 1",
    "Level",
    "Shown value",
    "your level",
    "sighting",
};

}  // namespace kelmora
