// What the program keeps of the status box's text, against what the box holds: its line count
// and its last line after the user's edit, and the native control's own limit on its text.

#include "main_window_suite.h"

namespace xlist_test {
namespace {

TEST_F(MainWindow, AfterTheUsersEditTheCountAndTheNextLineFollowTheBox) {
  Window->Click("Add");
  CaretToTheEnd();
  const std::string& lineBreak = Window->LineBreak();
  Window->Paste("first" + lineBreak + "second" + lineBreak + "third");
  EXPECT_EQ(Form1->Memo1->Lines->Count(), static_cast<int>(Window->Lines().size()));
  // The pasted text ends with no break: the press's line goes after one.
  Window->Click("Add");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "There are 1 items", "first", "second", "third",
                                               "There are 2 items"}));
}

TEST_F(MainWindow, APasteAtTheStartGoesBeforeTheFirstLineAndIsCounted) {
  Window->Click("Add");
  Window->Click("Add");
  CaretToTheEnd();
  Window->PressKey(Key::CtrlHome);
  const std::string& lineBreak = Window->LineBreak();
  Window->Paste("first" + lineBreak + "second" + lineBreak);
  Window->Click("Add");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"first", "second", "", "There are 1 items",
                                               "There are 2 items", "There are 3 items"}));
}

TEST_F(MainWindow, TheBoxsNativeControlHasNoLimitOnItsText) {
  // Unset, a control keeps its default (the rich edit control's is 64 K characters), whether
  // or not it enforces it.
  const std::optional<std::size_t> limit = Window->TextLimit();
  if (limit) {
    EXPECT_GE(*limit, std::size_t{1} << 30) << "the control's limit is " << *limit;
  }
}

} // namespace
} // namespace xlist_test
