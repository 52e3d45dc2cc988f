#include "font.h"

#include "dpi.h"
#include "text_conversion.h"
#include "vcl/exception.h"

#include <cwchar>

namespace vcl::win32 {

GdiObject<HFONT> CreateGdiFont(const TFont& font, int dpi) {
  LOGFONTW description{};
  description.lfHeight = ScaleFrom96(font.Height(), dpi);
  description.lfWeight = (font.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
  description.lfItalic = (font.Style() & fsItalic) ? TRUE : FALSE;
  description.lfUnderline = (font.Style() & fsUnderline) ? TRUE : FALSE;
  description.lfStrikeOut = (font.Style() & fsStrikeOut) ? TRUE : FALSE;
  description.lfCharSet = font.Charset();
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring name = ToWide(font.Name().Utf8());
  wcsncpy(description.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  HFONT handle = CreateFontIndirectW(&description);
  if (!handle) {
    throw EPlatformError("Windows could not create the font " + font.Name());
  }
  return GdiObject<HFONT>(handle);
}

} // namespace vcl::win32
