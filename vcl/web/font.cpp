#include "font.h"

#include "color.h"
#include "window_system.h"

namespace vcl::web {

void ApplyFont(int handle, const TFont& font) {
  const TFontStyles style = font.Style();
  xlist_set_font(handle, font.Name().c_str(), font.Height(), PageColor(font.Color()),
                 (style & fsBold) != 0, (style & fsItalic) != 0, (style & fsUnderline) != 0,
                 (style & fsStrikeOut) != 0);
}

} // namespace vcl::web
