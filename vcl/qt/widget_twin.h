#pragma once

// What every Qt twin of a control shares: the widget it drives.

#include "vcl/backend.h"

class QWidget;

namespace vcl::qt {

class WidgetTwin {
public:
  // Null once the widget is gone (its window destroyed it first).
  virtual QWidget* Widget() const noexcept = 0;

protected:
  ~WidgetTwin() = default;
};

// The widget behind a twin created by this back end.
QWidget* WidgetOf(const backend::NativeControl& control) noexcept;

} // namespace vcl::qt
