/*
 * Lays out the Levels section from top to bottom in twips, moving a running y past each control,
 * and words the section's button names, spoken names and full-list messages. LayOutLevels takes
 * what varies from LevelsShown: the added levels (their remove buttons four to a row), the number
 * of further sightings (each with five boxes, a remove button and four range lines), per-stat
 * conflict flags that give a narrowed line seven text lines, and the chart height in pixels. The
 * final y plus a gap becomes the content height.
 */
#include "window/levels/levels_section.h"

#include <cmath>

#include "window/command/places.h"
#include "window/design/design.h"

namespace kelmora {
namespace {

constexpr int kLeft = kSectionLeft;
constexpr int kWidth = kSectionWidth;
constexpr int kLine = 255;    // a line of text
constexpr int kBox = 285;     // a text box
constexpr int kButton = 345;  // a button
constexpr int kGap = 60;
constexpr int kTextLine = 210;  // a line of a box whose words wrap
constexpr int kNoteHeight = 615;
constexpr int kLevelsForHeight = 4 * kTextLine;
constexpr int kTableHeight = 2490;
// Four to a row: the levels' remove buttons.
constexpr int kQuarter = kWidth / 4;
// A sighting's five boxes, right of its heading.
constexpr int kSightingBoxesLeft = 1440;
constexpr int kSightingBoxPitch = 840;
constexpr int kSightingBoxWidth = 780;
// A stat's name left of its range or narrowed range, which takes the rest of the line.
constexpr int kStatLabelWidth = 600;
// A narrowed range that says why the sightings disagree: room for the longest such words.
constexpr int kConflictLines = 7;
constexpr int kTwipsPerPixel = kTwipsPerInch / kDesignDpi;

std::string Words(std::string_view a, std::string_view b) {
  std::string words(a);
  words += ' ';
  words += b;
  return words;
}

// Only the first "{most}" is replaced, and a pattern without it comes back unchanged; for example,
// "up to {most}" with 10 gives "up to 10".
std::string WithMost(std::string_view pattern, std::size_t most) {
  constexpr std::string_view kKey = "{most}";
  const auto at = pattern.find(kKey);
  if (at == std::string_view::npos)
    return std::string(pattern);
  std::string text(pattern.substr(0, at));
  text += std::to_string(most);
  text += pattern.substr(at + kKey.size());
  return text;
}

}  // namespace

std::string LevelsFullMessage() {
  return WithMost(kLevelsWording.levels_full, kMaxAddedLevels);
}

std::string SightingsFullMessage() {
  return WithMost(kLevelsWording.sightings_full, kMaxSightings);
}

std::string RemoveLevelName(std::string_view level) {
  return Words(kLevelsWording.remove_level, level);
}

std::string RemoveSightingName(std::size_t sighting) {
  return Words(kLevelsWording.remove_sighting, std::to_string(sighting));
}

// Sighting 1 is the window's and has its own wording; the others read as the sighting wording
// followed by the number.
std::string SightingHeading(std::size_t sighting) {
  return sighting == 1 ? std::string(kLevelsWording.window_sighting)
                       : Words(kLevelsWording.sighting, std::to_string(sighting));
}

// For example, sighting 2's HP range name is the sighting wording, "2", "HP" and the range
// wording, each joined by one space.
std::string SightingRangeName(std::size_t sighting, StatKind stat) {
  return Words(Words(Words(kLevelsWording.sighting, std::to_string(sighting)), StatName(stat)),
               kLevelsWording.range);
}

std::string NarrowedName(StatKind stat) {
  return Words(kLevelsWording.narrowed_stat, StatName(stat));
}

// Position and size are left zero; LayOutLevels places the button, and ShowTable puts the same
// button on the level's table row.
SectionControl RemoveLevelButton(std::size_t n, std::string_view level) {
  return {Numbered(ControlRole::RemoveLevel, n), SectionKind::Button, RemoveLevelName(level), {}};
}

// This order, level then HP, MP, PA, MA, is the one in which Sighting::values and the sighting
// boxes are read and written.
std::array<const Field*, 5> SightingFields() {
  return {&LevelField(), &FieldOf(StatKind::HP, FieldRole::StatValue),
          &FieldOf(StatKind::MP, FieldRole::StatValue),
          &FieldOf(StatKind::PA, FieldRole::StatValue),
          &FieldOf(StatKind::MA, FieldRole::StatValue)};
}

// The level box gets the same length limit as the new-level box.
int SightingBoxLength(const Field& field) {
  return field.role == FieldRole::Level ? kLevelBoxLength : MaxLengthOf(field);
}

PaneLayout LayOutLevels(const LevelsShown& shown) {
  const LevelsWording& w = kLevelsWording;
  PaneLayout layout;
  std::vector<SectionControl>& c = layout.controls;
  int y = kGap;
  // Controls are appended in the order they are laid out, so the list runs from top to bottom.
  const auto add = [&](ControlId id, SectionKind kind, std::string caption, std::string spoken,
                       int left, int top, int width, int height, int max_length = kNoLengthLimit) {
    c.push_back(
        {id, kind, std::move(caption), std::move(spoken), left, top, width, height, max_length});
  };
  const auto words = [&](ControlRole role, SectionKind kind, std::string_view text, int left,
                         int top, int width, int height) {
    add(Id(role), kind, std::string(text), {}, left, top, width, height);
  };
  // A stat's name, then its box across the rest of the line.
  const auto stat_line = [&](ControlId label, ControlId box, SectionKind kind, std::string spoken,
                             int lines) {
    // A result box is one box high; a text takes lines × 210 + 90 twips, for example 300 for one
    // line and 1560 for a conflict's seven. y then moves past it plus a 30-twip gap.
    const int height = kind == SectionKind::ResultBox ? kBox : lines * kTextLine + 90;
    add(label, SectionKind::Label, std::string(StatName(box.stat)), {}, kLeft, y + 15,
        kStatLabelWidth - kGap, kLine);
    add(box, kind, {}, std::move(spoken), kLeft + kStatLabelWidth, y, kWidth - kStatLabelWidth,
        height);
    y += height + 30;
  };

  // At other levels: the table, the chart of the growth, the box for a level
  // of one's own, and a remove button for each level added.
  words(ControlRole::AtLevelsHeading, SectionKind::Heading, w.at_other_levels, kLeft, y, kWidth,
        kLine);
  y += kLine + 30;
  words(ControlRole::LevelsFor, SectionKind::Note, w.at_other_levels_note, kLeft, y, kWidth,
        kLevelsForHeight);
  y += kLevelsForHeight + kGap;
  add(Id(ControlRole::LevelsTable), SectionKind::Table, {}, std::string(w.at_other_levels), kLeft,
      y, kWidth, kTableHeight);
  y += kTableHeight + kGap;
  // chart_height is in pixels: it is rounded up, then scaled by whole twips per pixel; a height of
  // 0 adds no chart control.
  if (shown.chart_height > 0) {
    const int height = static_cast<int>(std::ceil(shown.chart_height)) * kTwipsPerPixel;
    add(Id(ControlRole::Growth), SectionKind::Chart, {}, {}, kLeft, y, kWidth, height);
    y += height + kGap;
  }
  words(ControlRole::NewLevelLabel, SectionKind::Label, w.new_level_label, kLeft, y + 45, 1140,
        kLine);
  add(Id(ControlRole::NewLevel), SectionKind::InputBox, {}, std::string(w.new_level_label), 1320,
      y + 30, 615, kBox, kLevelBoxLength);
  words(ControlRole::AddLevel, SectionKind::Button, w.add_level, 2040, y, 1275, kButton);
  y += kButton + kGap;
  for (std::size_t i = 0; i < shown.added_levels.size(); ++i) {
    // Example: five added levels fill columns 0 to 3 of row 0 and column 0 of row 1.
    const int column = static_cast<int>(i % 4);
    const int row = static_cast<int>(i / 4);
    SectionControl& remove = c.emplace_back(RemoveLevelButton(i + 1, shown.added_levels[i]));
    remove.left = kLeft + column * kQuarter;
    remove.top = y + row * (kButton + kGap);
    remove.width = kQuarter - kGap;
    remove.height = kButton;
  }
  // Rows are rounded up: five levels take (5 + 3) / 4 = 2 rows, so y advances 2 × 405 + 60 = 870;
  // with no levels it advances by the gap alone.
  y += static_cast<int>((shown.added_levels.size() + 3) / 4) * (kButton + kGap) + kGap;

  // More sightings: the window's, then each further one's boxes, its remove
  // button and its ranges, a stat to a line.
  words(ControlRole::SightingsHeading, SectionKind::Heading, w.more_sightings, kLeft, y, kWidth,
        kLine);
  y += kLine + 30;
  words(ControlRole::SightingsNote, SectionKind::Note, w.more_sightings_note, kLeft, y, kWidth,
        kNoteHeight);
  y += kNoteHeight + kGap;
  const auto ranges = [&](std::size_t n) {
    for (const StatKind stat : kStatKinds) {
      stat_line(OfStat(ControlRole::RangeLabel, stat, n),
                OfStat(ControlRole::SightingRange, stat, n), SectionKind::ResultBox,
                SightingRangeName(n, stat), 1);
    }
  };
  // The window's sighting has a heading and range lines but no boxes and no remove button.
  add(Numbered(ControlRole::SightingHeading, 1), SectionKind::Label, SightingHeading(1), {}, kLeft,
      y, kWidth, kLine);
  y += kLine + 30;
  ranges(1);
  y += kGap;
  const std::array<const Field*, 5> fields = SightingFields();
  // Column headings appear only when there is a further sighting for them to head.
  if (shown.sightings > 0) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string_view heading = fields[i]->stat ? StatName(*fields[i]->stat) : w.level_box;
      add(OfField(ControlRole::SightingColumn, *fields[i]), SectionKind::Label,
          std::string(heading), {}, kSightingBoxesLeft + static_cast<int>(i) * kSightingBoxPitch, y,
          kSightingBoxWidth, kLine);
    }
    y += kLine + 15;
  }
  // Further sightings are numbered from 2, matching SightingPlace and the presenter's loops.
  for (std::size_t n = 2; n < 2 + shown.sightings; ++n) {
    add(Numbered(ControlRole::SightingHeading, n), SectionKind::Label, SightingHeading(n), {},
        kLeft, y + 45, 1260, kLine);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      add(OfField(ControlRole::SightingBox, *fields[i], n), SectionKind::InputBox, {},
          PlaceLabel(SightingPlace(n, *fields[i])),
          kSightingBoxesLeft + static_cast<int>(i) * kSightingBoxPitch, y + 30, kSightingBoxWidth,
          kBox, SightingBoxLength(*fields[i]));
    }
    // The boxes sit 30 twips down inside a band one button high, and the remove button takes the
    // next line.
    y += kButton + 15;
    add(Numbered(ControlRole::RemoveSighting, n), SectionKind::Button,
        std::string(w.remove_sighting), RemoveSightingName(n), kLeft, y, 1320, kButton);
    y += kButton + 30;
    ranges(n);
    y += kGap;
  }
  words(ControlRole::AddSighting, SectionKind::Button, w.add_sighting, kLeft, y, 1500,
        kButton + 30);
  y += kButton + 30 + 2 * kGap;

  // The narrowed initial ranges, a stat to a line; where the sightings
  // disagree, the words why wrap over several.
  words(ControlRole::NarrowedHeading, SectionKind::Heading, w.narrowed, kLeft, y, kWidth, kLine);
  y += kLine + 30;
  words(ControlRole::NarrowedNote, SectionKind::Label, w.narrowed_note, kLeft, y, kWidth, kLine);
  y += kLine + 30;
  for (const StatKind stat : kStatKinds) {
    // The flags come from the last narrowing, so this line's height changes only when the
    // presenter lays out again.
    stat_line(OfStat(ControlRole::NarrowedLabel, stat), OfStat(ControlRole::Narrowed, stat),
              SectionKind::ResultText, NarrowedName(stat),
              shown.conflicts[StatIndex(stat)] ? kConflictLines : 1);
  }
  layout.content_height = y + kGap;
  return layout;
}

}  // namespace kelmora
