#pragma once

#include "vcl/class_registry.h"
#include "vcl/control.h"

namespace vcl {

// A push button. A press (mouse, Space or Enter) calls OnClick; with no handler it does nothing.
class TButton : public TControl {
public:
  using TControl::TControl;

  // Runs OnClick with this button as the sender.
  void Click();

  TNotifyEvent OnClick;

  static const PropertyTable Properties;
  static const ComponentClass Class;

protected:
  std::unique_ptr<backend::NativeControl> CreateNative() override;
};

// A program that uses buttons can create them from its form descriptions.
inline const ClassRegistration ButtonRegistration{TButton::Class};

} // namespace vcl
