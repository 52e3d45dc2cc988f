#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/form_reader/form_tree.h"
#include "vcl/form_reader/property_table.h"
#include "vcl/memo.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace vcl::form_reader {

bool SameText(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

const Property* PropertyTable::Find(std::string_view name) const noexcept {
  for (const PropertyTable* table = this; table; table = table->Base) {
    for (const Property& property : table->Own) {
      if (SameText(property.Name, name)) {
        return &property;
      }
    }
  }
  return nullptr;
}

namespace {

struct NamedConstant {
  std::string_view Name;
  std::uint32_t Value;
};

constexpr NamedConstant Colors[] = {
    {"clBlack", clBlack},           {"clWhite", clWhite},   {"clFuchsia", clFuchsia},
    {"clWindowText", clWindowText}, {"clWindow", clWindow}, {"clBtnFace", clBtnFace},
    {"clDefault", clDefault},
};

constexpr NamedConstant Charsets[] = {
    {"ANSI_CHARSET", ANSI_CHARSET},
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"SYMBOL_CHARSET", SYMBOL_CHARSET},
    {"OEM_CHARSET", OEM_CHARSET},
};

constexpr NamedConstant FontStyles[] = {
    {"fsBold", fsBold},
    {"fsItalic", fsItalic},
    {"fsUnderline", fsUnderline},
    {"fsStrikeOut", fsStrikeOut},
};

const char* KindName(ValueKind kind) {
  switch (kind) {
  case ValueKind::Integer:
    return "an integer";
  case ValueKind::String:
    return "a string";
  case ValueKind::Identifier:
    return "an identifier";
  case ValueKind::Set:
    return "a set";
  case ValueKind::List:
    return "a list";
  }
  return "a value";
}

void ExpectKind(const Value& value, ValueKind kind) {
  if (value.Kind != kind) {
    throw BadValue{std::string("expected ") + KindName(kind) + ", found " + KindName(value.Kind)};
  }
}

std::uint32_t Lookup(std::span<const NamedConstant> constants, const String& name,
                     const char* what) {
  for (const NamedConstant& constant : constants) {
    if (SameText(constant.Name, name.Utf8())) {
      return constant.Value;
    }
  }
  throw BadValue{"unknown " + std::string(what) + " " + name.Utf8()};
}

int AsInteger(const Value& value) {
  ExpectKind(value, ValueKind::Integer);
  return value.Integer;
}

String AsString(const Value& value) {
  ExpectKind(value, ValueKind::String);
  return value.Text;
}

bool AsBoolean(const Value& value) {
  ExpectKind(value, ValueKind::Identifier);
  if (SameText(value.Text.Utf8(), "True")) {
    return true;
  }
  if (SameText(value.Text.Utf8(), "False")) {
    return false;
  }
  throw BadValue{"expected True or False, found " + value.Text.Utf8()};
}

TColor AsColor(const Value& value) {
  if (value.Kind == ValueKind::Integer) {
    if (value.Integer < 0 || value.Integer > 0xFFFFFF) {
      throw BadValue{"colour " + std::to_string(value.Integer) + " is not an RGB value"};
    }
    return static_cast<TColor>(value.Integer);
  }
  ExpectKind(value, ValueKind::Identifier);
  return Lookup(Colors, value.Text, "colour");
}

TFontCharset AsCharset(const Value& value) {
  if (value.Kind == ValueKind::Integer) {
    if (value.Integer < 0 || value.Integer > 255) {
      throw BadValue{"character set " + std::to_string(value.Integer) + " is outside 0 to 255"};
    }
    return static_cast<TFontCharset>(value.Integer);
  }
  ExpectKind(value, ValueKind::Identifier);
  return static_cast<TFontCharset>(Lookup(Charsets, value.Text, "character set"));
}

TFontStyles AsFontStyles(const Value& value) {
  ExpectKind(value, ValueKind::Set);
  TFontStyles styles = 0;
  for (const String& member : value.Members) {
    styles = static_cast<TFontStyles>(styles | Lookup(FontStyles, member, "font style"));
  }
  return styles;
}

std::vector<String> AsStrings(const Value& value) {
  ExpectKind(value, ValueKind::List);
  std::vector<String> lines;
  for (const Value& item : value.Items) {
    lines.push_back(AsString(item));
  }
  return lines;
}

template <class T>
T& As(TObject& target) {
  return static_cast<T&>(target);
}

// clang-format off
const Property FontOwn[] = {
    {"Name", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetName(AsString(v)); }},
    {"Height", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetHeight(AsInteger(v)); }},
    {"Color", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetColor(AsColor(v)); }},
    {"Charset", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetCharset(AsCharset(v)); }},
    {"Style", PropertyKind::Value, [](TObject& t, const Value& v) { As<TFont>(t).SetStyle(AsFontStyles(v)); }},
};
const PropertyTable FontProperties{"TFont", nullptr, FontOwn};

