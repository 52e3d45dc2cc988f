#pragma once

// Each class's own table of the properties a form description may set: name -> setter, or
// name -> sub-object with a table of its own (Font, Lines), or name -> event. Tables chain to
// their base class's table.

#include "vcl/component.h"
#include "vcl/control.h"

#include <span>
#include <string>
#include <string_view>

namespace vcl::form_reader {

struct Value;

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
  void (*SetValue)(TObject& target, const Value& value) = nullptr;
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

// A class a form description may create, by its registered name.
struct ComponentClass {
  std::string_view Name;
  TControl* (*Create)(TComponent* Owner);
  const PropertyTable* Properties;
};

// The registered component class of this name, or null.
const ComponentClass* FindComponentClass(std::string_view name) noexcept;

// The properties of a form itself.
extern const PropertyTable FormProperties;

// Library vocabulary (property names, keywords, constants) ignores case.
bool SameText(std::string_view a, std::string_view b) noexcept;

} // namespace vcl::form_reader
