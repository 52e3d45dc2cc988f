#include "form_window.h"

#include "application_icon.h"
#include "child_window.h"
#include "color.h"
#include "dpi.h"
#include "last_error.h"
#include "text_conversion.h"
#include "vcl/event_dispatch.h"

namespace vcl::win32 {

namespace {

constexpr wchar_t FormClassName[] = L"VclForm";
ATOM FormClass = 0;

} // namespace

void RegisterFormClass() {
  if (FormClass) {
    return;
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = FormWindow::WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = FormClassName;
  FormClass = RegisterClassExW(&windowClass);
  if (!FormClass) {
    ThrowLastError("Windows could not register the window class of forms");
  }
}

void UnregisterFormClass() noexcept {
  if (FormClass) {
    UnregisterClassW(FormClassName, GetModuleHandleW(nullptr));
    FormClass = 0;
  }
}

bool IsFormWindow(HWND window) noexcept {
  return FormClass && window && GetClassLongPtrW(window, GCW_ATOM) == FormClass;
}

} // namespace vcl::win32

namespace vcl::win32 {

FormWindow::FormWindow(TForm& form) : Form_(form) {
  // Created hidden at a default place; the core sets the stored bounds next.
  Handle_ = CreateWindowExW(WS_EX_CONTROLPARENT, FormClassName, L"",
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (!Handle_) {
    ThrowLastError("Windows could not create the window of a form");
  }
  ApplyApplicationIcon(Handle_);
}

FormWindow::~FormWindow() {
  if (Handle_) {
    DestroyWindow(Handle_);
  }
}

void FormWindow::SetBounds(const backend::Bounds& bounds) {
  PlaceScaled(Handle_, bounds);
}

void FormWindow::SetCaption(const String& caption) {
  SetWindowTextW(Handle_, ToWide(caption.Utf8()).c_str());
}

void FormWindow::SetFont(const TFont&) {}

void FormWindow::SetColor(TColor color) {
  Background_ = CreateColorBrush(color);
  InvalidateRect(Handle_, nullptr, TRUE);
}

void FormWindow::SetTabOrder(std::span<backend::NativeControl* const> controls) {
  // The dialog keyboard handling walks the controls in z-order, so the z-order is the tab
  // order: the first control on top, each next one right below the one before.
  HWND previous = HWND_TOP;
  for (backend::NativeControl* control : controls) {
    auto* child = dynamic_cast<ChildWindow*>(control);
    if (!child || !child->Handle()) {
      continue;
    }
    SetWindowPos(child->Handle(), previous, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    previous = child->Handle();
  }
}

void FormWindow::Show() {
  ShowWindow(Handle_, SW_SHOWNORMAL);
  SetForegroundWindow(Handle_);
  UpdateWindow(Handle_);
}

void FormWindow::Hide() {
  ShowWindow(Handle_, SW_HIDE);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->Handle_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  if (!self->Handle_) {
    self->Handle_ = window; // messages sent while CreateWindowExW has not returned yet
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
  case WM_COMMAND:
    if (ChildWindow* child = ChildWindow::FromHandle(reinterpret_cast<HWND>(lParam))) {
      child->Command(HIWORD(wParam));
      return 0;
    }
    break;
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORSTATIC:
    if (ChildWindow* child = ChildWindow::FromHandle(reinterpret_cast<HWND>(lParam))) {
      if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam))) {
        return reinterpret_cast<LRESULT>(brush);
      }
    }
    break;
  case WM_ERASEBKGND:
    if (Background_.Get()) {
      RECT client;
      GetClientRect(Handle_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, Background_.Get());
      return 1;
    }
    break;
  case WM_ACTIVATE:
    if (LOWORD(wParam) == WA_INACTIVE) {
      HWND focus = GetFocus();
      FocusedControl_ = IsChild(Handle_, focus) ? focus : nullptr;
    }
    break;
  case WM_SETFOCUS: {
    // The form itself takes no keys: the focus goes on to the control that had it last, or to
    // the first one in tab order.
    HWND target = FocusedControl_ && IsWindow(FocusedControl_)
                      ? FocusedControl_
                      : GetNextDlgTabItem(Handle_, nullptr, FALSE);
    if (target) {
      SetFocus(target);
    }
    return 0;
  }
  case WM_CLOSE:
    DispatchClose(Form_); // the core hides the window; it is destroyed with the form
    return 0;
  case WM_DPICHANGED:
    MoveToDpi(*reinterpret_cast<const RECT*>(lParam));
    return 0;
  default:
    break;
  }
  return DefWindowProcW(Handle_, message, wParam, lParam);
}

void FormWindow::MoveToDpi(const RECT& suggested) noexcept {
  SetWindowPos(Handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND control = GetWindow(Handle_, GW_CHILD); control;
       control = GetWindow(control, GW_HWNDNEXT)) {
    if (ChildWindow* child = ChildWindow::FromHandle(control)) {
      try {
        child->ApplyDpi();
      } catch (...) {
        // No font for the new resolution: the control keeps the one it has.
      }
    }
  }
}

} // namespace vcl::win32

namespace vcl::backend {

std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form) {
  return std::make_unique<win32::FormWindow>(form);
}

} // namespace vcl::backend
