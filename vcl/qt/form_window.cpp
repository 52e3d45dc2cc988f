#include "form_window.h"

#include "appearance.h"
#include "text.h"
#include "vcl/event_dispatch.h"
#include "vcl/form.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QAccessibleWidget>

namespace vcl::qt {

namespace {

// Where the window system draws no frame (a bare X server, the offscreen platform), the window
// is laid out as if it had the classic one: 4 px sides and bottom, 23 px title bar.
const QMargins ClassicFrame(4, 23, 4, 4);

// A plain top-level widget is announced to screen readers as a mere pane; a form is a window
// (a frame), which they announce by its title when it comes up.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
  auto* form = dynamic_cast<FormWidget*>(object);
  return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

} // namespace

FormWidget::FormWidget(TForm& form, FormTwin& twin) : Form_(form), Twin_(twin) {
  static bool accessibleInstalled = false;
  if (!accessibleInstalled) {
    QAccessible::installFactory(FormAccessible);
    accessibleInstalled = true;
  }
  setObjectName(ToQString(form.Name()));
}

void FormWidget::closeEvent(QCloseEvent* event) {
  // The core hides the window (and ends the run for the main form); Qt closes nothing itself.
  event->ignore();
  DispatchClose(Form_);
}

bool FormWidget::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // A window manager tells its frame only after the window is mapped, with no event of its
  // own; the first paint or activation after that is the first moment the frame is known.
  switch (event->type()) {
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::Paint:
  case QEvent::WindowActivate:
    Twin_.FrameMayHaveChanged();
    break;
  default:
    break;
  }
  return handled;
}

FormTwin::FormTwin(TForm& form) : Widget_(std::make_unique<FormWidget>(form, *this)) {}

FormTwin::~FormTwin() = default;

QMargins FormTwin::Frame() const {
  if (Widget_->isVisible()) {
    const QRect outer = Widget_->frameGeometry();
    const QRect inner = Widget_->geometry();
    const QMargins reported(inner.left() - outer.left(), inner.top() - outer.top(),
                            outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (!reported.isNull()) {
      return reported;
    }
  }
  return ClassicFrame;
}

void FormTwin::ApplyBounds() {
  AppliedFrame_ = Frame();
  Widget_->setGeometry(Bounds_.Left + AppliedFrame_.left(), Bounds_.Top + AppliedFrame_.top(),
                       Bounds_.Width - AppliedFrame_.left() - AppliedFrame_.right(),
                       Bounds_.Height - AppliedFrame_.top() - AppliedFrame_.bottom());
}

void FormTwin::FrameMayHaveChanged() {
  if (Widget_ && Frame() != AppliedFrame_) {
    ApplyBounds();
  }
}

void FormTwin::SetBounds(const backend::Bounds& bounds) {
  Bounds_ = bounds;
  ApplyBounds();
}

void FormTwin::SetCaption(const String& caption) {
  Widget_->setWindowTitle(ToQString(caption));
}

void FormTwin::SetFont(const TFont& font) {
  ApplyFont(*Widget_, font, QPalette::WindowText);
}

void FormTwin::SetColor(TColor color) {
  ApplyColor(*Widget_, QPalette::Window, color);
}

void FormTwin::SetTabOrder(std::span<backend::NativeControl* const> controls) {
  TabChain_.clear();
  for (const backend::NativeControl* control : controls) {
    if (QWidget* widget = control ? WidgetOf(*control) : nullptr) {
      TabChain_.push_back(widget);
    }
  }
  for (size_t i = 1; i < TabChain_.size(); ++i) {
    QWidget::setTabOrder(TabChain_[i - 1], TabChain_[i]);
  }
}

void FormTwin::Show() {
  // The first control in the tab order has the focus when the window comes up.
  if (!Widget_->focusWidget() && !TabChain_.empty()) {
    TabChain_.front()->setFocus();
  }
  Widget_->show();
}

void FormTwin::Hide() {
  Widget_->hide();
}

} // namespace vcl::qt

namespace vcl::backend {

std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form) {
  return std::make_unique<qt::FormTwin>(form);
}

} // namespace vcl::backend
