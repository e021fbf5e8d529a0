// The Windows window's sections pane, owned by the test in its own process
// (under wine): its place in the content stays where it was when the window
// moves to a screen of another resolution; a touchpad's small wheel steps
// scroll as far, together, as one notch of a wheel; the Levels table is heard
// as the list it is; every word and number it shows can be read in full, a
// conflict's sentence too, at 96 and 144 dpi.
// The Windows headers first, then what builds on them.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/win32/msaa.h"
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
  msaa::Held<IAccessible> object;
  ASSERT_EQ(msaa::ObjectOf(table, object), S_OK);
  EXPECT_EQ(msaa::RoleOf(object.get()), ROLE_SYSTEM_LIST) << "its rows are heard as a list's items";
}

TEST_F(SectionsPaneTest, TabLeavesANarrowedRange) {
  HWND narrowed = FindChild(pane_, {L"Edit", L"", ES_MULTILINE | ES_READONLY});
  ASSERT_NE(narrowed, nullptr);
  SetFocus(narrowed);
  ASSERT_EQ(GetFocus(), narrowed);
  // Tab as the message loop hands it to the dialog manager.
  MSG tab{narrowed, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_TRUE(IsDialogMessageW(window_, &tab));
  EXPECT_NE(GetFocus(), narrowed) << "Tab is held by the box";
  EXPECT_TRUE(IsChild(window_, GetFocus()));
}

// Whether `control` shows its whole text in its own font: a line that does
// not wrap within its width, wrapped lines within its height, a read-only
// box's lines within its height.
bool ShowsItAll(HWND control) {
  wchar_t class_name[32] = {};
  GetClassNameW(control, class_name, 32);
  const std::wstring kind = class_name;
  const bool edit = kind == L"Edit" || kind == L"EDIT";
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  // A box the player types in scrolls under the caret: only what is shown is read.
  if ((kind != L"Static" && kind != L"STATIC" && !edit) || (edit && (style & ES_READONLY) == 0))
    return true;
  const int length = GetWindowTextLengthW(control);
  if (length == 0)
    return true;
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  RECT client;
  GetClientRect(control, &client);
  HDC dc = GetDC(control);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  bool fits = true;
  if (edit && (style & ES_MULTILINE) != 0) {
    const auto lines = SendMessageW(control, EM_GETLINECOUNT, 0, 0);
    fits = lines * metrics.tmHeight <= client.bottom;
  } else {
    RECT needed{0, 0, client.right - (edit ? 4 : 0), 0};
    const bool wraps = !edit && (style & SS_TYPEMASK) == SS_LEFT;
    DrawTextW(dc, text.c_str(), length, &needed,
              DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    fits = needed.right <= client.right - (edit ? 4 : 0) && needed.bottom <= client.bottom;
  }
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return fits;
}

BOOL CALLBACK CheckShown(HWND child, LPARAM lparam) {
  auto& unreadable = *reinterpret_cast<std::vector<std::wstring>*>(lparam);
  if (IsWindowVisible(child) && !ShowsItAll(child)) {
    wchar_t text[200] = {};
    GetWindowTextW(child, text, 200);
    unreadable.push_back(text);
  }
  return TRUE;
}

class ReadInFullTest : public testing::TestWithParam<UINT> {};

TEST_P(ReadInFullTest, EveryWordAndNumberTheSectionShowsCanBeReadInFull) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring kept = std::wstring(folder) + L"kelmora-read-in-full-kept.json";
  HWND window = CreateKelmoraWindow(GetModuleHandleW(nullptr), L"", kept);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  // A character seen twice in ways one character cannot be: MP's sentence
  // says why. Opened as a player does, pasted into the link's box.
  HWND toggle = FindChild(window, {L"Button", L"Share or keep this character"});
  ASSERT_NE(toggle, nullptr);
  SendMessageW(toggle, BM_CLICK, 0, 0);
  // The box follows its label.
  HWND label = FindChild(window, {L"", L"Link to this character"});
  ASSERT_NE(label, nullptr);
  HWND link_box = GetWindow(label, GW_HWNDNEXT);
  ASSERT_NE(link_box, nullptr);
  SetWindowTextW(
      link_box,
      L"https://kelmora.org/#v=1&hpval=487&hpc=8&hpm=108&mpval=37&mpc=30&mpm=108&paval=22&pac=34"
      L"&pam=97&maval=74&mac=7&mam=94&level=99&at=45&seen=50,264,60,13,39");
  HWND open = FindChild(window, {L"Button", L"Open link"});
  ASSERT_NE(open, nullptr);
  SendMessageW(open, BM_CLICK, 0, 0);
  HWND pane = nullptr;
  for (int turn = 0; turn < 200 && pane == nullptr; ++turn) {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    HWND found = FindChild(window, {L"KelmoraSections", L"", WS_VSCROLL});
    if (found != nullptr && IsWindowVisible(found))
      pane = found;
    else
      Sleep(10);
  }
  ASSERT_NE(pane, nullptr) << "the link did not open its sections";
  if (GetParam() != GetDpiForWindow(window)) {
    RECT frame;
    GetWindowRect(window, &frame);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(GetParam(), GetParam()),
                 reinterpret_cast<LPARAM>(&frame));
  }
  HWND conflict = nullptr;
  for (HWND child = GetWindow(pane, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t text[64] = {};
    GetWindowTextW(child, text, 64);
    if (std::wstring_view(text).starts_with(L"The sightings 1 and 2 disagree on MP"))
      conflict = child;
  }
  ASSERT_NE(conflict, nullptr) << "no conflict shown";
  std::vector<std::wstring> unreadable;
  EnumChildWindows(pane, CheckShown, reinterpret_cast<LPARAM>(&unreadable));
  EXPECT_EQ(unreadable, std::vector<std::wstring>{}) << "cut off at " << GetParam();
  DestroyWindow(window);
  DeleteFileW(kept.c_str());
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ReadInFullTest, testing::Values(96u, 144u),
                         [](const testing::TestParamInfo<UINT>& dpi) {
                           return std::to_string(dpi.param) + "dpi";
                         });

}  // namespace
}  // namespace kelmora
