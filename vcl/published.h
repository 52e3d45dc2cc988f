#pragma once

// What a form class tells the form reader about itself, in place of the reflection C++ lacks:
// its class name, its published component fields and its published event handlers. A form
// class lists them once, in one table beside the class:
//
//   const vcl::TPublishedTable TForm1::Published{
//       "TForm1",
//       {vcl::Field("Add", &TForm1::Add), ...},
//       {vcl::Handler("AddClick", &TForm1::AddClick), ...}};

#include "vcl/component.h"

#include <functional>
#include <vector>

namespace vcl {

class TForm;

struct TPublishedField {
  String Name;
  // Stores the component in the field; false when it is not of the field's class.
  std::function<bool(TForm& form, TComponent& component)> Bind;
};

struct TPublishedHandler {
  String Name;
  // The handler bound to this form, ready to be an event's value.
  std::function<TNotifyEvent(TForm& form)> Bind;
};

struct TPublishedTable {
  String ClassName;
  std::vector<TPublishedField> Fields;
  std::vector<TPublishedHandler> Handlers;

  const TPublishedField* FindField(const String& name) const noexcept;
  const TPublishedHandler* FindHandler(const String& name) const noexcept;
};

template <class TFormClass, class TComponentClass>
TPublishedField Field(const String& name, TComponentClass* TFormClass::*field) {
  return {name, [field](TForm& form, TComponent& component) {
            auto* typed = dynamic_cast<TComponentClass*>(&component);
            if (!typed) {
              return false;
            }
            static_cast<TFormClass&>(form).*field = typed;
            return true;
          }};
}

template <class TFormClass>
TPublishedHandler Handler(const String& name, void (TFormClass::*method)(TObject* Sender)) {
  return {name, [method](TForm& form) -> TNotifyEvent {
            auto* target = &static_cast<TFormClass&>(form);
            return [target, method](TObject* Sender) { (target->*method)(Sender); };
          }};
}

} // namespace vcl
