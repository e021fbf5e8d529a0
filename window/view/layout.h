// The sections under the window's design, as every front end shows them: each
// control with its identity, kind, words, spoken name, length limit and
// state, in reading order; and, for the desktop, where it sits. Below the
// design's 33 controls, a strip with a toggle for each section; when a
// section is open, a pane of fixed height under the strip holds it, with the
// other if that is open too, scrolled within the pane. The window keeps the
// design's width and grows by the strip, and by the pane while a section is
// open. A page lays the same controls out in its own document.
#pragma once

#include <string>
#include <vector>

#include "window/design/control_layout.h"
#include "window/view/control_id.h"

namespace kelmora {

// Which front end a layout is for: the desktop's sections open and close
// under toggles and take a pasted link; a page's are always open, and its
// address bar carries the link.
enum class FrontEnd { Desktop, Page };

enum class SectionKind {
  Toggle,      // opens and closes a section (the desktop's)
  Heading,     // a section's or a part's heading, bold
  Note,        // words that wrap
  Label,       // a line of words
  Status,      // a line that says what just happened, read out as it changes
  Alert,       // a line that says what went wrong, read out at once
  Table,       // the Levels table
  Chart,       // the growth chart, an image named by its summary
  InputBox,    // a box the player types in
  ResultBox,   // a read-only box, one line
  ResultText,  // a read-only box whose words wrap over its lines
  Button,
};

// Whether a control of the kind shows words of its own (a label, a line), not a box's text.
constexpr bool ShowsWords(SectionKind kind) {
  return kind == SectionKind::Heading || kind == SectionKind::Note || kind == SectionKind::Label ||
         kind == SectionKind::Status || kind == SectionKind::Alert;
}

struct SectionControl {
  ControlId id;
  SectionKind kind;
  std::string caption;  // what a label, a line or a button shows
  // What a screen reader says for it, where that is not what it shows: a
  // box's name, a button's fuller name ("Remove level 45"). Empty for a
  // control heard by what it shows.
  std::string spoken;
  int left = 0, top = 0, width = 0, height = 0;  // twips in the pane's content (the desktop's)
  int max_length = kNoLengthLimit;
  bool shown = true;
  bool enabled = true;
  bool operator==(const SectionControl&) const = default;
};

struct PaneLayout {
  std::vector<SectionControl> controls;
  int content_height = 0;  // twips
};

inline constexpr int kStripTop = kClientHeightTwips;
inline constexpr int kStripHeight = 480;
inline constexpr int kPaneTop = kStripTop + kStripHeight;
inline constexpr int kPaneHeight = 4050;
// The width of the pane's content: the client area's, less a margin for the
// pane's scroll bar.
inline constexpr int kPaneContentWidth = 5760;
// Within it, every section's controls start here and take this much.
inline constexpr int kSectionLeft = 120;
inline constexpr int kSectionWidth = kPaneContentWidth - 2 * kSectionLeft;

// The client area's height, with a section open or none.
constexpr int ClientHeightTwips(bool open) {
  return open ? kPaneTop + kPaneHeight : kPaneTop;
}

// The desktop's toggles, in the strip: Levels, then the character's.
std::vector<SectionControl> Toggles();

// The control of `layout` that is `id`, or nullptr.
const SectionControl* Find(const PaneLayout& layout, const ControlId& id);
SectionControl* Find(PaneLayout& layout, const ControlId& id);

// `below` appended to `layout`, its controls moved down past what is there.
void Stack(PaneLayout& layout, PaneLayout below);

}  // namespace kelmora
