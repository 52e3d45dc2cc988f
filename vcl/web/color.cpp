#include "color.h"

#include "window_system.h"

namespace vcl::web {

int PageColor(TColor color) noexcept {
  if (color == clDefault || IsSystemColor(color)) {
    return -1;
  }
  return RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color);
}

void ApplyColor(int handle, TColor color) {
  xlist_set_color(handle, PageColor(color));
}

} // namespace vcl::web
