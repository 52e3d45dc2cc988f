#pragma once

#include "widget_twin.h"

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>
#include <memory>
#include <vector>

namespace vcl::qt {

class FormTwin;

// The top-level window of a form: a close request goes to the core, which decides.
class FormWidget : public QWidget {
public:
  FormWidget(TForm& form, FormTwin& twin);

protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

private:
  TForm& Form_;
  FormTwin& Twin_;
};

class FormTwin : public backend::NativeWindow, public WidgetTwin {
public:
  explicit FormTwin(TForm& form);
  ~FormTwin() override;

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

} // namespace vcl::qt
