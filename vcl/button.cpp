#include "vcl/button.h"

#include "vcl/form.h"

namespace vcl {

void TButton::Click() {
  if (OnClick) {
    OnClick(this);
  }
}

std::unique_ptr<backend::NativeControl> TButton::CreateNative() {
  return backend::CreateButton(ParentWindow(*this), *this);
}

} // namespace vcl
