// The Windows program's growth chart drawn under wine: the growth computed
// and laid out, then painted with GDI at 96 dpi into a bitmap, at level 99
// and at the highest level the level box takes. Prints the median of 50.
//   chart_bench.exe
// The Windows headers first, then what builds on them.
// clang-format off
#include <windows.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "win32/growth_chart.h"
#include "window/command/calculator_form.h"
#include "window/design/fields.h"

int wmain() {
  using Clock = std::chrono::steady_clock;
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 800, 900, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND chart = kelmora::CreateGrowthChart(parent, 1);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 700);
  SelectObject(dc, bitmap);
  for (const char* level : {"99", "3e4"}) {
    kelmora::MemoryForm form;
    form.setText(kelmora::LevelField(), level);
    std::vector<double> spans;
    for (int i = 0; i < 50; ++i) {
      const auto start = Clock::now();
      const kelmora::GrowthChart laid = kelmora::LayOutGrowth(kelmora::MakeGrowth(form), {}, 368);
      MoveWindow(chart, 0, 0, static_cast<int>(laid.width), static_cast<int>(laid.height), FALSE);
      kelmora::ShowGrowthChart(chart, &laid, 96);
      SendMessageW(chart, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
      GdiFlush();
      spans.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(spans.begin(), spans.end());
    std::printf(
        "growth chart at level %s, computed, laid out and painted: median %.2f ms, slowest %.2f ms "
        "(50 runs)\n",
        level, spans[spans.size() / 2], spans.back());
  }
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  DestroyWindow(parent);
  return 0;
}
