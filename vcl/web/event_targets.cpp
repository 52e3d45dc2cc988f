// The controls that take the page's events, by handle, and the delivery of each event to its
// control.

#include "element.h"

#include <unordered_map>

namespace vcl::web {

namespace {

std::unordered_map<int, EventTarget*>& Targets() {
  static std::unordered_map<int, EventTarget*> targets;
  return targets;
}

} // namespace

void Listen(int handle, EventTarget& target) {
  Targets()[handle] = &target;
}

void StopListening(int handle) noexcept {
  Targets().erase(handle);
}

void Deliver(const PageEvent& event) noexcept {
  const auto found = Targets().find(event.Handle);
  if (found != Targets().end()) {
    found->second->OnPageEvent(event.Kind);
  }
}

int HandleOf(const backend::NativeControl& control) noexcept {
  const auto* element = dynamic_cast<const ElementHandle*>(&control);
  return element ? element->Handle() : 0;
}

} // namespace vcl::web
