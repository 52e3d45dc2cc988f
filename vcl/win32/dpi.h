#pragma once

// Layout values are stored in 96-dpi units; these turn them into pixels of the screen a window
// is on.

#include "vcl/backend.h"
#include "windows_api.h"

namespace vcl::win32 {

// The resolution of the window's screen (per monitor where Windows tells it, else the system's).
int WindowDpi(HWND window) noexcept;
// The system resolution, for a window that does not exist yet.
int SystemDpi() noexcept;

inline int ScaleFrom96(int value, int dpi) noexcept {
  return MulDiv(value, dpi, 96);
}

// Moves and sizes the window to bounds in 96-dpi units, scaled to the window's screen.
void PlaceScaled(HWND window, const backend::Bounds& bounds) noexcept;

} // namespace vcl::win32
