#include "accessible_name.h"

#include "memo_announce.h"

#include <algorithm>
#include <new>
#include <oleacc.h>

namespace vcl::win32 {

namespace {

bool IsSelf(const VARIANT& child) noexcept {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

bool IsNewestLine(const VARIANT& child) noexcept {
  return child.vt == VT_I4 && child.lVal == NewestLineChild;
}

HRESULT Answer(const wchar_t* text, BSTR* answer) noexcept {
  if (!answer) {
    return E_POINTER;
  }
  *answer = text ? SysAllocString(text) : nullptr;
  return !text ? S_FALSE : *answer ? S_OK : E_OUTOFMEMORY;
}

// The standard accessible object of a control, answering as an editable text box with a name of
// our own and the control's text as its value, and, for a box with an announcer, its description
// and its newest line as the child NewestLineChild (memo_announce.h); everything else is the
// standard object's answer.
// The rich edit control has no standard object of its own kind (a client area, with no value). A
// COM object is deleted by its own Release, never through the interface, which therefore has no
// virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class NamedAccessible final : public IAccessible {
public:
  NamedAccessible(IAccessible* standard, HWND control, const std::wstring& name)
      : Standard_(standard), Control_(control), Name_(name) {
    Standard_->AddRef();
  }
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown. The other interfaces of the standard object (IEnumVARIANT, IOleWindow ...) are
  // handed out as they are.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) {
      return E_POINTER;
    }
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, IID_IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return Standard_->QueryInterface(id, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&References_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&References_);
    if (left == 0) {
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return Standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return Standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return Standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    return Standard_->Invoke(member, id, locale, flags, parameters, result, exception, badArgument);
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (IsNewestLine(child)) {
      return Answer(NewestLineOf(Control_), name);
    }
    if (!IsSelf(child)) {
      return Standard_->get_accName(child, name);
    }
    if (!name) {
      return E_POINTER;
    }
    *name = SysAllocString(Name_.c_str());
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return Standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return Standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (IsNewestLine(child) && object) {
      *object = nullptr; // a simple element, answered by this object
      return S_FALSE;
    }
    return Standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!IsSelf(child)) {
      return Standard_->get_accValue(child, value);
    }
    if (!value) {
      return E_POINTER;
    }
    const int length = GetWindowTextLengthW(Control_);
    *value = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (!*value) {
      return E_OUTOFMEMORY;
    }
    const int copied = GetWindowTextW(Control_, *value, length + 1);
    (*value)[std::max(copied, 0)] = L'\0';
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsSelf(child)) {
      if (const wchar_t* own = AccessibleDescriptionOf(Control_)) {
        return Answer(own, description);
      }
    }
    return Standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) && !IsNewestLine(child)) {
      return Standard_->get_accRole(child, role);
    }
    if (!role) {
      return E_POINTER;
    }
    role->vt = VT_I4;
    role->lVal = IsSelf(child) ? ROLE_SYSTEM_TEXT : ROLE_SYSTEM_STATICTEXT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return Standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return Standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return Standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return Standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return Standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return Standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return Standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return Standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return Standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return Standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return Standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return Standard_->put_accValue(child, value);
  }

private:
  ~NamedAccessible() { Standard_->Release(); }

  IAccessible* const Standard_;
  const HWND Control_;
  const std::wstring Name_;
  LONG References_ = 1;
};
#pragma GCC diagnostic pop

} // namespace

LRESULT AnswerGetObjectAsTextBox(HWND control, WPARAM wParam, LPARAM lParam,
                                 const std::wstring& name) noexcept {
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) {
    return 0;
  }
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&standard)))) {
    return 0;
  }
  NamedAccessible* named = nullptr;
  try {
    named = new NamedAccessible(standard, control, name);
  } catch (const std::bad_alloc&) {
  }
  standard->Release();
  if (!named) {
    return 0;
  }
  // The system keeps its own reference while a client holds the object.
  const LRESULT answer = LresultFromObject(IID_IAccessible, wParam, named);
  named->Release();
  return answer > 0 ? answer : 0;
}

} // namespace vcl::win32
