/*
 * Gives chosen Win32 controls their own accessible name and role for screen readers.
 * SetAccessibleName subclasses a control once and keeps its words in a shared Spoken, reached both
 * through the subclass data and a window property; later calls only change those words. When a
 * screen reader sends WM_GETOBJECT, the subclass wraps the system's standard accessible object in
 * an Accessible that answers name and role from the Spoken and forwards every other call. The OLE
 * libraries are loaded only on that first request, and EndAccessibility undoes the thread's
 * OleInitialize. When the control is destroyed the Spoken is marked disconnected, so objects still
 * held answer CO_E_OBJNOTCONNECTED.
 */
#include "win32/accessible.h"

#include <commctrl.h>
#include <ole2.h>
#include <oleacc.h>

#include <memory>
#include <new>
#include <utility>

namespace kelmora {
namespace {

// The same id is passed to SetWindowSubclass and RemoveWindowSubclass; the two must match for the
// subclass to be removed.
constexpr UINT_PTR kSubclassId = 0x4B454C;  // "KEL"
// Where a named control keeps its words, to change them.
constexpr wchar_t kSpokenProperty[] = L"Kelmora.Spoken";

// A control's words, shared by the control and every object handed out for
// it: a new name reaches them all, and so does the control's end.
struct Spoken {
  // The name given for the control itself.
  std::wstring name;
  // The accessibility role reported for the control itself.
  long role;
  // Set to false at WM_NCDESTROY; every object handed out checks it before touching the control or
  // the standard object.
  bool connected = true;
};
using SharedSpoken = std::shared_ptr<Spoken>;

// The system's accessibility and COM, loaded when a screen reader first asks:
// most starts have none, and loading them costs a start time.
struct Ole {
  // Each entry is null if its library or export could not be found; LoadOle hands the table out
  // only when all five were found.
  HRESULT(WINAPI* initialize)(LPVOID);
  void(WINAPI* uninitialize)();
  HRESULT(WINAPI* create_standard)(HWND, LONG, REFIID, void**);
  LRESULT(WINAPI* result_from_object)(REFIID, WPARAM, LPUNKNOWN);
  BSTR(WINAPI* allocate_string)(const OLECHAR*);
};

// Looks up an export by name and casts it to the wanted function type. The detour through
// void(*)() converts one function pointer type to another, and a null module gives null without
// calling GetProcAddress.
template <typename Function>
Function Find(HMODULE module, const char* name) {
  return module == nullptr ? nullptr
                           : reinterpret_cast<Function>(
                                 reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The table is filled once by the static initializer, even if several threads ask. Every call
// checks that all five functions were found and returns null otherwise, so WM_GETOBJECT then falls
// through to the default answer.
const Ole* LoadOle() {
  static const Ole ole = [] {
    const HMODULE com = LoadLibraryW(L"ole32.dll");
    const HMODULE accessibility = LoadLibraryW(L"oleacc.dll");
    const HMODULE automation = LoadLibraryW(L"oleaut32.dll");
    return Ole{Find<decltype(Ole::initialize)>(com, "OleInitialize"),
               Find<decltype(Ole::uninitialize)>(com, "OleUninitialize"),
               Find<decltype(Ole::create_standard)>(accessibility, "CreateStdAccessibleObject"),
               Find<decltype(Ole::result_from_object)>(accessibility, "LresultFromObject"),
               Find<decltype(Ole::allocate_string)>(automation, "SysAllocString")};
  }();
  const bool complete = ole.initialize != nullptr && ole.uninitialize != nullptr &&
                        ole.create_standard != nullptr && ole.result_from_object != nullptr &&
                        ole.allocate_string != nullptr;
  return complete ? &ole : nullptr;
}

// Whether this thread's one OleInitialize has been made, to balance it once.
thread_local bool ole_initialized = false;

// Succeeds at most once per thread; a failed OleInitialize leaves the flag false, so the next
// request tries again.
bool InitializeOnce(const Ole& ole) {
  if (!ole_initialized && SUCCEEDED(ole.initialize(nullptr)))
    ole_initialized = true;
  return ole_initialized;
}

// True only for a VT_I4 variant holding CHILDID_SELF; questions about any child are forwarded
// instead.
bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The standard object, with the name and role given: every other question
// goes to the standard object as asked. One COM object: asked for IUnknown,
// IDispatch, IAccessible or IOleWindow it answers itself, and has no other.
class Accessible final : public IAccessible, public IOleWindow {
 public:
  // Takes over the one reference to standard that the caller obtained, and releases it in the
  // destructor.
  Accessible(HWND control, IAccessible* standard, SharedSpoken spoken)
      : control_(control), standard_(standard), spoken_(std::move(spoken)) {}
  ~Accessible() { standard_->Release(); }
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    // IUnknown and IDispatch both hand out the IAccessible pointer, so every query for them gives
    // the same pointer.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible)
      *out = static_cast<IAccessible*>(this);
    else if (iid == IID_IOleWindow)
      *out = static_cast<IOleWindow*>(this);
    else
      return E_NOINTERFACE;
    // Every successful query adds a reference for the caller.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    // The object deletes itself when the last reference goes; the count starts at 1 for its
    // creator.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
      delete this;
    return static_cast<ULONG>(left);
  }

  // IOleWindow: the control it speaks for.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (window == nullptr)
      return E_POINTER;
    // Once the control is gone its handle is not handed out.
    if (!spoken_->connected)
      return CO_E_OBJNOTCONNECTED;
    *window = control_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return Connected() ? standard_->GetTypeInfoCount(count) : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return Connected() ? standard_->GetTypeInfo(index, locale, info) : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return Connected() ? standard_->GetIDsOfNames(iid, names, count, locale, ids)
                       : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override {
    return Connected()
               ? standard_->Invoke(id, iid, locale, flags, params, result, exception, argument)
               : CO_E_OBJNOTCONNECTED;
  }

  // IAccessible: the name and the role are this control's own, as they are now.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!Connected())
      return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
      return standard_->get_accName(child, name);
    if (name == nullptr)
      return E_POINTER;
    *name = LoadOle()->allocate_string(spoken_->name.c_str());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!Connected())
      return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
      return standard_->get_accRole(child, role);
    if (role == nullptr)
      return E_POINTER;
    // The role is sent as a VT_I4 variant holding the current role from the shared words.
    role->vt = VT_I4;
    role->lVal = spoken_->role;
    return S_OK;
  }

// Each forwarded call first checks that the control still exists.
#define KELMORA_FORWARD(call) return Connected() ? standard_->call : CO_E_OBJNOTCONNECTED
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    KELMORA_FORWARD(get_accParent(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    KELMORA_FORWARD(get_accChildCount(count));
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
    KELMORA_FORWARD(get_accChild(child, dispatch));
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    KELMORA_FORWARD(get_accValue(child, value));
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    KELMORA_FORWARD(get_accDescription(child, description));
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    KELMORA_FORWARD(get_accState(child, state));
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    KELMORA_FORWARD(get_accHelp(child, help));
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    KELMORA_FORWARD(get_accHelpTopic(file, child, topic));
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    KELMORA_FORWARD(get_accKeyboardShortcut(child, shortcut));
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    KELMORA_FORWARD(get_accFocus(child));
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    KELMORA_FORWARD(get_accSelection(children));
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    KELMORA_FORWARD(get_accDefaultAction(child, action));
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    KELMORA_FORWARD(accSelect(flags, child));
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    KELMORA_FORWARD(accLocation(left, top, width, height, child));
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    KELMORA_FORWARD(accNavigate(direction, start, end));
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    KELMORA_FORWARD(accHitTest(left, top, child));
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    KELMORA_FORWARD(accDoDefaultAction(child));
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    KELMORA_FORWARD(put_accName(child, name));
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    KELMORA_FORWARD(put_accValue(child, value));
  }
#undef KELMORA_FORWARD

 private:
  bool Connected() const {
    return spoken_->connected;
  }

  LONG references_ = 1;
  HWND control_;
  IAccessible* standard_;
  SharedSpoken spoken_;
};

LRESULT CALLBACK AnswerForControl(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                                  UINT_PTR, DWORD_PTR data) {
  // data is the heap SharedSpoken given to SetWindowSubclass; it holds one of the references to
  // the words.
  auto* spoken = reinterpret_cast<SharedSpoken*>(data);
  // Only requests for the client object are answered here; any other object id goes to the default
  // procedure.
  if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == static_cast<LONG>(OBJID_CLIENT)) {
    IAccessible* standard = nullptr;
    const Ole* ole = LoadOle();
    if (ole != nullptr && InitializeOnce(*ole) &&
        SUCCEEDED(ole->create_standard(control, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&standard)))) {
      // The object gets its own copy of the shared pointer, so the words stay alive after the
      // control is destroyed while a screen reader still holds it. If allocation fails, the
      // standard object is released and the message falls through to the default answer.
      auto* accessible = new (std::nothrow) Accessible(control, standard, *spoken);
      if (accessible == nullptr) {
        standard->Release();
      } else {
        // LresultFromObject takes its own reference for the screen reader, so the creator's
        // initial reference is released right after.
        const LRESULT result =
            ole->result_from_object(IID_IAccessible, wparam, static_cast<IAccessible*>(accessible));
        accessible->Release();
        return result;
      }
    }
  }
  // Tears down in order: mark the words disconnected, remove the subclass and property, then free
  // this pointer. The Spoken itself lives on while any Accessible still shares it.
  if (message == WM_NCDESTROY) {
    // Objects a screen reader still holds say from now on that the control is gone.
    (*spoken)->connected = false;
    RemoveWindowSubclass(control, AnswerForControl, kSubclassId);
    RemovePropW(control, kSpokenProperty);
    delete spoken;
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

}  // namespace

// Sets or updates the name and role a screen reader hears for control; it can be called again at
// any time.
void SetAccessibleName(HWND control, const std::wstring& name, long role) {
  // Named before: the same answer, new words, for objects handed out too.
  if (auto* spoken = static_cast<SharedSpoken*>(GetPropW(control, kSpokenProperty))) {
    // The name-change event is raised only when the name really changed; a role change alone
    // raises none.
    const bool renamed = (*spoken)->name != name;
    (*spoken)->name = name;
    (*spoken)->role = role;
    if (renamed)
      NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    return;
  }
  // The heap shared pointer is owned by the subclass and freed at WM_NCDESTROY.
  auto* spoken = new SharedSpoken(std::make_shared<Spoken>(Spoken{name, role}));
  // If subclassing fails, the pointer is freed and no property is set, so a later call starts
  // over.
  if (!SetWindowSubclass(control, AnswerForControl, kSubclassId,
                         reinterpret_cast<DWORD_PTR>(spoken))) {
    delete spoken;
    return;
  }
  // The property lets a later call find these same words and change them in place.
  SetPropW(control, kSpokenProperty, spoken);
}

// Undoes only the calling thread's OleInitialize, since the flag is per thread, and clears the
// flag so a later request initializes again.
void EndAccessibility() {
  if (!ole_initialized)
    return;
  if (const Ole* ole = LoadOle())
    ole->uninitialize();
  ole_initialized = false;
}

}  // namespace kelmora
