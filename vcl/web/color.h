#pragma once

#include "vcl/graphics.h"

namespace vcl::web {

// The colour as the page takes it: 0xRRGGBB, or -1 for clDefault and the system colours
// (clWindowText, clBtnFace), which keep the page's own.
int PageColor(TColor color) noexcept;

// Sets the element's background (a window's: its client area's).
void ApplyColor(int handle, TColor color);

} // namespace vcl::web
