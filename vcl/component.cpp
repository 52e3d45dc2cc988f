#include "vcl/component.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* Owner) : Owner_(Owner) {
  if (Owner_) {
    Owner_->Components_.push_back(this);
  }
}

TComponent::~TComponent() {
  DestroyComponents();
  if (Owner_) {
    auto& siblings = Owner_->Components_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
}

void TComponent::DestroyComponents() noexcept {
  while (!Components_.empty()) {
    delete Components_.back(); // its destructor takes it off the list
  }
}

TComponent* TComponent::FindComponent(const String& name) const noexcept {
  for (TComponent* component : Components_) {
    if (component->Name() == name) {
      return component;
    }
  }
  return nullptr;
}

} // namespace vcl
