/*
 * Builds the character section's controls top to bottom: each row is appended at a running `y`,
 * which then grows by the row's height plus a gap, and `content_height` ends as the total. The
 * link's label, box, note and problem line are always built, hidden or shown by flag, so their ids
 * are the same whatever shows; only Open link is left out of a page. The kept characters follow as
 * numbered rows whose numbers the presenter maps back to list entries. Filled and the spoken-name
 * helpers give the section's words.
 */
#include "window/character/character_section.h"

#include "window/character/character_wording.h"

namespace kelmora {
namespace {

constexpr int kLeft = kSectionLeft;
constexpr int kWidth = kSectionWidth;
// Heights of one line of text, an input box and a button; `kGap` separates rows.
constexpr int kLine = 255;
constexpr int kBox = 285;
constexpr int kButton = 345;
constexpr int kGap = 60;
constexpr int kTextLine = 210;
constexpr int kButtonWidth = 1275;

// Every `key` in `text` as `value`.
std::string Replaced(std::string_view text, std::string_view key, std::string_view value) {
  std::string replaced;
  // Each search runs on what is left after the last match, so a replacement's own text is never
  // searched again: Replaced("x{n}y{n}", "{n}", "Z") gives "xZyZ".
  for (auto at = text.find(key); at != std::string_view::npos; at = text.find(key)) {
    replaced += text.substr(0, at);
    replaced += value;
    text.remove_prefix(at + key.size());
  }
  replaced += text;
  return replaced;
}

}  // namespace

std::string Filled(std::string_view pattern, std::string_view name, std::string_view where,
                   std::string_view aside) {
  std::string text(pattern);
  // {most} is filled from kMostKept, so the limit in the words always matches the one Store
  // checks.
  text = Replaced(text, "{most}", std::to_string(kMostKept));
  text = Replaced(text, "{where}", where);
  text = Replaced(text, "{aside}", aside);
  // Last, so that nothing in a name is taken for a key.
  return Replaced(text, "{name}", "\xE2\x80\x9C" + std::string(name) + "\xE2\x80\x9D");
}

std::string OpenKeptName(std::string_view name) {
  return std::string(kCharacterWording.open) + " " + std::string(name);
}

std::string DeleteKeptName(std::string_view name) {
  return std::string(kCharacterWording.remove) + " " + std::string(name);
}

PaneLayout LayOutCharacter(FrontEnd front_end, std::span<const KeptCharacter> kept) {
  const CharacterWording& w = kCharacterWording;
  const bool desktop = front_end == FrontEnd::Desktop;
  PaneLayout layout;
  std::vector<SectionControl>& c = layout.controls;
  int y = kGap;
  const auto add = [&](ControlId id, SectionKind kind, std::string_view caption, std::string spoken,
                       int left, int top, int width, int height) {
    c.push_back({id, kind, std::string(caption), std::move(spoken), left, top, width, height});
  };

  add(Id(ControlRole::CharacterHeading), SectionKind::Heading, w.heading, {}, kLeft, y, kWidth,
      kLine);
  // The heading is followed by 30 extra units of space before the first row.
  y += kLine + 30;
  // The link: copied, or shown in its box; on the desktop a pasted one opens there.
  add(Id(ControlRole::CopyLink), SectionKind::Button, w.copy_link, {}, kLeft, y, kButtonWidth,
      kButton);
  // The status is placed 45 lower than its row, which is (345 − 255) / 2, so a one-line text sits
  // centred beside a button.
  add(Id(ControlRole::LinkStatus), SectionKind::Status, {}, {}, kLeft + kButtonWidth + kGap, y + 45,
      kWidth - kButtonWidth - kGap, kLine);
  y += kButton + kGap;
  add(Id(ControlRole::LinkLabel), SectionKind::Label, w.link_box, {}, kLeft, y, kWidth, kLine);
  y += kLine + 15;
  // On the desktop the box shares its row with Open link: it is kWidth − 1275 − 60 wide, and the
  // button follows after a gap. On a page the box is a full-width result box.
  const int link_width = desktop ? kWidth - kButtonWidth - kGap : kWidth;
  add(Id(ControlRole::LinkBox), desktop ? SectionKind::InputBox : SectionKind::ResultBox, {},
      std::string(w.link_box), kLeft, y + 30, link_width, kBox);
  if (desktop) {
    add(Id(ControlRole::OpenLink), SectionKind::Button, w.open_link, {}, kLeft + link_width + kGap,
        y, kButtonWidth, kButton);
  }
  y += kButton + kGap;
  add(Id(ControlRole::LinkNote), SectionKind::Note, w.link_box_note, {}, kLeft, y, kWidth,
      2 * kTextLine);
  y += 2 * kTextLine + kGap;
  add(Id(ControlRole::LinkProblem), SectionKind::Alert, {}, {}, kLeft, y, kWidth, 4 * kTextLine);
  y += 4 * kTextLine + kGap;
  if (!desktop) {
    // The page shows the link's box only when it must be copied by hand, and
    // a link's problem above the window.
    for (SectionControl& control : c) {
      if (control.id.role == ControlRole::LinkLabel || control.id.role == ControlRole::LinkBox)
        control.shown = false;
    }
  }
  // The note and the problem line start hidden on every front end; the presenter shows them.
  for (SectionControl& control : c) {
    if (control.id.role == ControlRole::LinkNote || control.id.role == ControlRole::LinkProblem)
      control.shown = false;
  }

  // Keeping it under a name.
  add(Id(ControlRole::NameLabel), SectionKind::Label, w.character_name, {}, kLeft, y + 45, 1320,
      kLine);
  // Pushed directly because it carries one more value, kMaxNameLength, which `add` does not take.
  // The box starts at 1380, which is the label's 1320 plus a 60 gap.
  c.push_back({Id(ControlRole::CharacterName),
               SectionKind::InputBox,
               {},
               std::string(w.character_name),
               kLeft + 1380,
               y + 30,
               2520,
               kBox,
               static_cast<int>(kMaxNameLength)});
  // The box ends at 1380 + 2520, and a 60 gap puts Keep at 3960; the button fills the rest of the
  // width.
  add(Id(ControlRole::Keep), SectionKind::Button, w.keep, {}, kLeft + 3960, y, kWidth - 3960,
      kButton);
  y += kButton + kGap;
  add(Id(ControlRole::KeepStatus), SectionKind::Status, {}, {}, kLeft, y, kWidth, 3 * kTextLine);
  y += 3 * kTextLine + kGap;

  // The kept characters, newest first, each with its Open and Delete.
  add(Id(ControlRole::KeptHeading), SectionKind::Heading, w.kept_characters, {}, kLeft, y, kWidth,
      kLine);
  y += kLine + 30;
  // The "none kept" note is always built, but it takes up room only when the list is empty;
  // otherwise it is hidden and the first kept row takes its place.
  add(Id(ControlRole::NoneKept), SectionKind::Note, w.none_kept, {}, kLeft, y, kWidth, kLine);
  if (kept.empty())
    y += kLine + kGap;
  else
    c.back().shown = false;
  constexpr int kKeptButton = 1020;
  // Rows are numbered from 1, as Pressed and Delete expect. The name leaves room for two buttons
  // and two gaps: Open starts 60 after the name ends, and Delete sits flush right, 60 after Open.
  for (std::size_t n = 1; n <= kept.size(); ++n) {
    const std::string& name = kept[n - 1].name;
    add(Numbered(ControlRole::KeptName, n), SectionKind::Label, name, {}, kLeft, y + 45,
        kWidth - 2 * (kKeptButton + kGap), kLine);
    add(Numbered(ControlRole::OpenKept, n), SectionKind::Button, w.open, OpenKeptName(name),
        kLeft + kWidth - 2 * kKeptButton - kGap, y, kKeptButton, kButton);
    add(Numbered(ControlRole::DeleteKept, n), SectionKind::Button, w.remove, DeleteKeptName(name),
        kLeft + kWidth - kKeptButton, y, kKeptButton, kButton);
    y += kButton + kGap;
  }
  // One more gap below the last row.
  layout.content_height = y + kGap;
  return layout;
}

}  // namespace kelmora
