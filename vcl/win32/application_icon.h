#pragma once

#include "windows_api.h"

namespace vcl::win32 {

// Gives the window the program's icon (large and small), once one is loaded.
void ApplyApplicationIcon(HWND window) noexcept;
// Lets go of the icons; at shut-down.
void ReleaseApplicationIcon() noexcept;

} // namespace vcl::win32
