// Hostile text in the status box: a megabyte pasted from the clipboard with control
// characters, bidirectional controls, a very long word and right-to-left text
// (cases/hostile_texts.json). The box keeps every character the user put in, and presses still
// append their lines after the last line.

#include "main_window_suite.h"

namespace xlist_test {
namespace {

TEST_F(MainWindow, AMegabytePasteIsKeptAndPressesGoAfterIt) {
  Window->Click("Add");
  CaretToTheEnd();
  const std::string pasted =
      HostileText(Window->LineBreak(), HostileLongWordLength(Window->Limits().LongestPastedWord));
  ASSERT_GT(pasted.size(), 1024u * 1024u);
  Window->Paste(pasted);
  const std::string before = TextOf({"", "There are 1 items"});
  ASSERT_EQ(Window->Text(), before + pasted);

  Window->Click("Add");
  Window->Click("Remove");
  EXPECT_EQ(Window->Text(),
            before + pasted + TextOf({"", "There are 2 items", "There are now 1 items"}));
  EXPECT_EQ(Lines().back(), "There are now 1 items");
}

TEST_F(MainWindow, ATypedLongWordAndRightToLeftTextStayWhereTheyWereTyped) {
  CaretToTheEnd();
  // Many times the box's width; not longer, as Wine's box wraps it again on every key, in time
  // that grows with the square of its length.
  const std::string word(500, 'z');
  const std::string rightToLeft = "עברית ועוד עברית العربية";
  Window->Type(word);
  Window->PressKey(Key::Enter);
  Window->Type(rightToLeft);
  Window->Click("Add");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", word, rightToLeft, "There are 1 items"}));
}

TEST_F(MainWindow, APressWithTheCaretInsideTheUsersTextAppendsAtTheEnd) {
  Window->Click("Add");
  CaretToTheEnd();
  Window->Paste("first" + Window->LineBreak() + "second");
  // The caret goes back into the middle of the user's text; the next line still goes last.
  Window->PressKey(Key::Up);
  Window->PressKey(Key::Home);
  Window->Click("Add");
  EXPECT_EQ(Window->Text(),
            TextOf({"", "There are 1 items", "first", "second", "There are 2 items"}));
}

} // namespace
} // namespace xlist_test
