#include "vcl/graphics.h"

#include "vcl/property_table.h"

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

namespace {

using form_reader::Value;

// clang-format off
const Property FontOwn[] = {
    {"Name", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetName(AsString(v)); }},
    {"Height", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetHeight(AsInteger(v)); }},
    {"Color", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetColor(AsColor(v)); }},
    {"Charset", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetCharset(AsCharset(v)); }},
    {"Style", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetStyle(AsFontStyles(v)); }},
};
// clang-format on

} // namespace

const PropertyTable TFont::Properties{"TFont", nullptr, FontOwn};

void TFont::Changed() {
  if (OnChange) {
    OnChange();
  }
}

} // namespace vcl
