#pragma once

// What every native control of this back end shares: the widget it drives.

#include "vcl/backend.h"

class QWidget;

namespace vcl::qt {

class NativeWidget {
public:
  // Null once the widget is gone (its window destroyed it first).
  virtual QWidget* Widget() const noexcept = 0;

protected:
  ~NativeWidget() = default;
};

// The widget behind a native control created by this back end.
QWidget* WidgetOf(const backend::NativeControl& control) noexcept;

} // namespace vcl::qt
