#include "message_loop.h"

#include "form_window.h"
#include "vcl/backend.h"
#include "windows_api.h"

namespace vcl::win32 {

namespace {

void Handle(MSG& message) noexcept {
  HWND form = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (IsFormWindow(form) && IsDialogMessageW(form, &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

} // namespace

bool ProcessPendingMessages() noexcept {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      return false;
    }
    Handle(message);
  }
  return true;
}

} // namespace vcl::win32

namespace vcl::backend {

void RunLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    win32::Handle(message);
  }
}

void QuitLoop() {
  PostQuitMessage(0);
}

} // namespace vcl::backend
