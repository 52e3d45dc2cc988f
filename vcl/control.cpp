#include "vcl/control.h"

#include "vcl/exception.h"
#include "vcl/property_table.h"

namespace vcl {

namespace {

using form_reader::Value;

// clang-format off
const Property ControlOwn[] = {
    {"Left", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetLeft(AsInteger(v)); }},
    {"Top", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetTop(AsInteger(v)); }},
    {"Width", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetWidth(AsInteger(v)); }},
    {"Height", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetHeight(AsInteger(v)); }},
    {"Color", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetColor(AsColor(v)); }},
    {"ParentFont", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetParentFont(AsBoolean(v)); }},
    {"TabOrder", PropertyKind::Value, [](TObject& t, const Value& v) { As<TControl>(t).SetTabOrder(AsInteger(v)); }},
    {"Font", PropertyKind::Object, nullptr, [](TObject& t) -> TObject& { return *As<TControl>(t).Font(); }, &TFont::Properties},
};
// clang-format on

} // namespace

const PropertyTable TControl::Properties{"TControl", nullptr, ControlOwn};

TControl::TControl(TComponent* Owner) : TComponent(Owner) {
  Font_.OnChange = [this] {
    ParentFont_ = false; // a font set on the control is its own from then on
    FontChanged();
  };
}

void TControl::SetLeft(int left) {
  Bounds_.Left = left;
  BoundsChanged();
}

void TControl::SetTop(int top) {
  Bounds_.Top = top;
  BoundsChanged();
}

void TControl::SetWidth(int width) {
  Bounds_.Width = width;
  BoundsChanged();
}

void TControl::SetHeight(int height) {
  Bounds_.Height = height;
  BoundsChanged();
}

void TControl::BoundsChanged() {
  if (Native_) {
    Native_->SetBounds(Bounds_);
  }
}

void TControl::SetCaption(const String& caption) {
  Caption_ = caption;
  if (Native_) {
    Native_->SetCaption(Caption_);
  }
}

const TFont& TControl::UsedFont() const noexcept {
  return ParentFont_ && Parent_ ? Parent_->UsedFont() : Font_;
}

void TControl::SetParentFont(bool parentFont) {
  ParentFont_ = parentFont;
  FontChanged();
}

void TControl::FontChanged() {
  if (Native_) {
    Native_->SetFont(UsedFont());
  }
}

void TControl::SetColor(TColor color) {
  Color_ = color;
  if (Native_) {
    Native_->SetColor(Color_);
  }
}

void TControl::SetTabOrder(int tabOrder) {
  TabOrder_ = tabOrder;
  if (Parent_) {
    Parent_->ChildTabOrderChanged();
  }
}

namespace {

// value * multiplier / divisor, rounded half away from zero.
int Scale(int value, int multiplier, int divisor) {
  const long long product = static_cast<long long>(value) * multiplier;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

} // namespace

void TControl::ScaleBy(int multiplier, int divisor) {
  Bounds_ = {Scale(Bounds_.Left, multiplier, divisor), Scale(Bounds_.Top, multiplier, divisor),
             Scale(Bounds_.Width, multiplier, divisor), Scale(Bounds_.Height, multiplier, divisor)};
  BoundsChanged();
  // The font shown is the control's own (a form has no parent to take one from): scaled too,
  // and what the control says of ParentFont stays as it was.
  if (&UsedFont() == &Font_) {
    const bool parentFont = ParentFont_;
    Font_.SetHeight(Scale(Font_.Height(), multiplier, divisor));
    ParentFont_ = parentFont;
  }
}

backend::NativeWindow& TControl::ParentWindow() const {
  backend::NativeWindow* window = Parent_ ? Parent_->NativeWindow() : nullptr;
  if (!window) {
    throw EPlatformError("Control " + Name() + " has no parent window to be shown on");
  }
  return *window;
}

void TControl::CreateHandle() {
  Native_ = CreateNative();
  Native_->SetBounds(Bounds_);
  Native_->SetCaption(Caption_);
  Native_->SetFont(UsedFont());
  Native_->SetColor(Color_);
}

} // namespace vcl
