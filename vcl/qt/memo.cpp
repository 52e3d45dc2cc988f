#include "memo.h"

#include "appearance.h"
#include "text.h"
#include "vcl/memo.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

namespace vcl::qt {

MemoEdit::MemoEdit(QWidget* parent, TMemo& memo) : QPlainTextEdit(parent) {
  setObjectName(ToQString(memo.Name()));
  // A box has no caption to be announced by; screen readers get the component's name instead.
  setAccessibleName(objectName());
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Word boundaries first; a word wider than the box is broken rather than cut off, since
  // without scroll bars its end could not be seen at all.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  setMaximumBlockCount(0);
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::InsertLineSeparator)) {
    textCursor().insertBlock();
    ensureCursorVisible();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

MemoTwin::MemoTwin(QWidget* parent, TMemo& memo) : Widget_(new MemoEdit(parent, memo)) {}

MemoTwin::~MemoTwin() {
  delete Widget_;
}

void MemoTwin::SetBounds(const backend::Bounds& bounds) {
  Widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void MemoTwin::SetFont(const TFont& font) {
  ApplyFont(*Widget_, font, QPalette::Text);
}

void MemoTwin::SetColor(TColor color) {
  ApplyColor(*Widget_, QPalette::Base, color);
}

String MemoTwin::Text() const {
  // The raw text keeps what the user typed (no-break spaces included); only the block
  // separators become the core's "\n".
  QString text = Widget_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return FromQString(text);
}

void MemoTwin::SetText(const String& text) {
  Widget_->setPlainText(ToQString(text));
}

int MemoTwin::LineCount() const {
  // Every line break ends a block, so the document has one block more than breaks.
  const int blocks = Widget_->document()->blockCount();
  return EndsWithLineBreak() ? blocks - 1 : blocks;
}

bool MemoTwin::EndsWithLineBreak() const {
  return Widget_->document()->lastBlock().length() <= 1;
}

void MemoTwin::AppendText(const String& text) {
  QTextCursor cursor(Widget_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(ToQString(text));
  Widget_->setTextCursor(cursor);
  Widget_->ensureCursorVisible();
}

} // namespace vcl::qt

namespace vcl::backend {

std::unique_ptr<NativeMemo> CreateMemo(NativeWindow& parent, TMemo& memo) {
  return std::make_unique<qt::MemoTwin>(qt::WidgetOf(parent), memo);
}

} // namespace vcl::backend
