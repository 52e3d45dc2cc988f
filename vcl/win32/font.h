#pragma once

#include "gdi_object.h"
#include "vcl/graphics.h"

namespace vcl::win32 {

// A GDI font for the stored description: its family, height (in 96-dpi pixels, scaled to dpi),
// charset and style. GDI substitutes a similar face where the family is missing.
GdiObject<HFONT> CreateGdiFont(const TFont& font, int dpi);

} // namespace vcl::win32
