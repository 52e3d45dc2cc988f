#include "color.h"

#include "vcl/exception.h"

namespace vcl::win32 {

COLORREF ToColorRef(TColor color) noexcept {
  if (IsSystemColor(color)) {
    return GetSysColor(SystemColorIndex(color));
  }
  return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

GdiObject<HBRUSH> CreateColorBrush(TColor color) {
  if (color == clDefault) {
    return {};
  }
  HBRUSH brush = CreateSolidBrush(ToColorRef(color));
  if (!brush) {
    throw EPlatformError("Windows could not create a brush for a control's colour");
  }
  return GdiObject<HBRUSH>(brush);
}

} // namespace vcl::win32
