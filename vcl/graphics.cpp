#include "vcl/graphics.h"

namespace vcl {

void TFont::SetName(const String& name) {
  Name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  Height_ = height;
  Changed();
}

void TFont::SetColor(TColor color) {
  Color_ = color;
  Changed();
}

void TFont::SetCharset(TFontCharset charset) {
  Charset_ = charset;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  Style_ = style;
  Changed();
}

void TFont::Changed() {
  if (OnChange) {
    OnChange();
  }
}

} // namespace vcl
