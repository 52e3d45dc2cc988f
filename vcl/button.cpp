#include "vcl/button.h"

#include "vcl/property_table.h"

namespace vcl {

namespace {

using form_reader::Value;

// clang-format off
const Property ButtonOwn[] = {
    {"Caption", PropertyKind::Value, [](TObject& t, const Value& v) { As<TButton>(t).SetCaption(AsString(v)); }},
    {"OnClick", PropertyKind::Event, nullptr, nullptr, nullptr, [](TObject& t) -> TNotifyEvent& { return As<TButton>(t).OnClick; }},
};
// clang-format on

} // namespace

const PropertyTable TButton::Properties{"TButton", &TControl::Properties, ButtonOwn};
const ComponentClass TButton::Class{
    "TButton", [](TComponent* owner) -> TControl* { return new TButton(owner); },
    &TButton::Properties};

void TButton::Click() {
  if (OnClick) {
    OnClick(this);
  }
}

std::unique_ptr<backend::NativeControl> TButton::CreateNative() {
  return backend::CreateButton(ParentWindow(), *this);
}

} // namespace vcl
