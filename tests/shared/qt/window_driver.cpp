// The suite's driver on Qt: real mouse and key events through the window (QTest), read back
// from the widgets and from what they paint.

#include "shared/window_driver.h"

#include "shared/lines.h"
#include "shared/qt/address_space_limit.h"
#include "shared/qt/native_window.h"
#include "vcl/backend.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <stdexcept>

namespace xlist_test {
namespace {

QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Bounds BoundsOf(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

Rgb RgbOf(const QColor& colour) {
  return {colour.red(), colour.green(), colour.blue()};
}

struct KeyStroke {
  Qt::Key Code;
  Qt::KeyboardModifiers Modifiers;
};

KeyStroke StrokeOf(Key key) {
  switch (key) {
  case Key::Tab:
    return {Qt::Key_Tab, Qt::NoModifier};
  case Key::ShiftTab:
    return {Qt::Key_Backtab, Qt::ShiftModifier};
  case Key::Space:
    return {Qt::Key_Space, Qt::NoModifier};
  case Key::Enter:
    return {Qt::Key_Return, Qt::NoModifier};
  case Key::NumpadEnter:
    return {Qt::Key_Enter, Qt::KeypadModifier};
  case Key::ShiftEnter:
    return {Qt::Key_Return, Qt::ShiftModifier};
  case Key::Escape:
    return {Qt::Key_Escape, Qt::NoModifier};
  case Key::Up:
    return {Qt::Key_Up, Qt::NoModifier};
  case Key::Home:
    return {Qt::Key_Home, Qt::NoModifier};
  case Key::CtrlHome:
    return {Qt::Key_Home, Qt::ControlModifier};
  case Key::CtrlEnd:
    return {Qt::Key_End, Qt::ControlModifier};
  }
  throw std::invalid_argument("no such key");
}

class QtWindowDriver : public WindowDriver {
public:
  explicit QtWindowDriver(QWidget* window) : Window(window) {}

  void Click(std::string_view control) override {
    ClickWidget(Window, Widget(control));
    QApplication::processEvents();
  }

  void Press(std::string_view control) override {
    auto* button = qobject_cast<QAbstractButton*>(Widget(control));
    if (button == nullptr) {
      throw std::invalid_argument(std::string(control) + " is not a button");
    }
    button->click();
  }

  void Focus(std::string_view control) override {
    Widget(control)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }

  void PressKey(Key key) override {
    const KeyStroke stroke = StrokeOf(key);
    KeyToFocus(stroke.Code, stroke.Modifiers);
    QApplication::processEvents();
  }

  void Type(std::string_view utf8) override {
    TypeToFocus(Q(utf8));
    QApplication::processEvents();
  }

  void Paste(std::string_view utf8) override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(Q(utf8));
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    clipboard->clear(); // the text is the box's now; nothing of it outlives the test
  }

  std::vector<ShownMessage> ClickReadingMessages(std::string_view control) override {
    return ReadingMessages([&] { Click(control); });
  }

  std::vector<ShownMessage> PasteReadingMessages(std::string_view utf8) override {
    return ReadingMessages([&] { Paste(utf8); });
  }

  // The address-space limit lowered to what the process holds and the headroom, for the click.
  LimitedClick ClickWithHeadroom(std::string_view control, std::size_t headroom) override {
    LimitedClick click;
    {
      const AddressSpaceLimit limit(headroom);
      click.NotLimited = limit.Failure();
      if (click.NotLimited.empty()) {
        click.Headroom = vcl::backend::MemoryHeadroom();
        click.Shown = ReadingMessages([&] { Click(control); });
      }
    }
    return click;
  }

  // A message box is modal: a timer, served by its own loop, reads it and closes it.
  template <class Action>
  static std::vector<ShownMessage> ReadingMessages(const Action& action) {
    std::vector<ShownMessage> shown;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                         box->icon() == QMessageBox::Critical});
        QTest::keyClick(box, Qt::Key_Return);
      }
    });
    reader.start();
    action();
    reader.stop();
    return shown;
  }

  bool Shown() override { return Window->isVisible(); }

  std::string Caption(std::string_view control) override {
    QWidget* widget = Widget(control);
    if (widget == Window) {
      return Window->windowTitle().toStdString();
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button != nullptr ? button->text().toStdString() : std::string();
  }

  std::optional<Bounds> Frame() override {
    if (Window->frameGeometry() == Window->geometry()) {
      return std::nullopt;
    }
    return BoundsOf(Window->frameGeometry());
  }

  Bounds ClientArea() override { return BoundsOf(Window->geometry()); }

  Bounds ControlBounds(std::string_view control) override {
    QWidget* widget = Widget(control);
    return BoundsOf(QRect(widget->mapTo(Window, QPoint(0, 0)), widget->size()));
  }

  UsedFont FontOf(std::string_view control) override {
    const QFont font = Widget(control)->font();
    return {font.families().value(0).toStdString(), font.pixelSize(), font.bold(), font.italic(),
            font.underline()};
  }

  Rgb ColourAt(std::string_view control, int x, int y) override {
    QWidget* widget = Widget(control);
    const QImage picture = widget->grab().toImage();
    const double ratio = picture.devicePixelRatio();
    return RgbOf(picture.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
  }

  Rgb TextColour(std::string_view control) override {
    QWidget* widget = Widget(control);
    const QPalette::ColorRole role = qobject_cast<QPlainTextEdit*>(widget) != nullptr
                                         ? QPalette::Text
                                         : widget->foregroundRole();
    return RgbOf(widget->palette().color(role));
  }

  std::string Focused() override {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || (focused != Window && !Window->isAncestorOf(focused))) {
      return {};
    }
    return focused->objectName().toStdString();
  }

  std::vector<std::string> Lines() override { return LinesOf(Text()); }

  std::string Text() override { return Box()->toPlainText().toStdString(); }

  std::string LineBreak() override { return "\n"; }

  std::string SelectedText() override { return Box()->textCursor().selectedText().toStdString(); }

  std::vector<std::string> Rows(int line) override {
    QApplication::processEvents();
    const QTextBlock block = Box()->document()->findBlockByNumber(line);
    const QTextLayout* layout = block.layout();
    std::vector<std::string> rows;
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine row = layout->lineAt(i);
      rows.push_back(block.text().mid(row.textStart(), row.textLength()).toStdString());
    }
    return rows;
  }

  bool LineInView(int line) override {
    QApplication::processEvents();
    QPlainTextEdit* box = Box();
    const QTextBlock block = box->document()->findBlockByNumber(line);
    QTextCursor start(block);
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect view = box->viewport()->rect();
    return view.contains(box->cursorRect(start)) && view.contains(box->cursorRect(end));
  }

  bool ShowsScrollBars() override {
    QPlainTextEdit* box = Box();
    return box->horizontalScrollBar()->isVisible() || box->verticalScrollBar()->isVisible();
  }

  // The editor lays out every line whole.
  std::size_t Pieces() override { return 0; }

  // The editor's one limit is on its lines (its blocks): none at 0.
  std::optional<std::size_t> TextLimit() override {
    const int blocks = Box()->maximumBlockCount();
    return blocks > 0 ? std::optional<std::size_t>(blocks) : std::nullopt;
  }

  // The layout's search for a word boundary walks to the end of a run with no break point
  // again for every row it makes: past some thousand characters, a run costs seconds.
  LayoutLimits Limits() override { return {.LongestWord = 1024}; }

private:
  QWidget* Widget(std::string_view control) const {
    const QString name = Q(control);
    if (name == Window->objectName()) {
      return Window;
    }
    auto* widget = Window->findChild<QWidget*>(name);
    if (widget == nullptr) {
      throw std::invalid_argument("the window has no control " + std::string(control));
    }
    return widget;
  }

  QPlainTextEdit* Box() const {
    auto* box = qobject_cast<QPlainTextEdit*>(Widget("Memo1"));
    if (box == nullptr) {
      throw std::invalid_argument("Memo1 is not a text box");
    }
    return box;
  }

  QWidget* Window;
};

} // namespace

std::unique_ptr<WindowDriver> DriveWindow(vcl::TForm& form) {
  QWidget* window = FindTopLevel(QString::fromStdString(form.Name().Utf8()));
  if (window == nullptr) {
    return nullptr;
  }
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) {
    return nullptr;
  }
  return std::make_unique<QtWindowDriver>(window);
}

} // namespace xlist_test
