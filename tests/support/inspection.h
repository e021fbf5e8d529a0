// The record format both desktop inspectors print (the AT-SPI one for the Qt
// window, the Win32 one under wine), so that one scenario script reads either
// window. One fact a line, tab-separated, texts percent-encoded
// (percent_encoded.h):
//   window   TITLE  CLIENT_LEFT  CLIENT_TOP  CLIENT_WIDTH  CLIENT_HEIGHT  DPI
//   control  NAME  KIND  LEFT  TOP  WIDTH  HEIGHT  LIMIT  EDITABLE  FOCUSABLE  ENABLED  SPOKEN TEXT
//   cell     NAME  ROW  COLUMN  TEXT
//   focus    NAME  SELECTION_START  SELECTION_END
//   message  TEXT
// NAME is the control's name in the tests' own tables (the design's, or the
// Levels section's: golden.h, ControlNameFor); KIND is group, label, input,
// result, button or table; the window's client area is placed
// on the screen, the controls in the client area, in pixels;
// LIMIT is the most characters a box takes ("-" where the inspector cannot
// tell, 0 for a caption); SPOKEN is what a screen reader says ("-" where the
// inspector cannot tell); TEXT is a box's text or a control's caption. A
// table's cells follow it, row 0 its column headers. The
// focus is a control's name, "message" while an open message has the
// keyboard, or "none"; its selection is in characters. A message line comes
// only while a message is open.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "tests/support/percent_encoded.h"

namespace kelmora::inspection {

struct ControlRecord {
  std::string name;
  std::string kind;
  long left = 0, top = 0, width = 0, height = 0;
  std::string limit = "-";  // a number, or "-" where the inspector cannot tell
  bool editable = false;
  bool focusable = false;
  bool enabled = true;
  std::string spoken = "-";  // what a screen reader says, or "-" where the inspector cannot tell
  std::string text;
};

inline void PrintWindow(std::string_view title, long left, long top, long width, long height,
                        unsigned dpi) {
  std::printf("window\t%s\t%ld\t%ld\t%ld\t%ld\t%u\n", PercentEncoded(title).c_str(), left, top,
              width, height, dpi);
}

inline void PrintControl(const ControlRecord& c) {
  std::printf("control\t%s\t%s\t%ld\t%ld\t%ld\t%ld\t%s\t%d\t%d\t%d\t%s\t%s\n", c.name.c_str(),
              c.kind.c_str(), c.left, c.top, c.width, c.height, c.limit.c_str(), c.editable ? 1 : 0,
              c.focusable ? 1 : 0, c.enabled ? 1 : 0, PercentEncoded(c.spoken).c_str(),
              PercentEncoded(c.text).c_str());
}

inline void PrintCell(std::string_view name, long row, long column, std::string_view text) {
  std::printf("cell\t%s\t%ld\t%ld\t%s\n", std::string(name).c_str(), row, column,
              PercentEncoded(text).c_str());
}

inline void PrintFocus(std::string_view name, long start, long end) {
  std::printf("focus\t%s\t%ld\t%ld\n", std::string(name).c_str(), start, end);
}

inline void PrintMessage(std::string_view text) {
  std::printf("message\t%s\n", PercentEncoded(text).c_str());
}

}  // namespace kelmora::inspection
