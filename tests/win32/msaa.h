// A control as a Windows screen reader reaches it through MSAA: its object,
// held and released as a reader holds it, and what the object says of itself.
#pragma once

// The Windows headers first, then what builds on them.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include <string>

namespace kelmora::msaa {

// An object held as a screen reader holds it: released when done.
template <typename Interface>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (pointer_ != nullptr)
      pointer_->Release();
  }
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  void** out() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

inline VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// The object a reader gets for `control`'s client area.
inline HRESULT ObjectOf(HWND control, Held<IAccessible>& object) {
  return AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                    object.out());
}

inline std::wstring NameOf(IAccessible* object, HRESULT* result = nullptr) {
  BSTR name = nullptr;
  const HRESULT answered = object->get_accName(Self(), &name);
  if (result != nullptr)
    *result = answered;
  std::wstring text = name != nullptr ? std::wstring(name, SysStringLen(name)) : L"";
  SysFreeString(name);
  return text;
}

// The role's number, or -1 when the object does not say.
inline long RoleOf(IAccessible* object, HRESULT* result = nullptr) {
  VARIANT role;
  VariantInit(&role);
  const HRESULT answered = object->get_accRole(Self(), &role);
  if (result != nullptr)
    *result = answered;
  return answered == S_OK && role.vt == VT_I4 ? role.lVal : -1;
}

}  // namespace kelmora::msaa
