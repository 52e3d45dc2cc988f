#include "vcl/memo.h"

#include "color.h"
#include "font.h"
#include "memo_layout.h"
#include "native_widget.h"
#include "text_conversion.h"
#include "vcl/event_dispatch.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QPlainTextEdit>

namespace vcl::qt {

namespace {

// What the toolkit lays out in good time. Its search for a word boundary walks to the end of a
// run with no break point again for every row it makes, so its cost grows with the square of
// the run's length: a line holding a run longer than this is wrapped anywhere (memo_layout.h).
// It wraps a line of any length, and lays a line out whole.
constexpr backend::MemoLimits Limits{
    .LongestWord = 1024, .LongestWrappedLine = 0, .PieceLength = 0};

// What the text costs the document, measured in the program (its resident memory after a
// paste, against before): under a kilobyte a line. Its positions are ints.
constexpr backend::MemoCosts Costs{
    .PerCharacter = 4, .PerLine = 1 << 10, .MostCharacters = 0x7FFF'FFFE, .MostLines = 0x7FFF'FFFE};

// The editor behind a memo. Shift+Enter breaks a line like Enter does, so every line break is
// one of the document's blocks, as in the core's text.
class MemoEdit : public QPlainTextEdit {
public:
  MemoEdit(QWidget* parent, TMemo& memo) : QPlainTextEdit(parent), Memo_(memo) {
    setObjectName(ToQString(memo.Name()));
    // A box has no caption to be announced by; screen readers get the component's name instead.
    setAccessibleName(objectName());
    // Lines break at word boundaries, and a word wider than the box is broken rather than cut
    // off, since without scroll bars its end could not be seen at all: the document's own
    // layout does that, and keeps long unbroken text cheap (see memo_layout.h). The mode set
    // here is only what the base layout uses for the lines it lays out itself.
    auto* text = new QTextDocument(this);
    text->setDocumentLayout(new MemoLayout(text, Limits));
    setDocument(text);
    text->documentLayout()->setPaintDevice(viewport());
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setMaximumBlockCount(0);
  }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::InsertLineSeparator)) {
      textCursor().insertBlock();
      ensureCursorVisible();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

  // A paste or a drop: the core may refuse it (vcl/memo_paste.h), leaving the text as it was.
  void insertFromMimeData(const QMimeData* source) override {
    if (source->hasText() && !DispatchMemoPaste(Memo_, FromQString(source->text()))) {
      return;
    }
    QPlainTextEdit::insertFromMimeData(source);
  }

private:
  TMemo& Memo_;
};

// The memo as a plain-text editor: editable, wraps at word boundaries, no scroll bars, no limit
// on its text. Appending inserts at the end with a cursor, so a press costs the same however
// much the box holds.
class Memo : public backend::NativeMemo, public NativeWidget {
public:
  Memo(QWidget* parent, TMemo& memo) : Widget_(new MemoEdit(parent, memo)) {}
  ~Memo() override { delete Widget_; }

  QWidget* Widget() const noexcept override { return Widget_; }
  void SetBounds(const backend::Bounds& bounds) override {
    Widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  }
  // A memo shows its lines, not a caption.
  void SetCaption(const String&) override {}
  void SetFont(const TFont& font) override { ApplyFont(*Widget_, font, QPalette::Text); }
  void SetColor(TColor color) override { ApplyColor(*Widget_, QPalette::Base, color); }

  String Text() const override {
    // The raw text keeps what the user typed (no-break spaces included); only the block
    // separators become the core's "\n".
    QString text = Widget_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return FromQString(text);
  }

  void SetText(const String& text, std::span<const std::size_t>) override {
    Widget_->setPlainText(ToQString(text));
    Widget_->document()->setModified(false);
  }

  void AppendText(const String& text, std::span<const std::size_t>) override {
    QTextCursor cursor(Widget_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToQString(text));
    Widget_->setTextCursor(cursor);
    Widget_->ensureCursorVisible();
    Widget_->document()->setModified(false);
  }

  // The document's modified flag tells whether the user changed the text since our last edit.
  bool TakeUserEdit() override {
    QTextDocument* document = Widget_->document();
    const bool edited = document->isModified();
    document->setModified(false);
    return edited;
  }

  void SetWrapping(bool wrap) override {
    Widget_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  }

private:
  // The window owns the widget and may destroy it before this object goes.
  QPointer<MemoEdit> Widget_;
};

} // namespace

} // namespace vcl::qt

namespace vcl::backend {

std::unique_ptr<NativeMemo> CreateMemo(NativeWindow& parent, TMemo& memo) {
  return std::make_unique<qt::Memo>(qt::WidgetOf(parent), memo);
}

MemoLimits MemoLayoutLimits() noexcept {
  return qt::Limits;
}

MemoCosts MemoStorageCosts() noexcept {
  return qt::Costs;
}

} // namespace vcl::backend
