#pragma once

// Each class's own table of the properties a form description may set: name -> setter, or
// name -> sub-object with a table of its own (Font, Lines), or name -> event. Tables chain to
// their base class's table.

#include "vcl/component.h"
#include "vcl/form_reader/form_tree.h"
#include "vcl/graphics.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// A value a property cannot take; the loader adds the line, object and property.
struct BadValue {
  std::string What;
};

struct PropertyTable;

enum class PropertyKind { Value, Object, Event };

struct Property {
  std::string_view Name;
  PropertyKind Kind;
  // PropertyKind::Value: throws BadValue.
  void (*SetValue)(TObject& target, const form_reader::Value& value) = nullptr;
  // PropertyKind::Object: the sub-object and its table.
  TObject& (*GetObject)(TObject& target) = nullptr;
  const PropertyTable* ObjectTable = nullptr;
  // PropertyKind::Event: the event to bind to a published handler.
  TNotifyEvent& (*GetEvent)(TObject& target) = nullptr;
};

struct PropertyTable {
  std::string_view ClassName;
  const PropertyTable* Base;
  std::span<const Property> Own;

  // The property of this name here or in a base table (case does not matter), or null.
  const Property* Find(std::string_view name) const noexcept;
};

// A description's values as properties take them. Each throws BadValue, saying what it
// expected and what it found, when the value is of another kind or out of range.
int AsInteger(const form_reader::Value& value);
int AsPositiveInteger(const form_reader::Value& value);
String AsString(const form_reader::Value& value);
bool AsBoolean(const form_reader::Value& value);
TColor AsColor(const form_reader::Value& value);
TFontCharset AsCharset(const form_reader::Value& value);
TFontStyles AsFontStyles(const form_reader::Value& value);
std::vector<String> AsStrings(const form_reader::Value& value);

// The object a table's row was found for, as the class the table belongs to.
template <class T>
T& As(TObject& target) {
  return static_cast<T&>(target);
}

} // namespace vcl
