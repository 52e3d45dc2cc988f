#pragma once

#include "vcl/control.h"

namespace vcl {

// A push button. A press (mouse, Space or Enter) calls OnClick; with no handler it does nothing.
class TButton : public TControl {
public:
  using TControl::TControl;

  // Runs OnClick with this button as the sender.
  void Click();

  TNotifyEvent OnClick;

protected:
  std::unique_ptr<backend::NativeControl> CreateNative() override;
};

} // namespace vcl
