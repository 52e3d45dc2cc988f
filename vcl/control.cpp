#include "vcl/control.h"

#include "vcl/form.h"

namespace vcl {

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
  if (auto* form = dynamic_cast<TForm*>(Parent_); form && form->HandleAllocated()) {
    form->UpdateTabOrder();
  }
}

void TControl::CreateHandle() {
  Native_ = CreateNative();
  Native_->SetBounds(Bounds_);
  Native_->SetCaption(Caption_);
  Native_->SetFont(UsedFont());
  Native_->SetColor(Color_);
}

} // namespace vcl
