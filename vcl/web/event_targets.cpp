// The controls that take the page's events, by handle, and the delivery of each event to its
// control.

#include "element.h"

#include <vector>

namespace vcl::web {

namespace {

// Indexed by handle: the page numbers its elements from 1 up and never hands a number out
// twice (window_system.js), so the table stays as long as the page's own.
std::vector<EventTarget*>& Targets() {
  static std::vector<EventTarget*> targets;
  return targets;
}

} // namespace

void Listen(int handle, EventTarget& target) {
  std::vector<EventTarget*>& targets = Targets();
  const auto at = static_cast<std::size_t>(handle);
  if (at >= targets.size()) {
    targets.resize(at + 1);
  }
  targets[at] = &target;
}

void StopListening(int handle) noexcept {
  std::vector<EventTarget*>& targets = Targets();
  if (static_cast<std::size_t>(handle) < targets.size()) {
    targets[static_cast<std::size_t>(handle)] = nullptr;
  }
}

void Deliver(const PageEvent& event) noexcept {
  const std::vector<EventTarget*>& targets = Targets();
  const auto at = static_cast<std::size_t>(event.Handle);
  if (at < targets.size() && targets[at]) {
    targets[at]->OnPageEvent(event.Kind);
  }
}

int HandleOf(const backend::NativeControl& control) noexcept {
  const auto* element = dynamic_cast<const ElementHandle*>(&control);
  return element ? element->Handle() : 0;
}

} // namespace vcl::web
