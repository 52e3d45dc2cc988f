#pragma once

#include "widget_twin.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPlainTextEdit>

namespace vcl::qt {

// The editor behind a memo. Shift+Enter breaks a line like Enter does, so every line break is
// one of the document's blocks and line counts stay cheap.
class MemoEdit : public QPlainTextEdit {
public:
  MemoEdit(QWidget* parent, TMemo& memo);

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The memo as a plain-text editor: editable, wraps at word boundaries, no scroll bars, no limit
// on its text. Appending inserts at the end with a cursor, so a press costs the same however
// much the box holds.
class MemoTwin : public backend::NativeMemo, public WidgetTwin {
public:
  MemoTwin(QWidget* parent, TMemo& memo);
  ~MemoTwin() override;

  QWidget* Widget() const noexcept override { return Widget_; }
  void SetBounds(const backend::Bounds& bounds) override;
  // A memo shows its lines, not a caption.
  void SetCaption(const String&) override {}
  void SetFont(const TFont& font) override;
  void SetColor(TColor color) override;

  String Text() const override;
  void SetText(const String& text) override;
  int LineCount() const override;
  bool EndsWithLineBreak() const override;
  void AppendText(const String& text) override;

private:
  // The window owns the widget and may destroy it before this twin goes.
  QPointer<MemoEdit> Widget_;
};

} // namespace vcl::qt
