// Hostile text in the status box through the real window: a megabyte pasted from the clipboard,
// control characters, very long lines without spaces and right-to-left text. The box keeps
// every character the user put in, and presses still append their lines after the last line.

#include "qt/main_window_fixture.h"

#include <QtGui/QClipboard>

namespace xlist_test {
namespace {

// One line of each kind of trouble, then ordinary lines in several scripts up to a megabyte.
std::string HostileText() {
  std::string text;
  text += std::string(64 * 1024, 'x') + "\n"; // one word far wider than any box
  text += "שלום עולם, مرحبا بالعالم 123\n";   // right to left, with digits running left to right
  text += "\u202Eevil override\u202C \u2067isolate\u2069 \u200Fmark\n"; // bidirectional controls
  // Every C0 control except the line break, and DEL, between visible marks.
  text += "[";
  for (char c = 1; c < 0x20; ++c) {
    if (c != '\n' && c != '\r') {
      text += c;
    }
  }
  text += "\x7f]\n";
  text += "e\u0301 \u200D\u200B\uFEFF zero-width and combining\n";
  const std::string filler = "Grüße мир 日本語 😀 שלום " + std::string(60, 'y') + "\n";
  while (text.size() < 1024 * 1024) {
    text += filler;
  }
  return text + "no break at the end";
}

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
  const std::string pasted = HostileText();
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
