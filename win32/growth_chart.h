// The growth chart in the Win32 window: a control of our own that paints the
// shared chart's bands, marks, ticks and words with GDI at the window's
// resolution, in the page's colours, or in Windows' own while high contrast
// is on; heard as a graphic named by its one-sentence summary.
#pragma once

#include <windows.h>

#include "window/character/growth.h"

namespace kelmora {

// Creates the chart control, a child of `parent` with id `id`; nullptr on failure.
HWND CreateGrowthChart(HWND parent, int id);
// The chart it draws from now on (none: nothing), at `dpi`.
void ShowGrowthChart(HWND chart, const GrowthChart* growth, UINT dpi);

}  // namespace kelmora
