// Hostile text in the status box through the real window: a megabyte pasted from the clipboard,
// control characters, very long lines without spaces and right-to-left text. The box keeps
// every character the user put in, and presses still append their lines after the last line.

#include "shared/cases.h"
#include "shared/qt/main_window_fixture.h"

#include <QtGui/QClipboard>

namespace xlist_test {
namespace {

// A word far wider than any box.
constexpr std::size_t LongWord = 64 * 1024;

class HostileInputTest : public MainWindowTest {
protected:
  std::string BoxText() const { return Form1->Memo1->Lines->Text().Utf8(); }

  // Puts text on the clipboard and pastes it with Ctrl+V where the caret stands.
  void Paste(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    Key(Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(HostileInputTest, AMegabytePasteIsKeptByteForByteAndPressesGoAfterIt) {
  Click(Button("Add"));
  Click(Memo());
  Key(Qt::Key_End, Qt::ControlModifier);
  const std::string pasted = HostileText("\n", LongWord);
  ASSERT_GT(pasted.size(), 1024u * 1024u);
  Paste(pasted);
  ASSERT_EQ(BoxText(), "\nThere are 1 items\n" + pasted);

  Click(Button("Add"));
  Click(Button("Remove"));
  EXPECT_EQ(BoxText(),
            "\nThere are 1 items\n" + pasted + "\nThere are 2 items\nThere are now 1 items\n");
  EXPECT_EQ(Lines().back(), "There are now 1 items");
}

TEST_F(HostileInputTest, TypedLongWordAndRightToLeftTextStayWhereTheyWereTyped) {
  Click(Memo());
  const QString word = QString(2000, u'z');
  const QString rightToLeft = QString::fromUtf8("עברית ועוד עברית العربية");
  Type(word);
  Key(Qt::Key_Return);
  Type(rightToLeft);
  Click(Button("Add"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", word.toStdString(), rightToLeft.toStdString(),
                                               "There are 1 items"}));
}

TEST_F(HostileInputTest, APressWithTheCaretInsideTheUsersTextAppendsAtTheEnd) {
  Click(Button("Add"));
  Click(Memo());
  Key(Qt::Key_End, Qt::ControlModifier);
  Paste("first\nsecond");
  // The caret goes back into the middle of the user's text; the next line still goes last.
  Key(Qt::Key_Up);
  Key(Qt::Key_Home);
  Click(Button("Add"));
  EXPECT_EQ(BoxText(), "\nThere are 1 items\nfirst\nsecond\nThere are 2 items\n");
}

} // namespace
} // namespace xlist_test
