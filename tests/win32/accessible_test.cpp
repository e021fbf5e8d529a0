// What a Windows screen reader holds of a control: one COM object whatever
// interface it asks for, its name followed as the control is renamed (and
// the rename announced), disconnected once the control is gone; and COM
// initialised once on the thread that answered, then balanced.
// The Windows headers first, then what builds on them.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on
#include "win32/accessible.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/win32/msaa.h"

namespace kelmora {
namespace {

using msaa::Held;
using msaa::NameOf;
using msaa::RoleOf;

// A top-level window with one button, named for screen readers.
class AccessibleTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    button_ = CreateWindowExW(0, L"BUTTON", L"Remove", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, window_,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(button_, nullptr);
    SetAccessibleName(button_, L"Remove level 45", ROLE_SYSTEM_PUSHBUTTON);
  }
  void TearDown() override {
    if (IsWindow(window_))
      DestroyWindow(window_);
  }
  void Ask(Held<IAccessible>& object) const {
    ASSERT_EQ(msaa::ObjectOf(button_, object), S_OK);
    ASSERT_NE(object.get(), nullptr);
  }

  HWND window_ = nullptr;
  HWND button_ = nullptr;
};

TEST_F(AccessibleTest, IsHeardByItsNameInItsRole) {
  Held<IAccessible> object;
  Ask(object);
  EXPECT_EQ(NameOf(object.get()), L"Remove level 45");
  EXPECT_EQ(RoleOf(object.get()), ROLE_SYSTEM_PUSHBUTTON);
}

// COM's rule: every interface of one object gives back the same IUnknown, and
// from any of them the others, itself included.
TEST_F(AccessibleTest, IsOneObjectWhateverInterfaceIsAskedFor) {
  Held<IAccessible> object;
  Ask(object);
  Held<IUnknown> identity;
  ASSERT_EQ(object->QueryInterface(IID_IUnknown, identity.out()), S_OK);
  for (const IID& iid : {IID_IDispatch, IID_IOleWindow, IID_IAccessible}) {
    Held<IUnknown> other;
    ASSERT_EQ(object->QueryInterface(iid, other.out()), S_OK);
    Held<IUnknown> its_identity;
    ASSERT_EQ(other->QueryInterface(IID_IUnknown, its_identity.out()), S_OK);
    EXPECT_EQ(its_identity.get(), identity.get());
    Held<IAccessible> back;
    ASSERT_EQ(other->QueryInterface(IID_IAccessible, back.out()), S_OK);
    EXPECT_EQ(NameOf(back.get()), L"Remove level 45") << "back from another interface";
  }
  Held<IOleWindow> window;
  ASSERT_EQ(object->QueryInterface(IID_IOleWindow, window.out()), S_OK);
  HWND handle = nullptr;
  ASSERT_EQ(window->GetWindow(&handle), S_OK);
  EXPECT_EQ(handle, button_);
  // What it does not answer itself, it has not: never the standard object's.
  Held<IEnumVARIANT> children;
  EXPECT_EQ(object->QueryInterface(IID_IEnumVARIANT, children.out()), E_NOINTERFACE);
  EXPECT_EQ(children.get(), nullptr);
}

// A screen reader that follows the window hears of the rename as it happens.
std::vector<HWND>* g_renamed = nullptr;
void CALLBACK HearRename(HWINEVENTHOOK, DWORD event, HWND control, LONG object, LONG child, DWORD,
                         DWORD) {
  if (g_renamed != nullptr && event == EVENT_OBJECT_NAMECHANGE && object == OBJID_CLIENT &&
      child == CHILDID_SELF)
    g_renamed->push_back(control);
}

TEST_F(AccessibleTest, ARenamedControlIsHeardByItsNewNameAndSaysSo) {
  Held<IAccessible> object;
  Ask(object);
  std::vector<HWND> renamed;
  g_renamed = &renamed;
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, HearRename,
                      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  SetAccessibleName(button_, L"Remove level 120", ROLE_SYSTEM_PUSHBUTTON);
  // An out-of-context event arrives through the thread's messages.
  for (MSG message; renamed.empty() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
    DispatchMessageW(&message);
  UnhookWinEvent(hook);
  g_renamed = nullptr;
  EXPECT_EQ(NameOf(object.get()), L"Remove level 120") << "the object held already";
  EXPECT_EQ(renamed, std::vector<HWND>{button_});
  Held<IAccessible> asked_again;
  Ask(asked_again);
  EXPECT_EQ(NameOf(asked_again.get()), L"Remove level 120");
}

TEST_F(AccessibleTest, OnceItsControlIsGoneItAnswersThatItIsNotConnected) {
  Held<IAccessible> object;
  Ask(object);
  DestroyWindow(button_);
  HRESULT result = S_OK;
  EXPECT_EQ(NameOf(object.get(), &result), L"");
  EXPECT_EQ(result, CO_E_OBJNOTCONNECTED);
  RoleOf(object.get(), &result);
  EXPECT_EQ(result, CO_E_OBJNOTCONNECTED);
  Held<IOleWindow> window;
  ASSERT_EQ(object->QueryInterface(IID_IOleWindow, window.out()), S_OK);
  HWND handle = nullptr;
  EXPECT_EQ(window->GetWindow(&handle), CO_E_OBJNOTCONNECTED);
}

// However many questions a screen reader asks, the thread's COM is
// initialised once; after EndAccessibility the thread is free to take COM
// in another apartment, which an initialisation left over would refuse.
TEST(AccessibilityOnAThreadTest, InitialisesComOnceAndBalancesIt) {
  HRESULT afterwards = E_FAIL;
  std::wstring heard;
  std::thread reader([&] {
    HWND button = CreateWindowExW(0, L"BUTTON", L"Calculate!", WS_OVERLAPPEDWINDOW, 0, 0, 80, 20,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetAccessibleName(button, L"Calculate!", ROLE_SYSTEM_PUSHBUTTON);
    for (int question = 0; question < 5; ++question) {
      Held<IAccessible> object;
      if (AccessibleObjectFromWindow(button, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                     object.out()) == S_OK)
        heard = NameOf(object.get());
    }
    DestroyWindow(button);
    EndAccessibility();
    afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(afterwards))
      CoUninitialize();
  });
  reader.join();
  EXPECT_EQ(heard, L"Calculate!");
  EXPECT_EQ(afterwards, S_OK) << "COM is still initialised on the thread";
}

}  // namespace
}  // namespace kelmora
