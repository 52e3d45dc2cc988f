#include "dpi.h"

namespace vcl::win32 {

namespace {

// GetDpiForWindow exists from Windows 10 1607 on; looked up at run time so the program still
// starts on older systems, which have one resolution for every screen.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

GetDpiForWindowFunction FindGetDpiForWindow() noexcept {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  FARPROC address = user32 ? GetProcAddress(user32, "GetDpiForWindow") : nullptr;
  return reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(address));
}

} // namespace

int SystemDpi() noexcept {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) {
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi : 96;
}

void PlaceScaled(HWND window, const backend::Bounds& bounds) noexcept {
  const int dpi = WindowDpi(window);
  SetWindowPos(window, nullptr, ScaleFrom96(bounds.Left, dpi), ScaleFrom96(bounds.Top, dpi),
               ScaleFrom96(bounds.Width, dpi), ScaleFrom96(bounds.Height, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int WindowDpi(HWND window) noexcept {
  static const GetDpiForWindowFunction getDpiForWindow = FindGetDpiForWindow();
  if (getDpiForWindow && window) {
    if (const UINT dpi = getDpiForWindow(window); dpi > 0) {
      return static_cast<int>(dpi);
    }
  }
  return SystemDpi();
}

} // namespace vcl::win32
