#include "native_widget.h"

namespace vcl::qt {

QWidget* WidgetOf(const backend::NativeControl& control) noexcept {
  const auto* native = dynamic_cast<const NativeWidget*>(&control);
  return native ? native->Widget() : nullptr;
}

} // namespace vcl::qt
