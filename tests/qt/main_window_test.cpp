// What only the Qt window has of the main window (its behaviour is the suite's, tests/shell):
// its icon in every size the icon file holds, and Shift+Enter as a line break in the box.

#include "shared/qt/main_window_fixture.h"

namespace xlist_test {
namespace {

TEST_F(MainWindowTest, WindowCarriesTheIconInEverySize) {
  const QIcon icon = Window->windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)}) {
    EXPECT_TRUE(sizes.contains(size)) << size.width() << " px missing";
  }
}

// The rich edit control of Windows takes Shift+Enter as a break inside its line, which the box
// reads back as one line: there it is not a line break.
TEST_F(MainWindowTest, ShiftEnterInTheBoxBreaksALineToo) {
  Click(Memo());
  Key(Qt::Key_End, Qt::ControlModifier);
  Type(QString::fromUtf8("日本 ☺"));
  Key(Qt::Key_Return, Qt::ShiftModifier);
  Type(QString::fromUtf8("😀 שלום"));
  Click(Button("Add"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "日本 ☺", "😀 שלום", "There are 1 items"}));
}

} // namespace
} // namespace xlist_test
