#include "vcl/class_registry.h"

namespace vcl {

namespace {

// Registered classes, newest first. Constant-initialised, so it is there before any
// registration runs.
const ClassRegistration* Registered = nullptr;

} // namespace

ClassRegistration::ClassRegistration(const ComponentClass& componentClass) noexcept
    : Class_(componentClass), Next_(Registered) {
  Registered = this;
}

const ComponentClass* FindComponentClass(std::string_view name) noexcept {
  for (const ClassRegistration* registration = Registered; registration;
       registration = registration->Next_) {
    if (registration->Class_.Name == name) {
      return &registration->Class_;
    }
  }
  return nullptr;
}

} // namespace vcl
