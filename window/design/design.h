// What every front end derives from the design tables, written once: the
// order to create the controls in and the first focus, which controls carry a
// caption and what it says, the access key, the face and the rule that keeps
// captions whole when a wider face stands in for the design's (twips as pixels
// at a resolution are beside the table). No toolkit here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/design/control_layout.h"
#include "window/design/fields.h"

namespace kelmora {

// The design's box for a field, and a field's length limit there (as the
// browser counts: UTF-16 units; kNoLengthLimit for none).
const Control& ControlOf(const Field& field);
inline int MaxLengthOf(const Field& field) {
  return ControlOf(field).max_length;
}

// The focus stops, in the order of the focus column.
std::vector<const Control*> FocusOrder();

// Where the focus starts: the first stop.
const Control& FirstFocus();

// Every control in the order to create it in: the focus stops in focus
// order, each control without a stop (a caption, the frame) just before the
// stop that follows it in the table, any after the last stop at the end. It is
// the Tab order where the window system tabs in creation order, and the
// reading order of a document.
std::vector<const Control*> CreationOrder();

// Whether the control shows a caption of its own (labels, the frame, the
// button); boxes show their field's text instead.
constexpr bool HasCaption(const Control& control) {
  return control.kind == ControlKind::Label || control.kind == ControlKind::GroupBox ||
         control.kind == ControlKind::Button;
}

// The caption a control shows: the table's text, or for the credits notice
// its words naming what this front end was built with (e.g. "Qt 6.4.2").
std::string CaptionOf(const Control& control, std::string_view version,
                      std::string_view built_with);

// A caption's access key, marked by "&" before it: "&Calculate!" shows
// "Calculate!" with C underlined (the character at `underlined`), pressed
// with Alt+C.
struct AccessKey {
  std::string shown;
  std::size_t underlined;
  char key;  // upper case
};
std::optional<AccessKey> FindAccessKey(std::string_view caption);
// The button's access key, from its caption in the table.
AccessKey CalculateAccessKey();

// Whether the character a key typed with Alt (Windows' WM_SYSCHAR, a UTF-16
// unit) is `key`: the same Latin letter in either case. No other character
// is, whatever its low byte.
constexpr bool IsAccessKey(char32_t typed, const AccessKey& key) {
  const char32_t upper = typed >= U'a' && typed <= U'z' ? typed - (U'a' - U'A') : typed;
  return upper == static_cast<char32_t>(static_cast<unsigned char>(key.key));
}

// The design's face, and the size every caption and box has in it.
inline constexpr std::string_view kDesignFace = "Tahoma";
inline constexpr double kDesignPointSize = 8.25;

// The window's font size, one for the whole window, bold captions included:
// the design's 8.25 pt where every caption fits its box, or else the largest
// size below, in quarter points down to 6 pt, at which `fits(points)` holds
// (6 pt if none does). Every front end measures its own captions with it.
inline constexpr double kFittingStep = 0.25;
inline constexpr double kSmallestPointSize = 6.0;
template <typename Fits>
double LargestFittingPointSize(Fits&& fits) {
  double points = kDesignPointSize;
  while (!fits(points) && points - kFittingStep >= kSmallestPointSize)
    points -= kFittingStep;
  return points;
}

// Up to this width (CSS pixels) a page lays the same controls out for a
// phone instead of at the design's places.
inline constexpr int kNarrowLayoutMaxWidth = 480;

}  // namespace kelmora