const Property StringsOwn[] = {
    {"Strings", PropertyKind::Value, [](TObject& t, const Value& v) { As<TStrings>(t).SetStrings(AsStrings(v)); }},
};
const PropertyTable StringsProperties{"TStrings", nullptr, StringsOwn};

const Property ControlOwn[] = {
    {"Left", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetLeft(AsInteger(v)); }},
    {"Top", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetTop(AsInteger(v)); }},
    {"Width", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetWidth(AsInteger(v)); }},
    {"Height", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetHeight(AsInteger(v)); }},
    {"Color", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetColor(AsColor(v)); }},
    {"ParentFont", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetParentFont(AsBoolean(v)); }},
    {"TabOrder", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetTabOrder(AsInteger(v)); }},
    {"Font", PropertyKind::Object, nullptr, [](TObject& t) -> TObject& { return *As<TControl>(t).Font(); }, &FontProperties},
};
const PropertyTable ControlProperties{"TControl", nullptr, ControlOwn};

const Property ButtonOwn[] = {
    {"Caption", PropertyKind::Value, [](TObject& t, const Value& v) { As<TButton>(t).SetCaption(AsString(v)); }},
    {"OnClick", PropertyKind::Event, nullptr, nullptr, nullptr, [](TObject& t) -> TNotifyEvent& { return As<TButton>(t).OnClick; }},
};
const PropertyTable ButtonProperties{"TButton", &ControlProperties, ButtonOwn};

const Property MemoOwn[] = {
    {"Lines", PropertyKind::Object, nullptr, [](TObject& t) -> TObject& { return *As<TMemo>(t).Lines; }, &StringsProperties},
};
const PropertyTable MemoProperties{"TMemo", &ControlProperties, MemoOwn};

const Property FormOwn[] = {
    {"Caption", PropertyKind::Value, [](TObject& t, const Value& v) { As<TForm>(t).SetCaption(AsString(v)); }},
    {"PixelsPerInch", PropertyKind::Value, [](TObject& t, const Value& v) { As<TForm>(t).SetPixelsPerInch(AsInteger(v)); }},
    {"TextHeight", PropertyKind::Value, [](TObject& t, const Value& v) { As<TForm>(t).SetTextHeight(AsInteger(v)); }},
};

const ComponentClass ComponentClasses[] = {
    {"TButton", [](TComponent* owner) -> TControl* { return new TButton(owner); }, &ButtonProperties},
    {"TMemo", [](TComponent* owner) -> TControl* { return new TMemo(owner); }, &MemoProperties},
};
// clang-format on

} // namespace

const PropertyTable FormProperties{"TForm", &ControlProperties, FormOwn};

const ComponentClass* FindComponentClass(std::string_view name) noexcept {
  for (const ComponentClass& componentClass : ComponentClasses) {
    if (componentClass.Name == name) {
      return &componentClass;
    }
  }
  return nullptr;
}

} // namespace vcl::form_reader
