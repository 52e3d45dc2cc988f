#include "button.h"

#include "appearance.h"
#include "text.h"
#include "vcl/button.h"
#include "vcl/event_dispatch.h"

#include <QtGui/QKeyEvent>

namespace vcl::qt {

PushButton::PushButton(QWidget* parent, TButton& button) : QPushButton(parent), Button_(button) {
  setObjectName(ToQString(button.Name()));
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { DispatchClick(Button_); });
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

ButtonTwin::ButtonTwin(QWidget* parent, TButton& button)
    : Widget_(new PushButton(parent, button)) {}

ButtonTwin::~ButtonTwin() {
  delete Widget_;
}

void ButtonTwin::SetBounds(const backend::Bounds& bounds) {
  Widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void ButtonTwin::SetCaption(const String& caption) {
  Widget_->setText(ToQString(caption));
}

void ButtonTwin::SetFont(const TFont& font) {
  ApplyFont(*Widget_, font, QPalette::ButtonText);
}

void ButtonTwin::SetColor(TColor color) {
  ApplyColor(*Widget_, QPalette::Button, color);
}

} // namespace vcl::qt

namespace vcl::backend {

std::unique_ptr<NativeControl> CreateButton(NativeWindow& parent, TButton& button) {
  return std::make_unique<qt::ButtonTwin>(qt::WidgetOf(parent), button);
}

} // namespace vcl::backend
