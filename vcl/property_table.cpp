#include "vcl/property_table.h"

#include <cstdint>
#include <initializer_list>

namespace vcl {

using form_reader::Value;
using form_reader::ValueKind;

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

// Throws BadValue with the message put together from its parts: made here, once, so the
// setters that read a description hold none of their messages' making.
[[noreturn]] void Refuse(std::initializer_list<std::string_view> what) {
  throw BadValue{form_reader::Joined(what)};
}

void ExpectKind(const Value& value, ValueKind kind) {
  if (value.Kind != kind) {
    Refuse({"expected ", KindName(kind), ", found ", KindName(value.Kind)});
  }
}

std::uint32_t Lookup(std::span<const NamedConstant> constants, const String& name,
                     const char* what) {
  for (const NamedConstant& constant : constants) {
    if (SameText(constant.Name, name.Utf8())) {
      return constant.Value;
    }
  }
  Refuse({"unknown ", what, " ", name.Utf8()});
}

} // namespace

int AsInteger(const Value& value) {
  ExpectKind(value, ValueKind::Integer);
  return value.Integer;
}

int AsPositiveInteger(const Value& value) {
  const int integer = AsInteger(value);
  if (integer <= 0) {
    Refuse({"expected a positive integer, found ", std::to_string(integer)});
  }
  return integer;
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
  Refuse({"expected True or False, found ", value.Text.Utf8()});
}

TColor AsColor(const Value& value) {
  if (value.Kind == ValueKind::Integer) {
    if (value.Integer < 0 || value.Integer > 0xFFFFFF) {
      Refuse({"colour ", std::to_string(value.Integer), " is not an RGB value"});
    }
    return static_cast<TColor>(value.Integer);
  }
  ExpectKind(value, ValueKind::Identifier);
  return Lookup(Colors, value.Text, "colour");
}

TFontCharset AsCharset(const Value& value) {
  if (value.Kind == ValueKind::Integer) {
    if (value.Integer < 0 || value.Integer > 255) {
      Refuse({"character set ", std::to_string(value.Integer), " is outside 0 to 255"});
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

} // namespace vcl
