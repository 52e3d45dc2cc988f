#include "child_window.h"

#include "dpi.h"
#include "font.h"
#include "last_error.h"
#include "text_conversion.h"

namespace vcl::win32 {

namespace {

// Distinct control ids: the dialog keyboard handling names a control by its id in WM_COMMAND.
int NextControlId() noexcept {
  static int id = 100;
  return id++;
}

} // namespace

ChildWindow::ChildWindow(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle) {
  Handle_ = CreateWindowExW(exStyle, className, L"", style, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                            GetModuleHandleW(nullptr), nullptr);
  if (!Handle_) {
    ThrowLastError("Windows could not create a control");
  }
  SetWindowLongPtrW(Handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  StandardProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      Handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildWindow::ControlProc)));
  if (!StandardProc_) {
    const DWORD error = GetLastError();
    DestroyWindow(Handle_);
    SetLastError(error);
    ThrowLastError("Windows could not take over the messages of a control");
  }
}

ChildWindow::~ChildWindow() {
  if (Handle_) {
    DestroyWindow(Handle_);
  }
}

void ChildWindow::PlaceAt(const backend::Bounds& bounds) {
  Bounds_ = bounds;
  PlaceScaled(Handle_, bounds);
}

void ChildWindow::ShowCaption(const String& caption) {
  SetWindowTextW(Handle_, ToWide(caption.Utf8()).c_str());
}

void ChildWindow::UseFont(const TFont& font) {
  Font_.SetName(font.Name());
  Font_.SetHeight(font.Height());
  Font_.SetColor(font.Color());
  Font_.SetCharset(font.Charset());
  Font_.SetStyle(font.Style());
  GdiObject<HFONT> gdiFont = CreateGdiFont(Font_, WindowDpi(Handle_));
  SendMessageW(Handle_, WM_SETFONT, reinterpret_cast<WPARAM>(gdiFont.Get()), TRUE);
  GdiFont_ = std::move(gdiFont); // the old font goes only once the control has let go of it
}

void ChildWindow::ApplyDpi() {
  PlaceAt(Bounds_);
  UseFont(Font_);
}

void ChildWindow::Command(WORD) noexcept {}

HBRUSH ChildWindow::ControlColor(HDC) noexcept {
  return nullptr;
}

ChildWindow* ChildWindow::FromHandle(HWND control) noexcept {
  if (!control || GetWindowLongPtrW(control, GWLP_WNDPROC) !=
                      reinterpret_cast<LONG_PTR>(&ChildWindow::ControlProc)) {
    return nullptr;
  }
  return reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

LRESULT ChildWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT ChildWindow::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  return CallWindowProcW(StandardProc_, Handle_, message, wParam, lParam);
}

LRESULT CALLBACK ChildWindow::ControlProc(HWND control, UINT message, WPARAM wParam,
                                          LPARAM lParam) noexcept {
  auto* child = reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(control, GWLP_USERDATA));
  if (message == WM_NCDESTROY) {
    // The last message: the standard control cleans up, and the object lets go of the window.
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    child->Handle_ = nullptr;
    return CallWindowProcW(child->StandardProc_, control, message, wParam, lParam);
  }
  return child->HandleMessage(message, wParam, lParam);
}

} // namespace vcl::win32
