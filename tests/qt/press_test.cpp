// Button presses through the real window: every case of the shared table by mouse, the
// keyboard's way to the buttons, text the user typed, and the newest line in view.

#include "shared/qt/main_window_fixture.h"

#include <QtGui/QTextBlock>

namespace xlist_test {
namespace {

class PressCaseTest : public MainWindowTest, public testing::WithParamInterface<PressCase> {};

TEST_P(PressCaseTest, MouseClicksLeaveTheLinesOfTheTable) {
  for (Press press : GetParam().Presses) {
    Click(Button(press == Press::Add ? "Add" : "Remove"));
  }
  EXPECT_EQ(Lines(), GetParam().Lines);
  // The box shows exactly those lines, each ended by a line break.
  std::string shown;
  for (const std::string& line : GetParam().Lines) {
    shown += line + "\n";
  }
  EXPECT_EQ(Memo()->toPlainText().toStdString(), shown);
}

INSTANTIATE_TEST_SUITE_P(Shared, PressCaseTest, testing::ValuesIn(PressCases()),
                         [](const testing::TestParamInfo<PressCase>& param) {
                           return param.param.Name;
                         });

TEST_F(MainWindowTest, TabSpaceAndEnterDriveTheButtons) {
  // Focus starts on Add: Space presses it, Enter too; Tab to Remove, Space and Enter press it.
  Key(Qt::Key_Space);
  Key(Qt::Key_Return);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Space);
  Key(Qt::Key_Enter);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "There are 1 items", "There are 2 items",
                                               "There are now 1 items", "There are now 0 items"}));
  EXPECT_EQ(QApplication::focusWidget(), Button("Remove"));
}

TEST_F(MainWindowTest, TypedTextStaysAndTheNextLineGoesAfterIt) {
  Click(Button("Add"));
  Click(Memo());
  Key(Qt::Key_End, Qt::ControlModifier);
  Type(QString::fromUtf8("Grüße, мир"));
  Key(Qt::Key_Return); // Enter breaks a line in the box
  Type(QString::fromUtf8("日本 ☺"));
  Key(Qt::Key_Return, Qt::ShiftModifier); // breaks a line too
  Type(QString::fromUtf8("😀 שלום"));
  Click(Button("Add"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "There are 1 items", "Grüße, мир", "日本 ☺",
                                               "😀 שלום", "There are 2 items"}));
}

TEST_F(MainWindowTest, BoxKeepsEveryLineFarPastANativeEditLimit) {
  // Some native edit boxes stop at about 30,000 characters; this one holds twice that and more.
  constexpr int lines = 3000;
  std::string text = "\n";
  for (int i = 1; i <= lines; ++i) {
    text += "There are " + std::to_string(i) + " items\n";
  }
  ASSERT_GT(text.size(), 60000u);
  Form1->Memo1->Lines->SetText(text);
  for (int i = 0; i < lines; ++i) {
    ListHead.Insert(new Xlist);
  }
  Click(Button("Add"));
  Click(Button("Remove"));
  const std::vector<std::string> kept = Lines();
  ASSERT_EQ(kept.size(), lines + 3u);
  EXPECT_EQ(kept[1], "There are 1 items");
  EXPECT_EQ(kept[lines], "There are 3000 items");
  EXPECT_EQ(kept[lines + 1], "There are 3001 items");
  EXPECT_EQ(kept[lines + 2], "There are now 3000 items");
}

TEST_F(MainWindowTest, NewestLineStaysInViewAsTheBoxFills) {
  constexpr int presses = 40; // far more lines than the box shows
  for (int i = 0; i < presses; ++i) {
    Click(Button("Add"));
  }
  QApplication::processEvents();
  ASSERT_EQ(Lines().size(), presses + 1u);
  EXPECT_EQ(Lines().back(), "There are 40 items");
  QPlainTextEdit* memo = Memo();
  QTextCursor newest(memo->document()->findBlockByNumber(presses));
  ASSERT_EQ(newest.block().text(), "There are 40 items");
  EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect(newest)));
  // The first lines have scrolled away.
  QTextCursor first(memo->document()->firstBlock());
  EXPECT_FALSE(memo->viewport()->rect().intersects(memo->cursorRect(first)));
}

} // namespace
} // namespace xlist_test
