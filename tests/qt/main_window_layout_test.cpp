// The main window as stored in its description: geometry, captions, fonts, colours, the
// status box's behaviour, the focus order and the icon.

#include "shared/qt/main_window_fixture.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>

namespace xlist_test {
namespace {

TEST_F(MainWindowTest, WindowHasStoredTitleAndOuterBounds) {
  EXPECT_EQ(Window->windowTitle(), "Form1");
  EXPECT_TRUE(Window->isVisible());
  if (Window->frameGeometry() != Window->geometry()) {
    // The window system draws a frame: the stored bounds are the frame's.
    EXPECT_EQ(Window->frameGeometry(), Bounds(StoredWindow()));
  } else {
    // No frame: the client area sits where the classic frame would leave it.
    EXPECT_EQ(Window->geometry(), ClassicClientArea(StoredWindow())); // 427 x 273 at 262, 225
  }
}

TEST_F(MainWindowTest, ControlsHaveStoredBoundsCaptionsAndFonts) {
  for (const StoredLayout& expected : StoredControls()) {
    SCOPED_TRACE(expected.Name);
    auto* widget = Window->findChild<QWidget*>(QString::fromStdString(expected.Name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), Window);
    EXPECT_EQ(widget->geometry(), Bounds(expected));
    EXPECT_EQ(widget->font().families().value(0), "MS Sans Serif");
    EXPECT_EQ(widget->font().pixelSize(), expected.FontHeight);
    EXPECT_FALSE(widget->font().bold() || widget->font().italic() || widget->font().underline());
  }
  EXPECT_EQ(Button("Add")->text(), "Add");
  EXPECT_EQ(Button("Remove")->text(), "Remove");
}

TEST_F(MainWindowTest, StatusBoxIsFuchsiaWithBlackTextAndStartsAsOneEmptyLine) {
  QPlainTextEdit* memo = Memo();
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(255, 0, 255));
  EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(0, 0, 0));
  // What is painted: a pixel inside the box, away from the text.
  const QImage picture = memo->viewport()->grab().toImage();
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 5), QColor(255, 0, 255));

  EXPECT_EQ(Lines(), std::vector<std::string>{""});
  EXPECT_EQ(memo->toPlainText(), "\n");
}

TEST_F(MainWindowTest, StatusBoxIsEditableWrapsAtWordsAndHasNoScrollBars) {
  QPlainTextEdit* memo = Memo();
  EXPECT_FALSE(memo->isReadOnly());
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  Form1->Memo1->Lines->Add("one two three four five six seven eight nine ten eleven twelve");
  QApplication::processEvents();
  const QTextBlock block = memo->document()->findBlockByNumber(1);
  const QTextLayout* layout = block.layout();
  ASSERT_GT(layout->lineCount(), 1);
  for (int i = 0; i + 1 < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    EXPECT_EQ(block.text().at(line.textStart() + line.textLength() - 1), u' ')
        << "line " << i << " does not end at a word boundary";
  }
}

TEST_F(MainWindowTest, TabFollowsTheStoredOrderAndLeavesTheStatusBox) {
  struct Step {
    Qt::KeyboardModifiers Modifiers;
    const char* FocusAfter;
  };
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "Add");
  const Step steps[] = {
      {Qt::NoModifier, "Remove"},   {Qt::NoModifier, "Memo1"},     {Qt::NoModifier, "Add"},
      {Qt::ShiftModifier, "Memo1"}, {Qt::ShiftModifier, "Remove"}, {Qt::ShiftModifier, "Add"},
  };
  for (const Step& step : steps) {
    Key(step.Modifiers == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, step.Modifiers);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), step.FocusAfter);
  }
  EXPECT_EQ(Lines(), std::vector<std::string>{""}) << "Tab typed into the status box";
}

TEST_F(MainWindowTest, WindowCarriesTheIconInEverySize) {
  const QIcon icon = Window->windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)}) {
    EXPECT_TRUE(sizes.contains(size)) << size.width() << " px missing";
  }
}

} // namespace
} // namespace xlist_test
