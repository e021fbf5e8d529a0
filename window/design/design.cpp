/*
 * Derives what front ends need from the design tables: each field's box, the focus and creation
 * orders, the first focus, captions and the button's access key. ControlOf joins the field table
 * to kControls by control name. FocusOrder sorts the controls that have a stop by their stop
 * number. CreationOrder walks those stops, and before each one it adds the run of stopless
 * controls just ahead of it in the table. FirstFocus and CalculateAccessKey are built on
 * FocusOrder and FindAccessKey.
 */
#include "window/design/design.h"

#include <algorithm>
#include <array>

#include "window/design/credits.h"

namespace kelmora {

const Control& ControlOf(const Field& field) {
  // Every field has its box in the design: the tables are joined by name.
  static const std::array<const Control*, kFields.size()> boxes = [] {
    std::array<const Control*, kFields.size()> found{};
    for (const Control& control : kControls) {
      // Captions and the button match no field, so FindField gives nullptr and they are skipped.
      if (const Field* f = FindField(control.name))
        found[FieldIndex(*f)] = &control;
    }
    return found;
  }();
  return *boxes[FieldIndex(field)];
}

std::vector<const Control*> FocusOrder() {
  std::vector<const Control*> stops;
  for (const Control& control : kControls) {
    if (control.focus != kNoFocus)
      stops.push_back(&control);
  }
  std::sort(stops.begin(), stops.end(),
            [](const Control* a, const Control* b) { return a->focus < b->focus; });
  return stops;
}

const Control& FirstFocus() {
  // Builds the whole focus order each call; front() relies on the table having a stop, and
  // txt_hpval is stop 1.
  return *FocusOrder().front();
}

std::vector<const Control*> CreationOrder() {
  const auto takes_focus = [](std::size_t i) { return kControls[i].focus != kNoFocus; };
  // The captions before table position `end` back to the previous stop.
  const auto captions_before = [&](std::size_t end) {
    while (end > 0 && !takes_focus(end - 1))
      --end;
    return end;
  };
  std::vector<const Control*> order;
  const auto add = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      order.push_back(&kControls[i]);
  };
  for (const Control* stop : FocusOrder()) {
    // Pointer difference gives the stop's table index.
    const auto at = static_cast<std::size_t>(stop - kControls.data());
    // Adds the captions just before the stop, then the stop itself; the run ends at the previous
    // stop in the table, so no caption is added twice.
    add(captions_before(at), at + 1);
  }
  // btn_calc is the last table entry and has a stop, so here this adds nothing.
  add(captions_before(kControls.size()), kControls.size());  // any after the last stop
  return order;
}

std::string CaptionOf(const Control& control, std::string_view version,
                      std::string_view built_with) {
  return control.credits ? CreditsNotice(version, built_with) : std::string(control.text);
}

std::optional<AccessKey> FindAccessKey(std::string_view caption) {
  const auto at = caption.find('&');
  if (at == std::string_view::npos || at + 1 >= caption.size())
    return std::nullopt;
  std::string shown(caption.substr(0, at));
  shown += caption.substr(at + 1);
  // Only ASCII a to z is raised to upper case, without locale; any other byte is kept as it is.
  char key = caption[at + 1];
  if (key >= 'a' && key <= 'z')
    key = static_cast<char>(key - 'a' + 'A');
  return AccessKey{std::move(shown), at, key};
}

AccessKey CalculateAccessKey() {
  // Takes the first Button in the table and dereferences FindAccessKey's result, so that caption
  // must hold an '&' followed by a character, as "&Calculate!" does.
  const auto button = std::find_if(kControls.begin(), kControls.end(),
                                   [](const Control& c) { return c.kind == ControlKind::Button; });
  return *FindAccessKey(button->text);
}

}  // namespace kelmora
