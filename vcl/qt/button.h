#pragma once

#include "widget_twin.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

namespace vcl::qt {

// A push button that reports its presses to the core. Qt's buttons take Space; Enter on a
// focused button presses it too, as users of the other build expect.
class PushButton : public QPushButton {
public:
  PushButton(QWidget* parent, TButton& button);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  TButton& Button_;
};

class ButtonTwin : public backend::NativeControl, public WidgetTwin {
public:
  ButtonTwin(QWidget* parent, TButton& button);
  ~ButtonTwin() override;

  QWidget* Widget() const noexcept override { return Widget_; }
  void SetBounds(const backend::Bounds& bounds) override;
  void SetCaption(const String& caption) override;
  void SetFont(const TFont& font) override;
  void SetColor(TColor color) override;

private:
  // The window owns the widget and may destroy it before this twin goes.
  QPointer<PushButton> Widget_;
};

} // namespace vcl::qt
