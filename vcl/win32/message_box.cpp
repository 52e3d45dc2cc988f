#include "text_conversion.h"
#include "vcl/backend.h"
#include "windows_api.h"

namespace vcl::backend {

void ShowError(const String& title, const String& message) noexcept {
  // Modal to the window in use, so the user answers it before going on there.
  HWND owner = GetActiveWindow();
  try {
    const std::wstring wideTitle = win32::ToWide(title.Utf8());
    const std::wstring wideMessage = win32::ToWide(message.Utf8());
    MessageBoxW(owner, wideMessage.c_str(), wideTitle.c_str(), MB_OK | MB_ICONERROR);
  } catch (...) {
    // No memory left even for the text: the plain words need none.
    MessageBoxW(owner, L"An error occurred and could not be shown", nullptr, MB_OK | MB_ICONERROR);
  }
}

} // namespace vcl::backend
