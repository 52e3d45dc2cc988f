#include "vcl/button.h"

#include "color.h"
#include "font.h"
#include "native_widget.h"
#include "text_conversion.h"
#include "vcl/event_dispatch.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

namespace vcl::qt {

namespace {

// A push button that reports its presses to the core. Qt's buttons take Space; Enter on a
// focused button presses it too, as users of the other build expect.
class PushButton : public QPushButton {
public:
  PushButton(QWidget* parent, TButton& button) : QPushButton(parent), Button_(button) {
    setObjectName(ToQString(button.Name()));
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { DispatchClick(Button_); });
  }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!event->isAutoRepeat() &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }

private:
  TButton& Button_;
};

class Button : public backend::NativeControl, public NativeWidget {
public:
  Button(QWidget* parent, TButton& button) : Widget_(new PushButton(parent, button)) {}
  ~Button() override { delete Widget_; }

  QWidget* Widget() const noexcept override { return Widget_; }
  void SetBounds(const backend::Bounds& bounds) override {
    Widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  }
  void SetCaption(const String& caption) override { Widget_->setText(ToQString(caption)); }
  void SetFont(const TFont& font) override { ApplyFont(*Widget_, font, QPalette::ButtonText); }
  void SetColor(TColor color) override { ApplyColor(*Widget_, QPalette::Button, color); }

private:
  // The window owns the widget and may destroy it before this object goes.
  QPointer<PushButton> Widget_;
};

} // namespace

} // namespace vcl::qt

namespace vcl::backend {

std::unique_ptr<NativeControl> CreateButton(NativeWindow& parent, TButton& button) {
  return std::make_unique<qt::Button>(qt::WidgetOf(parent), button);
}

} // namespace vcl::backend
