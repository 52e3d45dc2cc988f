#include "color.h"
#include "font.h"
#include "native_widget.h"
#include "text_conversion.h"
#include "vcl/event_dispatch.h"
#include "vcl/form.h"

#include <QtCore/QMargins>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QWidget>
#include <memory>
#include <vector>

namespace vcl::qt {

namespace {

// Where the window system draws no frame (a bare X server, the offscreen platform), the window
// is laid out as if it had the classic one (facts.json, handed over by the build).
const QMargins ClassicFrame(XLIST_FRAME_SIDE, XLIST_FRAME_TOP, XLIST_FRAME_SIDE, XLIST_FRAME_SIDE);
// A window larger than its screen can still be moved to show each part; one many times larger
// cannot be seen at all and costs its area in drawing memory (a scale of 1000 asked for a
// window of 32767 x 32767 pixels, 10 GB, which never finished drawing and so never closed).
// A window is kept within this many screens each way, and its corner on the screen.
constexpr int MostScreensAcross = 2;

class FormWindow;

// The top-level window of a form: a close request goes to the core, which decides.
class FormWidget : public QWidget {
public:
  FormWidget(TForm& form, FormWindow& window);

protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

private:
  TForm& Form_;
  FormWindow& Window_;
};

class FormWindow : public backend::NativeWindow, public NativeWidget {
public:
  explicit FormWindow(TForm& form) : Widget_(std::make_unique<FormWidget>(form, *this)) {}

  QWidget* Widget() const noexcept override { return Widget_.get(); }
  void SetBounds(const backend::Bounds& bounds) override;
  void SetCaption(const String& caption) override;
  void SetFont(const TFont& font) override;
  void SetColor(TColor color) override;
  void SetTabOrder(std::span<backend::NativeControl* const> controls) override;
  void Show() override;
  void Hide() override;

  // The window system may report the frame only once the window is up: the outer bounds are
  // then kept by sizing the client area again.
  void FrameMayHaveChanged();

private:
  QMargins Frame() const;
  void ApplyBounds();

  std::unique_ptr<FormWidget> Widget_;
  backend::Bounds Bounds_{0, 0, 0, 0};
  QMargins AppliedFrame_;
  std::vector<QWidget*> TabChain_;
};

// A plain top-level widget is announced to screen readers as a mere pane; a form is a window
// (a frame), which they announce by its title when it comes up.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
  auto* form = dynamic_cast<FormWidget*>(object);
  return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

FormWidget::FormWidget(TForm& form, FormWindow& window) : Form_(form), Window_(window) {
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
    Window_.FrameMayHaveChanged();
    break;
  default:
    break;
  }
  return handled;
}

QMargins FormWindow::Frame() const {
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

void FormWindow::ApplyBounds() {
  AppliedFrame_ = Frame();
  QRect client(Bounds_.Left + AppliedFrame_.left(), Bounds_.Top + AppliedFrame_.top(),
               Bounds_.Width - AppliedFrame_.left() - AppliedFrame_.right(),
               Bounds_.Height - AppliedFrame_.top() - AppliedFrame_.bottom());
  if (const QScreen* screen = Widget_->screen()) {
    client.setSize(client.size().boundedTo(screen->size() * MostScreensAcross));
    // Placed where a scale took it off the screen, it comes to the screen's corner.
    if (!screen->geometry().contains(client.topLeft())) {
      client.moveTopLeft(screen->geometry().topLeft());
    }
  }
  Widget_->setGeometry(client);
}

void FormWindow::FrameMayHaveChanged() {
  if (Widget_ && Frame() != AppliedFrame_) {
    ApplyBounds();
  }
}

void FormWindow::SetBounds(const backend::Bounds& bounds) {
  Bounds_ = bounds;
  ApplyBounds();
}

void FormWindow::SetCaption(const String& caption) {
  Widget_->setWindowTitle(ToQString(caption));
}

void FormWindow::SetFont(const TFont& font) {
  ApplyFont(*Widget_, font, QPalette::WindowText);
}

void FormWindow::SetColor(TColor color) {
  ApplyColor(*Widget_, QPalette::Window, color);
}

void FormWindow::SetTabOrder(std::span<backend::NativeControl* const> controls) {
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

void FormWindow::Show() {
  // The first control in the tab order has the focus when the window comes up.
  if (!Widget_->focusWidget() && !TabChain_.empty()) {
    TabChain_.front()->setFocus();
  }
  Widget_->show();
}

void FormWindow::Hide() {
  Widget_->hide();
}

} // namespace

} // namespace vcl::qt

namespace vcl::backend {

std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form) {
  return std::make_unique<qt::FormWindow>(form);
}

} // namespace vcl::backend
