/*
 * Derives from the kControls design table what front ends need: the focus order, the order to
 * create controls in, a control's caption and a caption's access key. FocusOrder keeps the
 * controls that have a focus stop and sorts them by it. CreationOrder keys each control without a
 * stop to the next stop in the table, then stable-sorts so each stop comes after its captions.
 * CaptionOf swaps in the credits notice, and FindAccessKey strips the '&' marker.
 */
#include "window/design.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "window/credits.h"

namespace kelmora {

std::vector<const Control*> FocusOrder() {
  std::vector<const Control*> stops;
  for (const Control& control : kControls) {
    if (control.focus != kNoFocus)
      stops.push_back(&control);
  }
  // The table's focus numbers are all distinct, so an unstable sort still gives one order.
  std::sort(stops.begin(), stops.end(),
            [](const Control* a, const Control* b) { return a->focus < b->focus; });
  return stops;
}

std::vector<const Control*> CreationOrder() {
  // Each control keyed by the stop it belongs before: its own, or the next
  // one in the table; a caption sorts before its stop.
  struct Keyed {
    int stop;
    bool caption;
    const Control* control;
  };
  std::vector<Keyed> keyed;
  // The number of captions at the end of keyed still waiting for the next stop in the table.
  std::size_t pending = 0;
  for (const Control& control : kControls) {
    if (control.focus == kNoFocus) {
      keyed.push_back({0, true, &control});
      ++pending;
      continue;
    }
    // Gives each waiting caption the stop that has just appeared.
    for (auto it = keyed.end() - static_cast<std::ptrdiff_t>(pending); it != keyed.end(); ++it)
      it->stop = control.focus;
    pending = 0;
    keyed.push_back({control.focus, false, &control});
  }
  // Captions after the last stop get the largest key, so they sort to the end.
  for (auto it = keyed.end() - static_cast<std::ptrdiff_t>(pending); it != keyed.end(); ++it)
    it->stop = std::numeric_limits<int>::max();
  // Stable, so captions of one stop keep their table order: Frame1, Label4, Label1, Label2, Label3
  // and Label8 all key to stop 1 and come before txt_hpval in that order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // Within one stop, a caption (true) sorts before the stop itself (false).
    return a.stop != b.stop ? a.stop < b.stop : a.caption > b.caption;
  });
  std::vector<const Control*> order;
  for (const Keyed& k : keyed)
    order.push_back(k.control);
  return order;
}

std::string CaptionOf(const Control& control, std::string_view version,
                      std::string_view built_with) {
  return control.credits ? CreditsNotice(version, built_with) : std::string(control.text);
}

// Only the first '&' counts, and a trailing '&' gives none. "&Calculate!" gives shown
// "Calculate!", underlined 0 and key 'C'.
std::optional<AccessKey> FindAccessKey(std::string_view caption) {
  const auto at = caption.find('&');
  if (at == std::string_view::npos || at + 1 >= caption.size())
    return std::nullopt;
  std::string shown(caption.substr(0, at));
  shown += caption.substr(at + 1);
  // toupper is given the byte as unsigned char, because a negative char value would be out of its
  // range.
  const auto key = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[at + 1])));
  return AccessKey{std::move(shown), at, key};
}

}  // namespace kelmora
