#include "window/levels/levels_section.h"

#include <algorithm>

#include "window/command/places.h"

namespace kelmora {
namespace {

constexpr int kLeft = 120;
constexpr int kWidth = kPaneContentWidth - 2 * kLeft;
constexpr int kLine = 255;    // a line of text
constexpr int kBox = 285;     // a text box
constexpr int kButton = 345;  // a button
constexpr int kGap = 60;
constexpr int kNoteHeight = 615;  // three lines
constexpr int kTableHeight = 2490;
// Four to a row: the levels' remove buttons, the narrowed ranges.
constexpr int kQuarter = kWidth / 4;
// A sighting's five boxes, right of its heading.
constexpr int kSightingBoxesLeft = 1440;
constexpr int kSightingBoxPitch = 840;
constexpr int kSightingBoxWidth = 780;

std::string Words(std::string_view a, std::string_view b) {
  std::string words(a);
  words += ' ';
  words += b;
  return words;
}

// A name with a number: "btn_removelevel[3]".
std::string Numbered(std::string_view name, std::size_t n) {
  std::string numbered(name);
  numbered += '[';
  numbered += std::to_string(n);
  numbered += ']';
  return numbered;
}

}  // namespace

std::string RemoveLevelName(std::string_view level) {
  return Words(kLevelsWording.remove_level, level);
}

std::string RemoveSightingName(std::size_t sighting) {
  return Words(kLevelsWording.remove_sighting, std::to_string(sighting));
}

std::string SightingHeading(std::size_t sighting) {
  return sighting == 1 ? std::string(kLevelsWording.window_sighting)
                       : Words(kLevelsWording.sighting, std::to_string(sighting));
}

std::string SightingRangesName(std::size_t sighting) {
  return Words(Words(kLevelsWording.sighting, std::to_string(sighting)), kLevelsWording.ranges);
}

std::string NarrowedName(StatKind stat) {
  return Words(kLevelsWording.narrowed_stat, StatName(stat));
}

std::string SightingBox(std::size_t sighting, std::string_view field) {
  return PlaceName(SightingPlace(sighting, field));
}

std::vector<const Field*> SightingFields() {
  std::vector<const Field*> fields = {FindField(kLevelField)};
  for (const StatKind stat : kStatKinds)
    fields.push_back(FindField(FieldName(stat, FieldRole::StatValue)));
  return fields;
}

std::string SightingRangesBox(std::size_t sighting) {
  return Numbered("sightings", sighting) + "/ranges";
}

std::string NarrowedBox(StatKind stat) {
  std::string box = "txt_narrowed";
  for (const char c : StatName(stat))
    box += static_cast<char>(c - 'A' + 'a');
  return box;
}

SectionControl LevelsToggle() {
  return {"btn_levels",
          SectionKind::Toggle,
          std::string(kLevelsWording.levels),
          std::string(kLevelsWording.levels),
          kLeft,
          kStripTop + kGap,
          1575,
          kButton + 30};
}

PaneLayout LayOutLevelsPane(std::span<const std::string> added_levels, std::size_t sightings) {
  const LevelsWording& w = kLevelsWording;
  std::vector<SectionControl> c;
  int y = kGap;
  const auto add = [&](std::string name, SectionKind kind, std::string_view caption,
                       std::string spoken, int left, int top, int width, int height,
                       int max_length = kNoLengthLimit) {
    c.push_back({std::move(name), kind, std::string(caption), std::move(spoken), left, top, width,
                 height, max_length});
  };
  const auto label = [&](std::string name, SectionKind kind, std::string_view text, int left,
                         int top, int width, int height) {
    add(std::move(name), kind, text, std::string(text), left, top, width, height);
  };

  // At other levels: the table, the box for a level of one's own, and a
  // remove button for each level added.
  label("lbl_atlevels", SectionKind::Heading, w.at_other_levels, kLeft, y, kWidth, kLine);
  y += kLine + 30;
  label("lbl_levelsfor", SectionKind::Note, w.at_other_levels_note, kLeft, y, kWidth, kNoteHeight);
  y += kNoteHeight + kGap;
  add("tbl_levels", SectionKind::Table, {}, std::string(w.at_other_levels), kLeft, y, kWidth,
      kTableHeight);
  y += kTableHeight + kGap;
  label("lbl_newlevel", SectionKind::Label, w.new_level_label, kLeft, y + 45, 1140, kLine);
  add(std::string(kNewLevelBox), SectionKind::InputBox, {}, std::string(w.new_level_label), 1320,
      y + 30, 615, kBox, kLevelBoxLength);
  label("btn_addlevel", SectionKind::Button, w.add_level, 2040, y, 1275, kButton);
  y += kButton + kGap;
  for (std::size_t i = 0; i < added_levels.size(); ++i) {
    const int column = static_cast<int>(i % 4);
    const int row = static_cast<int>(i / 4);
    const std::string name = RemoveLevelName(added_levels[i]);
    add(Numbered("btn_removelevel", i + 1), SectionKind::Button, name, name,
        kLeft + column * kQuarter, y + row * (kButton + kGap), kQuarter - kGap, kButton);
  }
  y += static_cast<int>((added_levels.size() + 3) / 4) * (kButton + kGap) + kGap;

  // More sightings: the window's, then each further one's boxes, its remove
  // button and its ranges.
  label("lbl_sightings", SectionKind::Heading, w.more_sightings, kLeft, y, kWidth, kLine);
  y += kLine + 30;
  label("lbl_sightingsnote", SectionKind::Note, w.more_sightings_note, kLeft, y, kWidth,
        kNoteHeight);
  y += kNoteHeight + kGap;
  label(Numbered("lbl_sighting", 1), SectionKind::Label, SightingHeading(1), kLeft, y, kWidth,
        kLine);
  y += kLine + 30;
  add(SightingRangesBox(1), SectionKind::ResultBox, {}, SightingRangesName(1), kLeft, y, kWidth,
      kBox);
  y += kBox + kGap;
  const std::vector<const Field*> fields = SightingFields();
  if (sightings > 0) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string_view heading = fields[i]->stat ? StatName(*fields[i]->stat) : w.level_box;
      label(Numbered("lbl_sightingcolumn", i + 1), SectionKind::Label, heading,
            kSightingBoxesLeft + static_cast<int>(i) * kSightingBoxPitch, y, kSightingBoxWidth,
            kLine);
    }
    y += kLine + 15;
  }
  for (std::size_t n = 2; n < 2 + sightings; ++n) {
    label(Numbered("lbl_sighting", n), SectionKind::Label, SightingHeading(n), kLeft, y + 45, 1260,
          kLine);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Control* design =
          std::find_if(kControls.begin(), kControls.end(),
                       [&](const Control& d) { return d.name == fields[i]->name; });
      const int length = fields[i]->role == FieldRole::Level ? kLevelBoxLength : design->max_length;
      add(SightingBox(n, fields[i]->name), SectionKind::InputBox, {},
          PlaceLabel(SightingPlace(n, fields[i]->name)),
          kSightingBoxesLeft + static_cast<int>(i) * kSightingBoxPitch, y + 30, kSightingBoxWidth,
          kBox, length);
    }
    y += kButton + 15;
    add(Numbered("btn_removesighting", n), SectionKind::Button, w.remove_sighting,
        RemoveSightingName(n), kLeft, y, 1320, kButton);
    add(SightingRangesBox(n), SectionKind::ResultBox, {}, SightingRangesName(n), kLeft + 1380,
        y + 30, kWidth - 1380, kBox);
    y += kButton + kGap;
  }
  label("btn_addsighting", SectionKind::Button, w.add_sighting, kLeft, y, 1500, kButton + 30);
  y += kButton + 30 + 2 * kGap;

  // The narrowed initial ranges, one box a stat.
  label("lbl_narrowed", SectionKind::Heading, w.narrowed, kLeft, y, kWidth, kLine);
  y += kLine + 30;
  label("lbl_narrowednote", SectionKind::Label, w.narrowed_note, kLeft, y, kWidth, kLine);
  y += kLine + 30;
  for (const StatKind stat : kStatKinds) {
    const int left = kLeft + static_cast<int>(StatIndex(stat)) * kQuarter;
    const std::string box = NarrowedBox(stat);
    std::string caption_name = box;
    caption_name.replace(0, 3, "lbl");
    label(std::move(caption_name), SectionKind::Label, StatName(stat), left, y, kQuarter - kGap,
          kLine);
    add(box, SectionKind::ResultBox, {}, NarrowedName(stat), left, y + kLine + 15, kQuarter - kGap,
        kBox);
  }
  y += kLine + 15 + kBox + kGap;
  return {std::move(c), y + kGap};
}

}  // namespace kelmora
