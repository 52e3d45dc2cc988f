#pragma once

#include "vcl/component.h"
#include "vcl/unicode_string.h"

#include <cstdint>
#include <functional>

namespace vcl {

// A colour as 0x00BBGGRR, or one of the window system's colours (system flag in the top byte),
// or clDefault: whatever the native control uses by default.
using TColor = std::uint32_t;

inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clFuchsia = 0x00FF00FF;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clBtnFace = clSystemColor | 15;

constexpr bool IsSystemColor(TColor color) {
  return (color & clSystemColor) == clSystemColor;
}
// The index of a system colour, as the window system numbers them.
constexpr int SystemColorIndex(TColor color) {
  return static_cast<int>(color & 0xFF);
}
constexpr int RedOf(TColor color) {
  return static_cast<int>(color & 0xFF);
}
constexpr int GreenOf(TColor color) {
  return static_cast<int>((color >> 8) & 0xFF);
}
constexpr int BlueOf(TColor color) {
  return static_cast<int>((color >> 16) & 0xFF);
}

// Character sets, numbered as the window system numbers them.
using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset OEM_CHARSET = 255;

// A set of font styles, one bit each.
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// A font as the form stores it. A negative Height is the character height in pixels without
// internal leading (at 96 dpi); a positive one is the cell height. OnChange tells the control
// that uses the font to pass it on to its native twin.
class TFont : public TObject {
public:
  const String& Name() const noexcept { return Name_; }
  int Height() const noexcept { return Height_; }
  TColor Color() const noexcept { return Color_; }
  TFontCharset Charset() const noexcept { return Charset_; }
  TFontStyles Style() const noexcept { return Style_; }

  void SetName(const String& name);
  void SetHeight(int height);
  void SetColor(TColor color);
  void SetCharset(TFontCharset charset);
  void SetStyle(TFontStyles style);

  std::function<void()> OnChange;

  static const PropertyTable Properties;

private:
  void Changed();

  String Name_ = "MS Sans Serif";
  int Height_ = -11;
  TColor Color_ = clWindowText;
  TFontCharset Charset_ = DEFAULT_CHARSET;
  TFontStyles Style_ = 0;
};

} // namespace vcl
