#include "widget_twin.h"

namespace vcl::qt {

QWidget* WidgetOf(const backend::NativeControl& control) noexcept {
  const auto* twin = dynamic_cast<const WidgetTwin*>(&control);
  return twin ? twin->Widget() : nullptr;
}

} // namespace vcl::qt
