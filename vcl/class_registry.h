#pragma once

// The component classes a form description may create, known to the loader by name. Each
// class registers itself in its own header, so a program that uses a class (includes its
// header) can create it from a description, and the loader holds no list of the controls
// there are.

#include <string_view>

namespace vcl {

class TComponent;
class TControl;
struct PropertyTable;

// A class a form description may create, by its registered name.
struct ComponentClass {
  std::string_view Name;
  TControl* (*Create)(TComponent* Owner);
  const PropertyTable* Properties;
};

// Registers a component class: one inline variable of this type beside the class, whose
// initialisation (once, before main) makes the class known by name.
class ClassRegistration {
public:
  explicit ClassRegistration(const ComponentClass& componentClass) noexcept;
  ClassRegistration(const ClassRegistration&) = delete;
  ClassRegistration& operator=(const ClassRegistration&) = delete;

private:
  friend const ComponentClass* FindComponentClass(std::string_view name) noexcept;

  const ComponentClass& Class_;
  const ClassRegistration* Next_;
};

// The registered component class of this name, or null.
const ComponentClass* FindComponentClass(std::string_view name) noexcept;

} // namespace vcl
