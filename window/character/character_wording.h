// The words of the character beyond one visit, beside the Levels section's:
// the link that carries it, the characters kept on the device, and the chart
// of their growth. In a pattern, {name} stands for a character's name, {where}
// for where the characters are kept, {aside} for where damaged ones went.
#pragma once

#include <string_view>

namespace kelmora {

struct CharacterWording {
  std::string_view heading;  // the section's, and its toggle on the desktop
  std::string_view copy_link;
  std::string_view link_copied;
  std::string_view link_box;
  std::string_view link_box_note;  // when the clipboard would not take the link
  std::string_view open_link;
  std::string_view link_refused;     // before the reason a link cannot be read
  std::string_view link_unwritable;  // before the reason a character cannot be carried by one
  std::string_view character_name;
  std::string_view keep;
  std::string_view kept_characters;
  std::string_view none_kept;
  std::string_view open;
  std::string_view remove;
  std::string_view replace_question;
  std::string_view remove_question;
  std::string_view replace_answer;
  std::string_view remove_answer;
  std::string_view cancel;
  std::string_view name_needed;
  std::string_view kept_note;
  std::string_view most_kept;        // {most}
  std::string_view browser_storage;  // where a page keeps characters
  std::string_view storage_refused;
  std::string_view storage_damaged;
  std::string_view storage_damaged_kept;  // when it could not be moved aside either
  std::string_view chart_title;
  std::string_view chart_level_axis;
  std::string_view chart_value_axis;
  std::string_view chart_own_level;
};

inline constexpr CharacterWording kCharacterWording = {
    "Share or keep this character",
    "Copy link",
    "Link copied",
    "Link to this character",
    "The clipboard did not take the link: select it and copy it yourself.",
    "Open link",
    "This link cannot be read: ",
    "This character cannot be carried by a link: ",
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
    "{name} is kept on this device.",
    "{most} characters are kept already: delete one to keep another.",
    "this browser's storage",
    "Characters cannot be kept here ({where} refuses them: storage is off, full, private or "
    "read-only): nothing was kept, and everything typed is still here.",
    "The kept characters in {where} could not be read, so the list starts empty; what was there "
    "is kept as {aside}.",
    "The kept characters in {where} could not be read, and could not be moved aside; nothing "
    "will be kept there until it is mended or moved.",
    "Growth from level 1",
    "Level",
    "Shown value",
    "your level",
};

}  // namespace kelmora
