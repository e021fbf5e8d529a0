// What every front end derives from the design tables, written once: the
// order to create the controls in, a control's caption and access key, and
// the rule that keeps captions whole when a wider face stands in for the
// design's (twips as pixels at a resolution are beside the table). No toolkit here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/control_layout.h"

namespace kelmora {

// The focus stops, in the order of the focus column.
std::vector<const Control*> FocusOrder();

// Every control in the order to create it in: the focus stops in focus
// order, each control without a stop (a caption, the frame) just before the
// stop that follows it in the table, any after the last stop at the end. It is
// the Tab order where the window system tabs in creation order, and the
// reading order of a document.
std::vector<const Control*> CreationOrder();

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

// The captions' font size: the design's 8.25 pt, or where some caption does
// not fit its box in it, the largest size below, in quarter points down to
// 6 pt, at which `fits(points)` holds (6 pt if none does).
inline constexpr double kDesignPointSize = 8.25;
inline constexpr double kFittingStep = 0.25;
inline constexpr double kSmallestPointSize = 6.0;
template <typename Fits>
double LargestFittingPointSize(Fits&& fits) {
  double points = kDesignPointSize;
  while (!fits(points) && points - kFittingStep >= kSmallestPointSize)
    points -= kFittingStep;
  return points;
}

}  // namespace kelmora
