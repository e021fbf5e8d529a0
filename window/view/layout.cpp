/*
 * Places the desktop's two toggles in the strip and provides the tools that pane layouts are built
 * with. Find looks a control up by id. Stack appends one layout under another by shifting the tops
 * of its controls.
 */
#include "window/view/layout.h"

#include <algorithm>

#include "window/character/character_wording.h"
#include "window/levels/levels_section.h"

namespace kelmora {

// Both toggles share a top 60 twips below the strip and a height of 375. The character toggle
// starts 120 twips past the Levels toggle's right edge, at kSectionLeft + 1695.
std::vector<SectionControl> Toggles() {
  constexpr int kTop = kStripTop + 60;
  constexpr int kHeight = 375;
  return {
      {Id(ControlRole::LevelsToggle),
       SectionKind::Toggle,
       std::string(kLevelsWording.levels),
       {},
       kSectionLeft,
       kTop,
       1575,
       kHeight},
      {Id(ControlRole::CharacterToggle),
       SectionKind::Toggle,
       std::string(kCharacterWording.heading),
       {},
       kSectionLeft + 1575 + 120,
       kTop,
       3000,
       kHeight},
  };
}

// A linear search that returns the first control with the id; it returns nullptr for an empty
// layout or no match.
const SectionControl* Find(const PaneLayout& layout, const ControlId& id) {
  const auto it = std::find_if(layout.controls.begin(), layout.controls.end(),
                               [&](const SectionControl& c) { return c.id == id; });
  return it == layout.controls.end() ? nullptr : &*it;
}

SectionControl* Find(PaneLayout& layout, const ControlId& id) {
  const auto it = std::find_if(layout.controls.begin(), layout.controls.end(),
                               [&](const SectionControl& c) { return c.id == id; });
  return it == layout.controls.end() ? nullptr : &*it;
}

void Stack(PaneLayout& layout, PaneLayout below) {
  for (SectionControl& control : below.controls) {
    // With content_height 2000, a control at top 90 lands at 2090. A part whose height is zero
    // adds nothing, so the next part starts where it would have.
    control.top += layout.content_height;
    layout.controls.push_back(std::move(control));
  }
  layout.content_height += below.content_height;
}

}  // namespace kelmora
