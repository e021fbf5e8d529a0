// The Windows program's window, owned by the test in its own process (under
// wine): every control placed at each resolution, and its fonts there (the
// design's face, plain or bold as designed, one size for both, the largest
// at which every caption fits); a move to a screen of another resolution
// (WM_DPICHANGED) lays everything out again and takes the suggested size,
// each control and the window taking their new fonts and icons while the old
// ones still exist.
// The Windows headers first, then what builds on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "win32/kelmora_window.h"

namespace kelmora {
namespace {

constexpr int kFirstControlId = 1000;
const golden::Design kDesign = golden::LoadDesign();

int Pixels(int twips, UINT dpi) {
  return MulDiv(twips, static_cast<int>(dpi), 1440);
}

HWND ControlAt(HWND window, std::size_t row) {
  return GetDlgItem(window, kFirstControlId + static_cast<int>(row));
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  EXPECT_NE(GetObjectW(handle, sizeof font, &font), 0) << "the control's font is no font";
  return font;
}

// Whether every caption of the design fits its box at `dpi` in the design's
// face at `height` pixels, drawn as the window draws it.
bool CaptionsFit(HWND window, int height, UINT dpi) {
  HDC dc = GetDC(nullptr);
  bool fits = true;
  for (std::size_t row = 0; row < kDesign.controls.size() && fits; ++row) {
    const golden::Control& c = kDesign.controls[row];
    if (c.caption.empty())
      continue;
    HFONT font = CreateFontW(-height, 0, 0, 0, c.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t text[512] = {};
    GetWindowTextW(ControlAt(window, row), text, 512);
    RECT needed{0, 0, Pixels(c.width, dpi), Pixels(c.height, dpi)};
    const UINT flags = DT_CALCRECT | DT_LEFT | DT_TOP | (c.wraps ? DT_WORDBREAK : DT_SINGLELINE) |
                       (c.kind == "button" ? 0 : DT_NOPREFIX);
    DrawTextW(dc, text, -1, &needed, flags);
    fits = needed.right <= Pixels(c.width, dpi) && needed.bottom <= Pixels(c.height, dpi);
    SelectObject(dc, previous);
    DeleteObject(font);
  }
  ReleaseDC(nullptr, dc);
  return fits;
}

// Every control at the design's place at `dpi`, in the design's face: bold
// where designed, one size for all, the largest quarter point that fits.
void ExpectLaidOutAt(HWND window, UINT dpi) {
  SCOPED_TRACE(std::to_string(dpi) + " dpi");
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, Pixels(kDesign.width, dpi));
  // Below the design, the Levels section's strip.
  EXPECT_GT(client.bottom, Pixels(kDesign.height, dpi));
  std::vector<LONG> heights;
  for (std::size_t row = 0; row < kDesign.controls.size(); ++row) {
    const golden::Control& c = kDesign.controls[row];
    SCOPED_TRACE(c.name);
    HWND control = ControlAt(window, row);
    ASSERT_NE(control, nullptr);
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, Pixels(c.left, dpi));
    EXPECT_EQ(rect.top, Pixels(c.top, dpi));
    EXPECT_EQ(rect.right - rect.left, Pixels(c.width, dpi));
    EXPECT_EQ(rect.bottom - rect.top, Pixels(c.height, dpi));
    const LOGFONTW font = FontOf(control);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Tahoma");
    EXPECT_EQ(font.lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
    heights.push_back(font.lfHeight);
  }
  ASSERT_FALSE(heights.empty());
  for (const LONG height : heights)
    EXPECT_EQ(height, heights.front()) << "the window has one font size";
  // A size the rule can choose, a quarter point from 6 to 8.25 (5 twips each),
  // the largest that fits: every larger quarter point is larger in pixels too,
  // and the next one does not fit.
  const int pixels = static_cast<int>(-heights.front());
  int quarters = 0;
  for (int q = 24; q <= 33; ++q) {
    if (Pixels(q * 5, dpi) == pixels)
      quarters = q;
  }
  ASSERT_NE(quarters, 0) << pixels << " px is no quarter point from 6 to 8.25";
  EXPECT_TRUE(CaptionsFit(window, pixels, dpi)) << "a caption is cut off at " << pixels << " px";
  if (quarters < 33) {
    const int larger = Pixels((quarters + 1) * 5, dpi);
    EXPECT_FALSE(CaptionsFit(window, larger, dpi)) << larger << " px fits too";
  }
}

// Records, as each control and the window take a new font or icon, whether
// the one they had until then still existed.
struct Handover {
  int fonts = 0;
  int icons = 0;
  std::set<std::string> lost;
};
Handover* g_handover = nullptr;

LRESULT CALLBACK WatchFonts(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                            DWORD_PTR) {
  if (message == WM_SETFONT && g_handover != nullptr) {
    ++g_handover->fonts;
    const auto had = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (had != nullptr && GetObjectType(had) == 0)
      g_handover->lost.insert("a control's font was deleted before it took the new one");
  }
  if (message == WM_SETICON && g_handover != nullptr) {
    ++g_handover->icons;
    const auto had = reinterpret_cast<HICON>(SendMessageW(control, WM_GETICON, wparam, 0));
    ICONINFO info{};
    if (had != nullptr && !GetIconInfo(had, &info))
      g_handover->lost.insert("the window's icon was destroyed before it took the new one");
    if (info.hbmColor != nullptr)
      DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
      DeleteObject(info.hbmMask);
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateKelmoraWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    g_handover = nullptr;
    DestroyWindow(window_);
  }
  // The resolution the window was last laid out at.
  UINT ExpectedDpi() const { return current_dpi_ != 0 ? current_dpi_ : GetDpiForWindow(window_); }
  HWND window_ = nullptr;
  UINT current_dpi_ = 0;
};

TEST_F(WindowTest, IsLaidOutAtItsScreensResolution) {
  ExpectLaidOutAt(window_, GetDpiForWindow(window_));
}

TEST_F(WindowTest, AMoveToAScreenOfAnotherResolutionLaysItOutAgain) {
  Handover handover;
  g_handover = &handover;
  SetWindowSubclass(window_, WatchFonts, 1, 0);
  for (std::size_t row = 0; row < kDesign.controls.size(); ++row)
    SetWindowSubclass(ControlAt(window_, row), WatchFonts, 1, 0);

  for (const UINT dpi : {144u, 120u, 192u, 96u}) {
    // The rectangle Windows suggests: the design's client area at the new
    // resolution in the frame the window is drawn with (a message sent by a
    // test moves no window to another screen, so the frame keeps its own).
    RECT client;
    GetClientRect(window_, &client);
    const UINT before = ExpectedDpi();
    RECT frame{0, 0, Pixels(kDesign.width, dpi),
               MulDiv(client.bottom, static_cast<int>(dpi), static_cast<int>(before))};
    const LONG client_height = frame.bottom;
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                             FALSE, 0, GetDpiForWindow(window_));
    OffsetRect(&frame, 40 - frame.left, 30 - frame.top);
    const int fonts_before = handover.fonts;
    const int icons_before = handover.icons;
    SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
    RECT now;
    GetWindowRect(window_, &now);
    EXPECT_TRUE(EqualRect(&now, &frame)) << "the window takes the suggested rectangle at " << dpi;
    GetClientRect(window_, &client);
    EXPECT_EQ(client.bottom, client_height);
    current_dpi_ = dpi;
    EXPECT_EQ(handover.fonts - fonts_before, static_cast<int>(kDesign.controls.size()));
    EXPECT_EQ(handover.icons - icons_before, 2);  // big and small
    for (const WPARAM which : {static_cast<WPARAM>(ICON_BIG), static_cast<WPARAM>(ICON_SMALL)}) {
      const auto icon = reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, which, 0));
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(icon, &info)) << "an icon of the window is gone";
      BITMAP bitmap{};
      GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
      EXPECT_EQ(bitmap.bmWidth,
                GetSystemMetricsForDpi(which == ICON_BIG ? SM_CXICON : SM_CXSMICON, dpi));
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
    }
    ExpectLaidOutAt(window_, dpi);
  }
  EXPECT_EQ(handover.lost, std::set<std::string>{});
}

}  // namespace
}  // namespace kelmora
