// The Windows window's sections pane, owned by the test in its own process
// (under wine): its place in the content stays where it was when the window
// moves to a screen of another resolution; a touchpad's small wheel steps
// scroll as far, together, as one notch of a wheel; the Levels table is heard
// as the list it is.
// The Windows headers first, then what builds on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on
#include <gtest/gtest.h>

#include <string>

#include "win32/kelmora_window.h"

namespace kelmora {
namespace {

struct Search {
  std::wstring class_name;
  std::wstring text;
  LONG_PTR style = 0;
  HWND found = nullptr;
};

BOOL CALLBACK Match(HWND child, LPARAM lparam) {
  auto& search = *reinterpret_cast<Search*>(lparam);
  wchar_t class_name[64] = {};
  GetClassNameW(child, class_name, 64);
  wchar_t text[128] = {};
  GetWindowTextW(child, text, 128);
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  if ((search.class_name.empty() || search.class_name == class_name) &&
      (search.text.empty() || search.text == text) && (style & search.style) == search.style) {
    search.found = child;
    return FALSE;
  }
  return TRUE;
}

HWND FindChild(HWND window, Search search) {
  EnumChildWindows(window, Match, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int ScrollPosition(HWND pane) {
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(pane, SB_VERT, &info);
  return info.nPos;
}

class SectionsPaneTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    kept_ = std::wstring(folder) + L"kelmora-pane-test-kept.json";
    window_ = CreateKelmoraWindow(GetModuleHandleW(nullptr), L"", kept_);
    ASSERT_NE(window_, nullptr);
    current_dpi_ = GetDpiForWindow(window_);
    Press(L"&Calculate!");
    Press(L"Levels");
    pane_ = FindChild(window_, {L"KelmoraSections", L"", WS_VSCROLL});
    ASSERT_NE(pane_, nullptr) << "no pane after the Levels toggle";
    ASSERT_TRUE(IsWindowVisible(pane_) || !IsWindowVisible(window_));
  }
  void TearDown() override {
    DestroyWindow(window_);
    DeleteFileW(kept_.c_str());
  }
  void Press(const std::wstring& caption) {
    HWND button = FindChild(window_, {L"Button", caption});
    ASSERT_NE(button, nullptr) << "no button";
    SendMessageW(button, BM_CLICK, 0, 0);
  }
  void MoveTo(UINT dpi) {
    RECT frame;
    GetWindowRect(window_, &frame);
    const UINT before = current_dpi_;
    frame.right = frame.left +
                  MulDiv(frame.right - frame.left, static_cast<int>(dpi), static_cast<int>(before));
    frame.bottom = frame.top + MulDiv(frame.bottom - frame.top, static_cast<int>(dpi),
                                      static_cast<int>(before));
    SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
    current_dpi_ = dpi;
  }
  void Wheel(int delta) {
    SendMessageW(pane_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                 0);
  }

  std::wstring kept_;
  HWND window_ = nullptr;
  HWND pane_ = nullptr;
  UINT current_dpi_ = 96;
};

TEST_F(SectionsPaneTest, KeepsItsPlaceInTheContentAcrossResolutions) {
  SendMessageW(pane_, WM_VSCROLL, SB_PAGEDOWN, 0);
  SendMessageW(pane_, WM_VSCROLL, SB_LINEDOWN, 0);
  const int at = ScrollPosition(pane_);
  ASSERT_GT(at, 0) << "the pane did not scroll";
  const UINT from = current_dpi_;
  for (const UINT dpi : {144u, 120u, 96u}) {
    MoveTo(dpi);
    // The same place in the content, in the new resolution's pixels, to a
    // pixel of rounding.
    const int expected = MulDiv(at, static_cast<int>(dpi), static_cast<int>(from));
    EXPECT_NEAR(ScrollPosition(pane_), expected, 1) << dpi << " dpi";
  }
}

TEST_F(SectionsPaneTest, ATouchpadsSmallStepsScrollAsFarAsOneNotch) {
  const int top = ScrollPosition(pane_);
  Wheel(-WHEEL_DELTA);
  const int notch = ScrollPosition(pane_);
  ASSERT_GT(notch, top) << "a notch down scrolls";
  SendMessageW(pane_, WM_VSCROLL, SB_TOP, 0);
  ASSERT_EQ(ScrollPosition(pane_), top);
  Wheel(-WHEEL_DELTA / 4);
  EXPECT_GT(ScrollPosition(pane_), top) << "a quarter of a notch scrolls too";
  for (int step = 1; step < 4; ++step)
    Wheel(-WHEEL_DELTA / 4);
  EXPECT_NEAR(ScrollPosition(pane_), notch, 1);
  Wheel(WHEEL_DELTA / 2);
  Wheel(WHEEL_DELTA / 2);
  EXPECT_NEAR(ScrollPosition(pane_), top, 1) << "and back up as far";
}

TEST_F(SectionsPaneTest, TheLevelsTableIsHeardAsAList) {
  HWND table = FindChild(pane_, {WC_LISTVIEWW, L""});
  ASSERT_NE(table, nullptr);
  IAccessible* object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(table, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&object)),
            S_OK);
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  VariantInit(&role);
  EXPECT_EQ(object->get_accRole(self, &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST) << "its rows are heard as a list's items";
  object->Release();
}

}  // namespace
}  // namespace kelmora
