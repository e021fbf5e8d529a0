/*
 * Defines a child control that paints a GrowthChart with GDI. The window procedure allocates a
 * ChartState in WM_NCCREATE and frees it in WM_NCDESTROY. ShowGrowthChart copies a chart and a dpi
 * into that state, renames the accessible graphic after the chart's summary, and invalidates the
 * control. Each WM_PAINT or WM_PRINTCLIENT then calls Paint, which reads the palette afresh and
 * draws each panel, scaling chart units by dpi/96.
 */
#include "win32/growth_chart.h"

#include <oleacc.h>

#include <memory>
#include <optional>
#include <vector>

#include "win32/accessible.h"
#include "win32/win32_text.h"
#include "win32/window_class.h"
#include "window/character/chart_colours.h"

namespace kelmora {
namespace {

constexpr wchar_t kChartClass[] = L"KelmoraGrowthChart";

struct ChartState {
  std::optional<GrowthChart> chart;
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
};

// Unpacks 0xRRGGBB; for example, 0x336699 gives RGB(0x33, 0x66, 0x99).
COLORREF Rgb(std::uint32_t rgb) {
  return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

// `colour` laid over `under` at `opacity`: GDI fills have no transparency.
COLORREF Over(COLORREF colour, COLORREF under, double opacity) {
  // Rounds to the nearest value: with opacity 0.25, a=200 and b=100 give 50 + 75 + 0.5, which is
  // stored as 125.
  const auto mix = [&](int a, int b) {
    return static_cast<BYTE>(a * opacity + b * (1 - opacity) + 0.5);
  };
  return RGB(mix(GetRValue(colour), GetRValue(under)), mix(GetGValue(colour), GetGValue(under)),
             mix(GetBValue(colour), GetBValue(under)));
}

// Indexed by StatIndex: each stat has an outline and mark colour and a blended band fill. Plot
// fills each panel, frame outlines it, and ink draws the words, the dashed level line and the mark
// rings.
struct Palette {
  COLORREF stats[4];
  COLORREF fills[4];
  COLORREF plot, frame, ink;
};

// The page's colours; Windows' own while high contrast is on.
Palette PaletteNow() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  Palette palette{};
  // If the query fails, the page's colours are used.
  if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
      (contrast.dwFlags & HCF_HIGHCONTRASTON)) {
    palette.plot = GetSysColor(COLOR_WINDOW);
    palette.frame = palette.ink = GetSysColor(COLOR_WINDOWTEXT);
    for (int i = 0; i < 4; ++i) {
      palette.stats[i] = GetSysColor(COLOR_HIGHLIGHT);
      palette.fills[i] = GetSysColor(COLOR_HIGHLIGHT);
    }
    return palette;
  }
  const ChartColours& colours = kLightChart;
  palette.plot = Rgb(colours.plot);
  palette.frame = Rgb(colours.frame);
  palette.ink = Rgb(colours.ink);
  for (int i = 0; i < 4; ++i) {
    palette.stats[i] = Rgb(colours.stats[static_cast<std::size_t>(i)]);
    // Blended over the plot colour, so a band looks translucent over its panel.
    palette.fills[i] = Over(palette.stats[i], palette.plot, kBandOpacity);
  }
  return palette;
}

class Painter {
 public:
  // At 144 dpi the scale is 1.5, so X(1.5) computes 2.25 + 0.5 and truncates to 2.
  Painter(HDC dc, UINT dpi) : dc_(dc), scale_(dpi / 96.0) {}
  int X(double dip) const { return static_cast<int>(dip * scale_ + 0.5); }
  POINT At(const ChartPoint& point) const { return {X(point.x), X(point.y)}; }

