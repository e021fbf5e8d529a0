// The Windows program's growth chart, under wine, at 96 and 144 dpi: it draws
// the default character's growth, whose numbers are the tests' own table's,
// with each band where the shared geometry puts it, scaled to the
// resolution, and is heard as a graphic named by its summary.
// The Windows headers first, then what builds on them.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on
#include "win32/growth_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/win32/msaa.h"
#include "window/command/calculator_form.h"

namespace kelmora {
namespace {

const std::vector<golden::LevelExample> kExamples = golden::LoadLevelExamples();
// The plot's colour in the light palette, and how far anti-aliasing may move a channel.
constexpr COLORREF kPlot = RGB(0xfb, 0xfa, 0xf4);
constexpr int kTolerance = 48;

bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= kTolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= kTolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= kTolerance;
}

class GrowthChartTest : public testing::TestWithParam<UINT> {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 800, 900, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    chart_ = CreateGrowthChart(parent_, 1);
    ASSERT_NE(chart_, nullptr);
  }
  void TearDown() override { DestroyWindow(parent_); }
  int Scaled(double css) const { return static_cast<int>(css * GetParam() / 96.0); }

  HWND parent_ = nullptr;
  HWND chart_ = nullptr;
};

TEST_P(GrowthChartTest, DrawsEachBandWhereItsNumbersSay) {
  const Growth growth = MakeGrowth(MemoryForm());
  const GrowthChart chart = LayOutGrowth(growth, {}, 368);
  // The numbers drawn are the tests' own table's at every level that has them.
  for (const golden::LevelExample& e : kExamples) {
    for (std::size_t stat = 0; stat < 4; ++stat) {
      const ChartPanel& panel = chart.panels[stat];
      const auto at = std::find(panel.levels.begin(), panel.levels.end(), std::stoi(e.level));
      ASSERT_NE(at, panel.levels.end()) << e.level;
      const auto i = static_cast<std::size_t>(at - panel.levels.begin());
      const std::string low = std::to_string(panel.min[i]);
      const std::string ends = panel.min[i] == panel.max[i]
                                   ? low
                                   : low + " \xE2\x80\xA6 " + std::to_string(panel.max[i]);
      EXPECT_EQ(ends, e.shown[stat]) << "level " << e.level << ", stat " << stat;
    }
  }

  const int width = Scaled(chart.width);
  const int height = Scaled(chart.height);
  MoveWindow(chart_, 0, 0, width, height, FALSE);
  ShowGrowthChart(chart_, &chart, GetParam());
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  SendMessageW(chart_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  for (std::size_t stat = 0; stat < 4; ++stat) {
    SCOPED_TRACE("stat " + std::to_string(stat));
    const ChartPanel& panel = chart.panels[stat];
    const std::vector<ChartPoint>& outline = panel.outlines.front();
    const std::size_t i = 49;                         // level 50, along the maxima
    const std::size_t back = outline.size() - 1 - i;  // and back along the minima
    const double x = (outline[i].x + outline[back].x) / 2;
    const double y = (outline[i].y + outline[back].y) / 2;
    const COLORREF band = GetPixel(dc, Scaled(x), Scaled(y));
    EXPECT_FALSE(Near(band, kPlot)) << std::hex << band << " in the band";
    if (y > panel.plot.top + 12) {
      const COLORREF above = GetPixel(dc, Scaled(x), Scaled(panel.plot.top + 3));
      EXPECT_TRUE(Near(above, kPlot)) << std::hex << above << " above it";
    }
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);

  msaa::Held<IAccessible> object;
  ASSERT_EQ(msaa::ObjectOf(chart_, object), S_OK);
  EXPECT_EQ(msaa::RoleOf(object.get()), ROLE_SYSTEM_GRAPHIC);
  const std::wstring heard = msaa::NameOf(object.get());
  EXPECT_EQ(heard.rfind(L"HP, MP, PA and MA shown at each level from 1 to 99", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, GrowthChartTest, testing::Values(96u, 144u),
                         [](const testing::TestParamInfo<UINT>& dpi) {
                           return std::to_string(dpi.param) + "dpi";
                         });

}  // namespace
}  // namespace kelmora
