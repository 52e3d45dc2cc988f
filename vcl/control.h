#pragma once

#include "vcl/backend.h"
#include "vcl/component.h"
#include "vcl/graphics.h"

#include <memory>

namespace vcl {

// A visible control. Its properties live here; once the native twin exists (CreateHandle),
// every change is passed on to it.
class TControl : public TComponent {
public:
  explicit TControl(TComponent* Owner);

  int Left() const noexcept { return Bounds_.Left; }
  int Top() const noexcept { return Bounds_.Top; }
  int Width() const noexcept { return Bounds_.Width; }
  int Height() const noexcept { return Bounds_.Height; }
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  const String& Caption() const noexcept { return Caption_; }
  void SetCaption(const String& caption);

  // The control's own font; changes to it reach the screen. With ParentFont set, the control
  // shows its parent's font instead.
  TFont* Font() noexcept { return &Font_; }
  const TFont& UsedFont() const noexcept;
  bool ParentFont() const noexcept { return ParentFont_; }
  void SetParentFont(bool parentFont);

  TColor Color() const noexcept { return Color_; }
  void SetColor(TColor color);

  // Place in the parent's keyboard focus order, 0 first.
  int TabOrder() const noexcept { return TabOrder_; }
  void SetTabOrder(int tabOrder);

  TControl* Parent() const noexcept { return Parent_; }
  void SetParent(TControl* parent) noexcept { Parent_ = parent; }

  bool HandleAllocated() const noexcept { return Native_ != nullptr; }
  // The native twin, or null before CreateHandle.
  backend::NativeControl* Native() const noexcept { return Native_.get(); }
  // Multiplies the bounds, and the height of the font if it is the control's own, by multiplier /
  // divisor, rounded to the nearest pixel: a layout recorded at one resolution made fit for
  // another.
  virtual void ScaleBy(int multiplier, int divisor);

  // Creates the native twin and hands it every property.
  virtual void CreateHandle();
  // The native window this control's children are shown in, once it exists: a form's own
  // window. Null for a control that holds no others.
  virtual backend::NativeWindow* NativeWindow() const noexcept { return nullptr; }

  static const PropertyTable Properties;

protected:
  virtual std::unique_ptr<backend::NativeControl> CreateNative() = 0;
  // Passes the font on to the native twin; a parent also tells its children that follow it.
  virtual void FontChanged();
  // The window of the parent, for the native twin to be created in. Throws EPlatformError
  // when the control has no parent with a window.
  backend::NativeWindow& ParentWindow() const;

private:
  void BoundsChanged();
  // A child's place in the tab order changed; a form passes the order on to its window.
  virtual void ChildTabOrderChanged() {}

  std::unique_ptr<backend::NativeControl> Native_;
  TControl* Parent_ = nullptr;
  backend::Bounds Bounds_{0, 0, 0, 0};
  String Caption_;
  TFont Font_;
  bool ParentFont_ = true;
  TColor Color_ = clDefault;
  int TabOrder_ = 0;
};

} // namespace vcl