  // A negative height asks for the character height. Escapement and orientation of 900 tenths of a
  // degree turn vertical text to read upward. Each call makes a new font that the caller deletes.
  HFONT Font(bool bold, bool italic, bool vertical) const {
    return CreateFontW(-X(kChartFontPixels), 0, vertical ? 900 : 0, vertical ? 900 : 0,
                       bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Tahoma");
  }

  // The font is selected only for this one draw, and the previous object is restored before the
  // font is deleted.
  void Text(const ChartText& text) const {
    HFONT font = Font(text.kind == ChartTextKind::Title, text.kind == ChartTextKind::OwnLevel,
                      text.vertical);
    const HGDIOBJ previous = SelectObject(dc_, font);
    UINT align = TA_BASELINE;
    align |= text.anchor == ChartAnchor::Middle ? TA_CENTER
             : text.anchor == ChartAnchor::End  ? TA_RIGHT
                                                : TA_LEFT;
    POINT at = At(text.at);
    if (text.kind == ChartTextKind::ValueTick) {
      // Its y is its middle: the baseline half an x-height below.
      TEXTMETRICW metrics;
      GetTextMetricsW(dc_, &metrics);
      // With an ascent of 14 and internal leading of 2, the baseline moves down 6 pixels.
      at.y += (metrics.tmAscent - metrics.tmInternalLeading) / 2;
    }
    SetTextAlign(dc_, align);
    const std::wstring words = Wide(text.text);
    TextOutW(dc_, at.x, at.y, words.c_str(), static_cast<int>(words.size()));
    SelectObject(dc_, previous);
    DeleteObject(font);
  }

 private:
  HDC dc_;
  double scale_;
};

// Every paint clears the whole client area, so a control without a chart shows a plain face. For
// each panel, the pens and brushes are selected in turn, the original pen and brush are restored,
// and then all of them are deleted. Texts are drawn last so they sit above the bands and marks.
void Paint(HDC dc, const ChartState& state, const RECT& client) {
  const Palette palette = PaletteNow();
  HBRUSH background = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &client, background);
  if (!state.chart)
    return;
  const Painter painter(dc, state.dpi);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, palette.ink);
  for (const ChartPanel& panel : state.chart->panels) {
    const std::size_t stat = StatIndex(panel.stat);
    HPEN frame = CreatePen(PS_SOLID, 1, palette.frame);
    HBRUSH plot = CreateSolidBrush(palette.plot);
    HGDIOBJ old_pen = SelectObject(dc, frame);
    HGDIOBJ old_brush = SelectObject(dc, plot);
    // Rectangle excludes its right and bottom edges, hence the +1 so the frame covers the plot's
    // full extent.
    Rectangle(dc, painter.X(panel.plot.left), painter.X(panel.plot.top),
              painter.X(panel.plot.left + panel.plot.width) + 1,
              painter.X(panel.plot.top + panel.plot.height) + 1);
    // The pen is 1.5 units wide and never thinner than one pixel.
    HPEN outline = CreatePen(PS_SOLID, std::max(1, painter.X(1.5)), palette.stats[stat]);
    HBRUSH fill = CreateSolidBrush(palette.fills[stat]);
    SelectObject(dc, outline);
    SelectObject(dc, fill);
    for (const auto& band : panel.outlines) {
      std::vector<POINT> points;
      for (const ChartPoint& point : band)
        points.push_back(painter.At(point));
      Polygon(dc, points.data(), static_cast<int>(points.size()));
    }
    // The outline pen is selected again before the dashed pen is deleted, since a selected pen
    // should not be deleted.
    if (panel.own_level_x) {
      HPEN dashed = CreatePen(PS_DASH, 1, palette.ink);
      SelectObject(dc, dashed);
      MoveToEx(dc, painter.X(*panel.own_level_x), painter.X(panel.plot.top), nullptr);
      LineTo(dc, painter.X(*panel.own_level_x), painter.X(panel.plot.top + panel.plot.height));
      SelectObject(dc, outline);
      DeleteObject(dashed);
    }
    HPEN ring = CreatePen(PS_SOLID, std::max(1, painter.X(1.5)), palette.ink);
    HBRUSH mark = CreateSolidBrush(palette.stats[stat]);
    SelectObject(dc, ring);
    SelectObject(dc, mark);
    const int radius = painter.X(state.chart->mark_radius);
    for (const ChartMark& seen : panel.sightings) {
      const POINT at = painter.At(seen.at);
      // The +1 makes each mark's box 2*radius+1 pixels across, centred on its point.
      Ellipse(dc, at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
    }
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(frame), static_cast<HGDIOBJ>(plot), static_cast<HGDIOBJ>(outline),
          static_cast<HGDIOBJ>(fill), static_cast<HGDIOBJ>(ring), static_cast<HGDIOBJ>(mark)})
      DeleteObject(object);
    for (const ChartText& text : panel.texts)
      painter.Text(text);
  }
}

ChartState* StateOf(HWND chart) {
  return reinterpret_cast<ChartState*>(GetWindowLongPtrW(chart, GWLP_USERDATA));
}

LRESULT CALLBACK ChartProc(HWND chart, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE:
      // Breaks to DefWindowProcW, so creation goes on with the default result.
      SetWindowLongPtrW(chart, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ChartState));
      break;
    case WM_NCDESTROY:
      delete StateOf(chart);
      // Cleared so that a later message finds no state rather than freed memory.
      SetWindowLongPtrW(chart, GWLP_USERDATA, 0);
      break;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(chart, &paint);
      RECT client;
      GetClientRect(chart, &client);
      if (const ChartState* state = StateOf(chart))
        Paint(dc, *state, client);
      EndPaint(chart, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: {
      // Drawn into another's device context: a screen reader's magnifier, a print.
      RECT client;
      GetClientRect(chart, &client);
      if (const ChartState* state = StateOf(chart))
        Paint(reinterpret_cast<HDC>(wparam), *state, client);
      return 0;
    }
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      InvalidateRect(chart, nullptr, FALSE);  // high contrast on or off
      break;
    default:
      break;
  }
  return DefWindowProcW(chart, message, wparam, lparam);
}

}  // namespace

// Starts at zero size and with an empty name in the graphic role until ShowGrowthChart gives it a
// chart.
HWND CreateGrowthChart(HWND parent, int id) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClass(instance, kChartClass, ChartProc))
    return nullptr;
  HWND chart =
      CreateWindowExW(0, kChartClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (chart != nullptr)
    SetAccessibleName(chart, L"", ROLE_SYSTEM_GRAPHIC);
  return chart;
}

// The chart is copied, so the caller's GrowthChart need not outlive the call. Passing null clears
// the chart and empties the accessible name.
void ShowGrowthChart(HWND chart, const GrowthChart* growth, UINT dpi) {
  ChartState* state = StateOf(chart);
  if (state == nullptr)
    return;
  if (growth != nullptr)
    state->chart = *growth;
  else
    state->chart.reset();
  state->dpi = dpi;
  SetAccessibleName(chart, growth != nullptr ? Wide(growth->summary) : L"", ROLE_SYSTEM_GRAPHIC);
  // Erasing is FALSE because Paint fills the whole client area itself.
  InvalidateRect(chart, nullptr, FALSE);
}

}  // namespace kelmora
