#include "win32/accessible.h"

#include <commctrl.h>
#include <ole2.h>
#include <oleacc.h>

#include <new>
#include <utility>

namespace kelmora {
namespace {

constexpr UINT_PTR kSubclassId = 0x4B454C;  // "KEL"
// Where a named control keeps its words, to change them.
constexpr wchar_t kSpokenProperty[] = L"Kelmora.Spoken";

struct Spoken {
  std::wstring name;
  long role;
};

// The system's accessibility and COM, loaded when a screen reader first asks:
// most starts have none, and loading them costs a start time.
struct Ole {
  HRESULT(WINAPI* initialize)(LPVOID);
  HRESULT(WINAPI* create_standard)(HWND, LONG, REFIID, void**);
  LRESULT(WINAPI* result_from_object)(REFIID, WPARAM, LPUNKNOWN);
  BSTR(WINAPI* allocate_string)(const OLECHAR*);
};

template <typename Function>
Function Find(HMODULE module, const char* name) {
  return module == nullptr ? nullptr
                           : reinterpret_cast<Function>(
                                 reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const Ole* LoadOle() {
  static const Ole ole = [] {
    const HMODULE com = LoadLibraryW(L"ole32.dll");
    const HMODULE accessibility = LoadLibraryW(L"oleacc.dll");
    const HMODULE automation = LoadLibraryW(L"oleaut32.dll");
    return Ole{Find<decltype(Ole::initialize)>(com, "OleInitialize"),
               Find<decltype(Ole::create_standard)>(accessibility, "CreateStdAccessibleObject"),
               Find<decltype(Ole::result_from_object)>(accessibility, "LresultFromObject"),
               Find<decltype(Ole::allocate_string)>(automation, "SysAllocString")};
  }();
  const bool complete = ole.initialize != nullptr && ole.create_standard != nullptr &&
                        ole.result_from_object != nullptr && ole.allocate_string != nullptr;
  return complete ? &ole : nullptr;
}

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The standard object, with the name and role given: every other question
// goes to the standard object as asked.
class Accessible final : public IAccessible {
 public:
  Accessible(IAccessible* standard, Spoken spoken)
      : standard_(standard), spoken_(std::move(spoken)) {}
  ~Accessible() { standard_->Release(); }
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // IEnumVARIANT, IOleWindow and the like: the standard object's own.
    return standard_->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
      delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override {
    return standard_->Invoke(id, iid, locale, flags, params, result, exception, argument);
  }

  // IAccessible: the name and the role are this control's own.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child))
      return standard_->get_accName(child, name);
    if (name == nullptr)
      return E_POINTER;
    *name = LoadOle()->allocate_string(spoken_.name.c_str());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child))
      return standard_->get_accRole(child, role);
    if (role == nullptr)
      return E_POINTER;
    role->vt = VT_I4;
    role->lVal = spoken_.role;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
    return standard_->get_accChild(child, dispatch);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  LONG references_ = 1;
  IAccessible* standard_;
  Spoken spoken_;
};

LRESULT CALLBACK AnswerForControl(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                                  UINT_PTR, DWORD_PTR data) {
  auto* spoken = reinterpret_cast<Spoken*>(data);
  if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == static_cast<LONG>(OBJID_CLIENT)) {
    IAccessible* standard = nullptr;
    const Ole* ole = LoadOle();
    // COM, on the window's thread, once a screen reader asks; already there,
    // this only counts once more.
    if (ole != nullptr && SUCCEEDED(ole->initialize(nullptr)) &&
        SUCCEEDED(ole->create_standard(control, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&standard)))) {
      auto* accessible = new (std::nothrow) Accessible(standard, *spoken);
      if (accessible == nullptr) {
        standard->Release();
      } else {
        const LRESULT result = ole->result_from_object(IID_IAccessible, wparam, accessible);
        accessible->Release();
        return result;
      }
    }
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, AnswerForControl, kSubclassId);
    RemovePropW(control, kSpokenProperty);
    delete spoken;
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

}  // namespace

void SetAccessibleName(HWND control, const std::wstring& name, long role) {
  // Named before: the same answer, new words.
  if (auto* spoken = static_cast<Spoken*>(GetPropW(control, kSpokenProperty))) {
    *spoken = {name, role};
    return;
  }
  auto* spoken = new Spoken{name, role};
  if (!SetWindowSubclass(control, AnswerForControl, kSubclassId,
                         reinterpret_cast<DWORD_PTR>(spoken))) {
    delete spoken;
    return;
  }
  SetPropW(control, kSpokenProperty, spoken);
}

}  // namespace kelmora
