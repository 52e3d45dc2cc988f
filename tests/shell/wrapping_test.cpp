// The status box wraps a long line at its words, with no scroll bars, keeps every line far past
// the limit some native edit boxes have, and keeps the newest line in view.

#include "main_window_suite.h"

namespace xlist_test {
namespace {

TEST_F(MainWindow, StatusBoxWrapsALongLineAtItsWords) {
  const std::string line = "one two three four five six seven eight nine ten eleven twelve";
  Form1->Memo1->Lines->Add(line);
  const std::vector<std::string> rows = Window->Rows(1);
  ASSERT_GT(rows.size(), 1u) << "a line wider than the box takes several rows";
  std::string joined;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    joined += rows[i];
    if (i + 1 < rows.size()) {
      EXPECT_TRUE(rows[i].ends_with(' ')) << "row " << i << " does not end at a word boundary";
    }
  }
  EXPECT_EQ(joined, line) << "every character on one of the rows, in order";
  EXPECT_FALSE(Window->ShowsScrollBars());
}

TEST_F(MainWindow, StatusBoxKeepsEveryLineFarPastANativeEditLimitAndShowsTheNewest) {
  // Some native edit boxes stop at about 30,000 characters; 3,000 presses write twice that.
  constexpr int presses = 3000;
  for (int i = 0; i < presses; ++i) {
    Window->Press("Add");
  }
  Window->Click("Remove");
  const std::vector<std::string> kept = Lines();
  ASSERT_EQ(kept.size(), presses + 2u);
  for (int i = 1; i <= presses; ++i) {
    ASSERT_EQ(kept[static_cast<std::size_t>(i)], "There are " + std::to_string(i) + " items");
  }
  EXPECT_EQ(kept[presses + 1], "There are now 2999 items");
  EXPECT_GT(Window->Text().size(), 60000u);

  EXPECT_TRUE(Window->LineInView(presses + 1)) << "the newest line is in view";
  EXPECT_FALSE(Window->LineInView(1)) << "the first lines have scrolled away";
  EXPECT_FALSE(Window->ShowsScrollBars()) << "not even when the box is full";
}

} // namespace
} // namespace xlist_test
