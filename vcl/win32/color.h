#pragma once

#include "gdi_object.h"
#include "vcl/graphics.h"

namespace vcl::win32 {

// The stored colour as GDI takes it; system colours are looked up.
COLORREF ToColorRef(TColor color) noexcept;
// A solid brush of the colour, or none for clDefault (the control paints its own).
GdiObject<HBRUSH> CreateColorBrush(TColor color);

} // namespace vcl::win32
