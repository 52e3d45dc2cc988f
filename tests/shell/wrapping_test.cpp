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
  Window->Click("Add");
  Window->Click("Remove");
  const std::vector<std::string> kept = Lines();
  ASSERT_EQ(kept.size(), lines + 3u);
  for (int i = 1; i <= lines; ++i) {
    ASSERT_EQ(kept[static_cast<std::size_t>(i)], "There are " + std::to_string(i) + " items");
  }
  EXPECT_EQ(kept[lines + 1], "There are 3001 items");
  EXPECT_EQ(kept[lines + 2], "There are now 3000 items");

  EXPECT_TRUE(Window->LineInView(lines + 2)) << "the newest line is in view";
  EXPECT_FALSE(Window->LineInView(1)) << "the first lines have scrolled away";
  EXPECT_FALSE(Window->ShowsScrollBars()) << "not even when the box is full";
}

} // namespace
} // namespace xlist_test
