/*
 * Turns ControlId values into the names front ends give their controls, and into a 32-bit code
 * that reads back as the same control. ControlName builds each name from the role, with the number
 * in brackets for numbered roles and a sightings[n]/ prefix for a sighting's controls. ControlCode
 * packs role, number, field and stat into fixed bit ranges; ControlFromCode unpacks them and
 * accepts the result only if packing it again gives the same code.
 */
#include "window/view/control_id.h"

#include <array>
#include <string_view>

namespace kelmora {
namespace {

// A name with a number: "btn_removelevel[3]".
std::string WithNumber(std::string_view name, std::size_t n) {
  return std::string(name) + "[" + std::to_string(n) + "]";
}

// Only ASCII A to Z are lowered; other bytes pass through unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The part of a sighting's name before its box's: "sightings[2]/".
std::string InSighting(std::size_t n) {
  return WithNumber("sightings", n) + "/";
}

// Counts the roles by taking DeleteKept as the last one; a code whose low byte reaches this is
// refused.
constexpr std::size_t kRoles = static_cast<std::size_t>(ControlRole::DeleteKept) + 1;

}  // namespace

ControlId ControlOfBox(const Place& box) {
  // A place with no field is the new-level box; one with a sighting is that sighting's copy of the
  // field's box; otherwise it is the window's own box.
  if (box.field == nullptr)
    return Id(ControlRole::NewLevel);
  if (box.sighting)
    return OfField(ControlRole::SightingBox, *box.field, *box.sighting);
  return BoxOf(*box.field);
}

std::string ControlName(const ControlId& c) {
  // Both are worked out for every role, and roles with no field get an empty field name.
  const std::string stat = Lower(StatName(c.stat));
  const std::string field = c.field != nullptr ? std::string(c.field->name) : std::string();
  switch (c.role) {
    case ControlRole::Box:
      return field;
    case ControlRole::Calculate:
      return "btn_calc";
    case ControlRole::LevelsToggle:
      return "btn_levels";
    case ControlRole::CharacterToggle:
      return "btn_character";
    case ControlRole::AtLevelsHeading:
      return "lbl_atlevels";
    case ControlRole::LevelsFor:
      return "lbl_levelsfor";
    case ControlRole::LevelsTable:
      return "tbl_levels";
    case ControlRole::Growth:
      return "img_growth";
    case ControlRole::NewLevelLabel:
      return "lbl_newlevel";
    case ControlRole::NewLevel:
      return "txt_newlevel";
    case ControlRole::AddLevel:
      return "btn_addlevel";
    case ControlRole::RemoveLevel:
      return WithNumber("btn_removelevel", c.n);
    case ControlRole::SightingsHeading:
      return "lbl_sightings";
    case ControlRole::SightingsNote:
      return "lbl_sightingsnote";
    case ControlRole::SightingColumn:
      // Keeps the field's name after its first underscore: txt_level gives lbl_sightinglevel. With
      // no underscore, npos + 1 wraps to 0 and the whole name is kept.
      return "lbl_sighting" + field.substr(field.find('_') + 1);
    case ControlRole::SightingHeading:
      return WithNumber("lbl_sighting", c.n);
    case ControlRole::SightingBox:
      // The window's field name under the sighting's prefix, as in sightings[2]/txt_level.
      return InSighting(c.n) + field;
    case ControlRole::RemoveSighting:
      return WithNumber("btn_removesighting", c.n);
    case ControlRole::SightingRange:
      return InSighting(c.n) + "txt_" + stat + "range";
    case ControlRole::RangeLabel:
      return InSighting(c.n) + "lbl_" + stat + "range";
    case ControlRole::AddSighting:
      return "btn_addsighting";
    case ControlRole::NarrowedHeading:
      return "lbl_narrowed";
    case ControlRole::NarrowedNote:
      return "lbl_narrowednote";
    case ControlRole::NarrowedLabel:
      return "lbl_narrowed" + stat;
    case ControlRole::Narrowed:
      return "txt_narrowed" + stat;
    case ControlRole::CharacterHeading:
      return "lbl_character";
    case ControlRole::CopyLink:
      return "btn_copylink";
    case ControlRole::LinkStatus:
      return "lbl_linkstatus";
    case ControlRole::LinkLabel:
      return "lbl_link";
    case ControlRole::LinkBox:
      return "txt_link";
    case ControlRole::LinkNote:
      return "lbl_linknote";
    case ControlRole::OpenLink:
      return "btn_openlink";
    case ControlRole::LinkProblem:
      return "lbl_linkproblem";
    case ControlRole::NameLabel:
      return "lbl_charname";
    case ControlRole::CharacterName:
      return "txt_charname";
    case ControlRole::Keep:
      return "btn_keep";
    case ControlRole::KeepStatus:
      return "lbl_keepstatus";
    case ControlRole::KeptHeading:
      return "lbl_kept";
    case ControlRole::NoneKept:
      return "lbl_nonekept";
    case ControlRole::KeptName:
      return WithNumber("lbl_kept", c.n);
    case ControlRole::OpenKept:
      return WithNumber("btn_openkept", c.n);
    case ControlRole::DeleteKept:
      return WithNumber("btn_deletekept", c.n);
  }
  // Reached only for a role value outside the named ones, which gets an empty name.
  return {};
}

// role: bits 0-7; n: 8-23; the field's place in the table plus 1 (0 for
// none): 24-28; the stat: 29-30.
std::uint32_t ControlCode(const ControlId& c) {
  // 0 stands for no field, so table position p is stored as p + 1.
  const std::uint32_t field =
      c.field != nullptr ? static_cast<std::uint32_t>(FieldIndex(*c.field)) + 1 : 0;
  // n fills 16 bits and bit 31 stays 0. RemoveLevel (role 11) with n = 3, no field and stat index
  // 0 packs to 0x30B.
  return static_cast<std::uint32_t>(c.role) | static_cast<std::uint32_t>(c.n) << 8 | field << 24 |
         static_cast<std::uint32_t>(StatIndex(c.stat)) << 29;
}

std::optional<ControlId> ControlFromCode(std::uint32_t code) {
  const std::uint32_t role = code & 0xFF;
  const std::uint32_t field = code >> 24 & 0x1F;
  // Refuses a role past the last, a field number beyond the table, and a set bit 31.
  if (role >= kRoles || field > kFields.size() || code >> 31 != 0)
    return std::nullopt;
  ControlId control{static_cast<ControlRole>(role), static_cast<std::uint16_t>(code >> 8 & 0xFFFF),
                    field == 0 ? nullptr : &kFields[field - 1], kStatKinds[code >> 29 & 0x3]};
  // Repacking means only a code that ControlCode gives for some control is accepted.
  return ControlCode(control) == code ? std::optional(control) : std::nullopt;
}

}  // namespace kelmora
